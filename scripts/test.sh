#!/usr/bin/env bash
# Builds and runs every test through CTest, under Xvfb when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
run_ctest() { ctest --test-dir build --output-on-failure "$@"; }
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x720x24 -noreset" bash -c "$(declare -f run_ctest); run_ctest $*"
else
  run_ctest "$@"
fi
