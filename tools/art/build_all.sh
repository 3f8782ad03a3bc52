#!/bin/bash
# Regenerates every picture in Assets/ (and the tile index beside this
# script), then the contact sheets in tools/art/preview/ for checking by eye.
# Needs /usr/bin/python3 with PIL (python3-pil) and fonts-terminus.
# Output is byte-identical on every run.
set -euo pipefail
cd "$(dirname "$0")"
PY=/usr/bin/python3
for script in default_texture.py window_frame.py menus.py splashes.py module1.py module2.py module3.py markers.py tool_windows.py hud.py screens.py icon.py desktop.py; do
  echo "art: $script"
  "$PY" "$script"
done
"$PY" preview.py
echo "art: done (contact sheets in tools/art/preview/)"
