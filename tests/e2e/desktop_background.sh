#!/usr/bin/env bash
# The desktop screenshot as the game's background, end to end: over a known
# root picture the running game shows exactly that picture on every pixel
# around the main menu window (tests/e2e/windows.sh checks the window itself).
# The root picture is then swapped for another one; the screen must still show
# the first, which proves that what we see is the game's copy, not the root.
# Usage: desktop_background.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-desktop-background"
rm -rf "$OUT"; mkdir -p "$OUT"
unset DISPLAY
source "$ROOT/scripts/checks_lib.sh"

W=640 H=480
# Two pictures where neighbouring pixels differ, so a shift, flip or scale shows.
/usr/bin/python3 - "$OUT" "$W" "$H" <<'PY'
import sys
from PIL import Image
out, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
for name, flip in (("first.png", False), ("second.png", True)):
    img = Image.new("RGB", (w, h))
    px = img.load()
    for y in range(h):
        for x in range(w):
            r, g, b = (x * 255) // (w - 1), (y * 255) // (h - 1), ((x ^ y) * 7) & 255
            if (x // 40 + y // 40) % 2 == 0 and x < w // 2:
                b = 255 - b
            px[x, y] = (255 - r, 255 - g, b) if flip else (r, g, b)
    img.save(f"{out}/{name}")
PY

differing() { # a.png b.png -> number of differing pixels
  /usr/bin/compare -metric AE "$1" "$2" null: 2>&1 | awk '{print int($1)}'
}
# The main menu window with its frame: 426 x 320 content pixels, centred.
MENU="rectangle 88,50 555,418"
differing_around_menu() { # a.png b.png -> differing pixels outside the menu window
  /usr/bin/convert "$1" -fill black -draw "$MENU" "$OUT/masked-a.png"
  /usr/bin/convert "$2" -fill black -draw "$MENU" "$OUT/masked-b.png"
  differing "$OUT/masked-a.png" "$OUT/masked-b.png"
}

source "$ROOT/scripts/xvfb_lib.sh"
xvfb_start "$W" "$H"
set_wallpaper "$OUT/first.png"
shot "$OUT/root-before.png"
check "the root window shows the first picture" test "$(differing "$OUT/root-before.png" "$OUT/first.png")" = 0

game_start "$BUILD/gloomcatcher" "$OUT"
check "the game runs frames" skip_intro 90
xdotool mousemove 5 5
wait_until_still "$OUT/.menu-up.png" 15
check "the game's window is mapped" bash -c "xwininfo -name Gloomcatcher 2>/dev/null | grep -q 'IsViewable'"
shot "$OUT/running.png"
check "the running game shows exactly the first picture ($(differing_around_menu "$OUT/running.png" "$OUT/first.png") pixels differ)" \
  test "$(differing_around_menu "$OUT/running.png" "$OUT/first.png")" = 0

set_wallpaper "$OUT/second.png"
# The root's picture has changed under the game: then a few of its frames.
sleep 0.5
wait_until_still "$OUT/running-after-root-change.png" 10
check "with another root picture the screen still shows the game's copy of the first" \
  test "$(differing_around_menu "$OUT/running-after-root-change.png" "$OUT/first.png")" = 0
check "the game is still running" kill -0 "$GAME_PID"

game_quit
check "quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
# With the game gone the root's own picture is visible again.
shot "$OUT/after.png"
check "after quitting the root shows the second picture" test "$(differing "$OUT/after.png" "$OUT/second.png")" = 0
copy_log "$OUT"
xvfb_stop

report_checks
