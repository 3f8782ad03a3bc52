#!/usr/bin/env bash
# Rebinding lasts across runs: in the first run the options dialog's volume
# slider goes to half and the Controls page binds walk right to L, which
# settings.json keeps; the second run plays at half volume and walks the
# hunter right with L, while D, no longer bound, leaves him where he stands.
# Usage: controls.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-controls"
rm -rf "$OUT"; mkdir -p "$OUT"
source "$ROOT/scripts/xvfb_lib.sh"
source "$ROOT/scripts/checks_lib.sh"

W=1280 H=720
export GLOOM_CONFIG_HOME="$(mktemp -d)"
SETTINGS="$GLOOM_CONFIG_HOME/Quillmere/Gloomcatcher/settings.json"
# At 720 lines, 2 pixels a texel, menus centred (tools/scene/menus.py): the
# main menu's Options; in the options dialog (224 x 240 texels from 416, 120)
# the volume slider's middle and the Controls button; on the Controls page
# (320 x 240 texels from 320, 120) walk right's key cell.
OPTIONS=(640 392) VOLUME_MIDDLE=(696 292) CONTROLS=(640 516) WALK_RIGHT_KEY=(708 344)
# The hunter's spawn cell in the game window at its start place (as walk.sh).
START_X=148 ROW_Y=388
START=$(start_button $W $H)
BOX_SIZE=28

written_half() { grep -qE '"volume": 0\.5,?$' "$SETTINGS" 2>/dev/null; }
written_l() { grep -qE '"walkRight": "L"' "$SETTINGS" 2>/dev/null; }
finish_run() { # name
  game_quit
  copy_log "$OUT/$1"
  xvfb_stop
}

check "the first run reaches its frame loop" game_up $W $H "$OUT/first"
shot "$OUT/first/menu.png"
click_at "${OPTIONS[@]}"
wait_for_change "$OUT/first/menu.png" "$OUT/first/options.png" 10 "$(box "${CONTROLS[@]}")"
click_at "${VOLUME_MIDDLE[@]}"
check "the volume slider's middle writes half volume" wait_until 10 written_half
click_at "${CONTROLS[@]}"
wait_for_change "$OUT/first/options.png" "$OUT/first/controls.png" 10 "$(box "${WALK_RIGHT_KEY[@]}")"
check "Controls opens the Controls page" differs_in "$OUT/first/options.png" "$OUT/first/controls.png" \
  "$(box "${WALK_RIGHT_KEY[@]}")"
click_at "${WALK_RIGHT_KEY[@]}"
xdotool mousemove 5 5
wait_for_change "$OUT/first/controls.png" "$OUT/first/capturing.png" 10 "$(box "${WALK_RIGHT_KEY[@]}")"
check "a click on walk right's key cell asks for a key" \
  differs_in "$OUT/first/controls.png" "$OUT/first/capturing.png" "$(box "${WALK_RIGHT_KEY[@]}")"
hold_key l 0.12
check "L pressed on walk right's cell is written to settings.json" wait_until 10 written_l
check "and the log says so" grep -qF "Controls: Walk right is now L." "$(log_file)"
shot "$OUT/first/bound.png"
check "the cell shows the new key" differs_in "$OUT/first/capturing.png" "$OUT/first/bound.png" \
  "$(box "${WALK_RIGHT_KEY[@]}")"
finish_run first
check "the first run quit with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0

check "the second run reaches its frame loop" game_up $W $H "$OUT/second"
check "at half volume" grep -qF "Volume 50%" "$(log_file)"
DESK="$OUT/second/desktop.png"
click_at $START
xdotool mousemove 5 5
wait_for_change "$DESK" "$OUT/second/01-start.png" 10 "$(box 356 500)"
wait_until_still "$OUT/second/01-start.png" 5 "$(box $START_X $ROW_Y)"
check "Start shows the hunter on his spawn cell" differs_in "$OUT/second/01-start.png" "$DESK" "$(box $START_X $ROW_Y)"
hold_key d 0.6
sleep 0.3
shot "$OUT/second/02-after-d.png"
check "D, no longer bound, leaves him where he stands" \
  same_in "$OUT/second/01-start.png" "$OUT/second/02-after-d.png" "$(box $START_X $ROW_Y)"
# L held until he reaches the cell to the right of his spawn (some 2.5
# units, half a second at his pace; longer when the machine is busy).
xdotool keydown l
wait_for_shot "$OUT/second/03-after-l.png" 10 \
  differs_in "$OUT/second/01-start.png" "$OUT/second/03-after-l.png" "$(box $((START_X + 80)) $ROW_Y)"
xdotool keyup l
check "L walks him off his spawn cell" \
  differs_in "$OUT/second/01-start.png" "$OUT/second/03-after-l.png" "$(box $START_X $ROW_Y)"
check "to the right along his row" \
  differs_in "$OUT/second/01-start.png" "$OUT/second/03-after-l.png" "$(box $((START_X + 80)) $ROW_Y)"
finish_run second
check "the second run quit with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
rm -rf "$GLOOM_CONFIG_HOME"
report_checks
