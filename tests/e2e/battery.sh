#!/usr/bin/env bash
# Batteries end to end under Xvfb: Start, key 3 jumps to the kernel core,
# the hunter walks onto the battery lying two steps east of the spawn point,
# the battery shows in the inventory window's first place, is dragged with
# the mouse into the EMP window's slot and shows there.
# Usage: battery.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-battery"
rm -rf "$OUT"; mkdir -p "$OUT"
source "$ROOT/scripts/xvfb_lib.sh"
source "$ROOT/scripts/checks_lib.sh"

W=1280 H=720
# The layout of tools/scene at 16:9 and 720 lines, 32 pixels a unit. Module
# 3's first room (20 x 10) lies under the game window's centre (356, 500):
# the hunter starts on cell (2, 1) and the battery lies on cell (4, 1). The
# inventory window (480 x 128, centred at 994, 640) shows its four places
# 120 pixels apart from (814, 640); the EMP window (512 x 256, centred at
# 994, 162) the slot's battery at (1178, 258).
INV_X=814 INV_Y=640 INV_STEP=120
SLOT_X=1178 SLOT_Y=258
# On the way the battery crosses bare desktop between the game window and
# the EMF window.
MID_X=765 MID_Y=430
# The title bars of the EMP, EMF and inventory windows.
TITLES=("200x28+900+6" "200x28+894+311" "200x28+894+548")
START=$(start_button $W $H)
DIFFER_MIN=40

later_places_as() { # a b: the inventory's places 2 to 4 the same in both
  local n
  for n in 1 2 3; do same_in "$1" "$2" "$(box $((INV_X + n * INV_STEP)) $INV_Y)" || return 1; done
}
titles_as() { # a b: every tool window's title bar where it was
  local t
  for t in "${TITLES[@]}"; do same_in "$1" "$2" "$t" || return 1; done
}

check "the game reaches its frame loop past the intro" game_up $W $H "$OUT"
click_at $START
xdotool mousemove 5 5
wait_for_change "$OUT/desktop.png" "$OUT/00-boot-sector.png" 10 "$(box 356 500)"
hold_key 3 0.15
wait_for_change "$OUT/00-boot-sector.png" "$OUT/01-module3.png" 10 "$(box $INV_X $INV_Y)"
check "module 3 opens the inventory window" \
  differs_in "$OUT/00-boot-sector.png" "$OUT/01-module3.png" "$(box $INV_X $INV_Y)"

# Five units a second: half a second of D covers the two steps to the battery.
hold_key d 0.5
wait_for_change "$OUT/01-module3.png" "$OUT/02-picked-up.png" 10 "$(box $INV_X $INV_Y)"
check "the picked-up battery shows in the inventory's first place" \
  differs_in "$OUT/01-module3.png" "$OUT/02-picked-up.png" "$(box $INV_X $INV_Y)"
check "the other places stay empty" later_places_as "$OUT/01-module3.png" "$OUT/02-picked-up.png"
check "the slot is still empty" same_in "$OUT/01-module3.png" "$OUT/02-picked-up.png" "$(box $SLOT_X $SLOT_Y)"

# The drag: press on the battery, move to the desktop between the windows
# and look, then on to the slot.
xdotool mousemove $INV_X $INV_Y; sleep 0.3
xdotool mousedown 1; sleep 0.3
for i in 1 2 3 4; do
  xdotool mousemove $(( INV_X + (MID_X - INV_X) * i / 4 )) $(( INV_Y + (MID_Y - INV_Y) * i / 4 )); sleep 0.1
done
wait_for_change "$OUT/01-module3.png" "$OUT/03-dragging.png" 10 "$(box $MID_X $MID_Y)"
check "while dragged the battery leaves its place" \
  same_in "$OUT/01-module3.png" "$OUT/03-dragging.png" "$(box $INV_X $INV_Y)"
check "and follows the cursor over the desktop" \
  differs_in "$OUT/01-module3.png" "$OUT/03-dragging.png" "$(box $MID_X $MID_Y)"
for i in 1 2 3 4; do
  xdotool mousemove $(( MID_X + (SLOT_X - MID_X) * i / 4 )) $(( MID_Y + (SLOT_Y - MID_Y) * i / 4 )); sleep 0.1
done
sleep 0.3; xdotool mouseup 1; sleep 0.3
xdotool mousemove 5 5
wait_for_change "$OUT/01-module3.png" "$OUT/04-loaded.png" 10 "$(box $SLOT_X $SLOT_Y)"
wait_for_same "$OUT/01-module3.png" "$OUT/04-loaded.png" 10 "$(box $MID_X $MID_Y)"
check "the battery shows in the slot" differs_in "$OUT/01-module3.png" "$OUT/04-loaded.png" "$(box $SLOT_X $SLOT_Y)"
check "and no longer in the inventory" same_in "$OUT/01-module3.png" "$OUT/04-loaded.png" "$(box $INV_X $INV_Y)"
check "nothing is left where it was dropped on the way" \
  same_in "$OUT/01-module3.png" "$OUT/04-loaded.png" "$(box $MID_X $MID_Y)"
check "the windows did not move while the battery was dragged" titles_as "$OUT/01-module3.png" "$OUT/04-loaded.png"

game_quit
copy_log "$OUT"
check "the game quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
xvfb_stop

report_checks
