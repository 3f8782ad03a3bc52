#!/usr/bin/env bash
# The end screens end to end under Xvfb: Start, key 3 (the kernel core with
# every tool window), the game window dragged aside, G shows the win screen
# alone; its Restart returns to module 1 with no tool window and the game
# window back at its start place; H shows the lose screen; its Quit asks,
# and Yes ends the game with status 0.
# Usage: end_screens.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-end-screens"
rm -rf "$OUT"; mkdir -p "$OUT"
source "$ROOT/scripts/xvfb_lib.sh"
source "$ROOT/scripts/checks_lib.sh"

W=1280 H=720
# At 720 lines a 320 x 240 texel page is shown at 2 pixels a texel, centred:
# pixels 320..960 by 120..600 (tools/scene/menus.py). Restart and Quit stand
# at texels (100, 220) and (220, 220); the heading's letters lie around
# texels (160, 14). The quit question (224 x 112 texels) spans 416..864 by 248..472,
# its Yes at texels (60, 84).
RESTART=(520 560) QUIT=(760 560) YES=(536 416)
HEADING="120x24+580+135"
# Places that only one window covers: the EMP, EMF and inventory windows
# right of the centred pages, and the game window (content 28..684 by
# 300..700 at its start place) left of them.
EMP_BOX=$(box 1120 200) EMF_BOX=$(box 1130 480) INVENTORY_BOX=$(box 1174 640) GAME_BOX=$(box 200 640)
# The game window dragged 400 pixels right by its title bar covers (1040,
# 500), where at its start place nothing but the EMF window does.
TITLE_Y=284 DRAGGED_BOX=$(box 1040 500)
START=$(start_button $W $H)

mean_rgb() { # file geometry -> "r g b"
  /usr/bin/convert "$1" -crop "$2" -resize 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
heading_is() { # file green|red: the heading band leans to that colour
  local r g b; read -r r g b < <(mean_rgb "$1" "$HEADING")
  case $2 in
    green) [ "$g" -gt $((r + 15)) ] ;;
    red) [ "$r" -gt $((g + 15)) ] ;;
  esac || { echo "  $1: heading band $r,$g,$b"; return 1; }
}
tools_as() { # a b: every tool window region the same in both
  same_in "$1" "$2" "$EMP_BOX" && same_in "$1" "$2" "$EMF_BOX" && same_in "$1" "$2" "$INVENTORY_BOX"
}
tools_differ() { # a b: every tool window region differs
  differs_in "$1" "$2" "$EMP_BOX" && differs_in "$1" "$2" "$EMF_BOX" && differs_in "$1" "$2" "$INVENTORY_BOX"
}
check "the game reaches its frame loop" game_up $W $H "$OUT"
shot "$OUT/00-menu.png"

click_at $START
xdotool mousemove 5 5
wait_for_change "$OUT/00-menu.png" "$OUT/00b-game.png" 10 "$GAME_BOX"
hold_key 3
# Until the three tool windows are up.
for region in "$EMP_BOX" "$EMF_BOX" "$INVENTORY_BOX"; do
  wait_for_change "$OUT/00-menu.png" "$OUT/01-module3.png" 10 "$region"
done
check "key 3: the kernel core with its three tool windows" tools_differ "$OUT/00-menu.png" "$OUT/01-module3.png"
check "and the game window" differs_in "$OUT/00-menu.png" "$OUT/01-module3.png" "$GAME_BOX"

drag_from_to 356 $TITLE_Y 756 $TITLE_Y
xdotool mousemove 5 5
# Until the window stands where it was dropped.
wait_for_change "$OUT/01-module3.png" "$OUT/01b-dragged.png" 10 "$DRAGGED_BOX"
check "the game window dragged aside leaves its start place" same_in "$OUT/00-menu.png" "$OUT/01b-dragged.png" "$GAME_BOX"
check "and stands in front of the EMF window" differs_in "$OUT/01-module3.png" "$OUT/01b-dragged.png" "$DRAGGED_BOX"

hold_key g
wait_for_change "$OUT/01b-dragged.png" "$OUT/02-win.png" 10 "$HEADING"
check "G: the win screen's green heading shows" heading_is "$OUT/02-win.png" green
check "with the tool windows closed" tools_as "$OUT/00-menu.png" "$OUT/02-win.png"
check "and the game window closed" same_in "$OUT/00-menu.png" "$OUT/02-win.png" "$GAME_BOX"
escapes=$(log_count "Escape: released")
hold_key Escape
# The key seen by the game, then whatever it does drawn.
wait_for_log_count "Escape: released" $((escapes + 1)) 10
wait_until_still "$OUT/03-win-escape.png" 10
check "Escape changes nothing on the win screen" same_in "$OUT/02-win.png" "$OUT/03-win-escape.png" "640x480+320+120"

click_at "${RESTART[@]}"
xdotool mousemove 5 5
# The game window glides back for a second: until it stands still at its start.
wait_for_change "$OUT/02-win.png" "$OUT/04-restart.png" 10 "$HEADING"
wait_for_change "$OUT/02-win.png" "$OUT/04-restart.png" 10 "$GAME_BOX"
wait_until_still "$OUT/04-restart.png" 10 "$DRAGGED_BOX"
check "Restart: the win screen is gone" differs_in "$OUT/02-win.png" "$OUT/04-restart.png" "$HEADING"
check "the game window is open again, back at its start place" differs_in "$OUT/00-menu.png" "$OUT/04-restart.png" "$GAME_BOX"
check "and no longer where it was dragged" same_in "$OUT/00-menu.png" "$OUT/04-restart.png" "$DRAGGED_BOX"
check "in module 1, with no tool window" tools_as "$OUT/00-menu.png" "$OUT/04-restart.png"

hold_key h
wait_for_change "$OUT/04-restart.png" "$OUT/05-lose.png" 10 "$HEADING"
check "H: the lose screen's red heading shows" heading_is "$OUT/05-lose.png" red
check "with the game window closed" same_in "$OUT/00-menu.png" "$OUT/05-lose.png" "$GAME_BOX"

click_at "${QUIT[@]}"
xdotool mousemove 5 5
wait_for_change "$OUT/05-lose.png" "$OUT/06-quit-question.png" 10 "448x224+416+248"
check "Quit: the question shows in front of the lose screen" differs_in "$OUT/05-lose.png" "$OUT/06-quit-question.png" "448x224+416+248"
click_at "${YES[@]}"
check "Yes ends the game" wait_for_exit 10
check "with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
copy_log "$OUT"
check "the log has no warning or error" bash -c "! grep -E '^(Warning|Error): ' '$OUT/EngineLog.log'"
check "the jingles played without an audio failure" bash -c "! grep -qF 'FMOD broke' '$OUT/stderr.txt'"
xvfb_stop
report_checks
