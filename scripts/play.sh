#!/usr/bin/env bash
# Builds and starts the game. Without a display it plays a short scripted demo
# under Xvfb and keeps screenshots and the log in demo-output/ (or $DEMO_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -n "${DISPLAY:-}" ]; then
  exec ./build/gloomcatcher
fi
export DEMO_DIR="${DEMO_DIR:-$PWD/demo-output}"
bash scripts/demo.sh ./build/gloomcatcher "$DEMO_DIR"
echo "Demo screenshots and log: $DEMO_DIR"
