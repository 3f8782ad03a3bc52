#!/usr/bin/env bash
# The hunter walks, end to end under Xvfb: Start shows the hunter in the game
# window, holding D walks it right until the room's east wall stops it, and
# Space glides the game window over it.
# Usage: walk.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-walk"
rm -rf "$OUT"; mkdir -p "$OUT"
source "$ROOT/scripts/xvfb_lib.sh"
source "$ROOT/scripts/checks_lib.sh"

W=1280 H=720
# The layout of tools/scene at 16:9 and 720 lines: the game window, 0.45 of
# the screen high, centred at (-0.05, -0.5) -> pixel (608, 540), 576 x 324
# pixels; 32 pixels a unit. The hunter starts 6.5 units left of and 3.5 above
# the room's centre (= the window's centre) and, walking east along its
# row, stops with its box against the east wall 8.625 units right of it.
START_X=400 ROW_Y=428 STOP_X=884
START=$(start_button $W $H)
BOX_SIZE=28

xvfb_start $W $H
set_wallpaper "$ROOT/tools/demo/wallpaper.png"
shot "$OUT/00-desktop.png"
DESK="$OUT/00-desktop.png"
game_start "$BUILD/gloomcatcher" "$OUT"
check "the game reaches its frame loop past the intro" skip_intro 90
xdotool mousemove 5 5
sleep 0.5
click_at $START; sleep 0.7
xdotool mousemove 5 5; sleep 0.3
shot "$OUT/01-start.png"
check "the game window shows the room" differs_in "$OUT/01-start.png" "$DESK" "$(box 608 540)"

# Three units a second of game time at the least; five seconds of D is more
# than enough for the 15 units to the wall.
xdotool keydown d
sleep 5
shot "$OUT/02-at-wall.png"
sleep 0.7
shot "$OUT/03-still-at-wall.png"
xdotool keyup d
sleep 0.3
check "the hunter has left its start" differs_in "$OUT/01-start.png" "$OUT/02-at-wall.png" "$(box $START_X $ROW_Y)"
check "the hunter stands at the east wall" differs_in "$OUT/01-start.png" "$OUT/02-at-wall.png" "24x28+$((STOP_X - 20))+$((ROW_Y - 14))"
check "the wall holds it while D is still down" same_in "$OUT/02-at-wall.png" "$OUT/03-still-at-wall.png" "80x40+$((STOP_X - 60))+$((ROW_Y - 20))"
check "it stayed on its row" same_in "$OUT/01-start.png" "$OUT/02-at-wall.png" "200x20+600+480"

hold_key space 0.12
sleep 1.6
shot "$OUT/04-recentred.png"
check "Space brings the window over the hunter: its right part now covers the desktop" \
  differs_in "$OUT/04-recentred.png" "$DESK" "$(box 1100 540)"
check "and its old left part shows the desktop again" same_in "$OUT/04-recentred.png" "$DESK" "$(box 340 540)"
check "the hunter stays put on the screen while the window moves over it" \
  differs_in "$OUT/04-recentred.png" "$DESK" "$(box $((STOP_X - 8)) $ROW_Y)"

game_quit
copy_log "$OUT"
check "the game quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
xvfb_stop

report_checks
