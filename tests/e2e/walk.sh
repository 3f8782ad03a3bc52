#!/usr/bin/env bash
# The hunter walks, end to end under Xvfb: Start shows the boot sector's
# first room with the hunter in the game window; dragging the window off him
# opens "Lost the hunter?" and Space glides the window back to its start
# place over his room (a second Space moves nothing); holding D walks him
# right until the room's east wall stops him.
# Usage: walk.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-walk"
rm -rf "$OUT"; mkdir -p "$OUT"
source "$ROOT/scripts/xvfb_lib.sh"
source "$ROOT/scripts/checks_lib.sh"

W=1280 H=720
# The layout of tools/scene at 16:9 and 720 lines, 32 pixels a unit: the
# game window's content spans 28..684 by 300..700 (centre 356, 500), its
# title bar 268..300; the room's centre lies under the window's centre at
# its start place. The hunter starts on cell (3, 2), 6.5 units left of and
# 3.5 above the room's centre, and, walking east along his row, stops with
# his box (0.625 wide) against the east wall, 8.6875 units right of it.
START_X=148 ROW_Y=388 STOP_X=634
TITLE_Y=284
# Dragged 400 pixels right the window spans 428..1084: the hunter is out of
# its view, and where it then stands the desktop shows at its start place.
DRAG_X=400 AWAY_X=1000
# The hints' place above the game window: 416 x 144 pixels of content, a
# 208 x 72 texel picture at 2 pixels a texel, from 28, 106.
# The room in the window at its start place, short of the door's pulsing
# arrows at its east edge.
ROOM="600x380+40+310"
START=$(start_button $W $H)
BOX_SIZE=28

# The hint's words are text the game draws over its picture: the picture
# shows pixel for pixel around them (its frame, whose marks differ from
# hint to hint, and the ghost), and its title row shows words on it.
# Bands in hint-place pixels (2 a texel): the top 7 texel rows, the bottom
# 6, the left 9 and the right 8 columns.
HINT_X=28 HINT_Y=106
HINT_BANDS=("416x14+0+0" "416x12+0+132" "18x144+0+0" "16x144+400+0")
HINT_TITLE="184x28+56+16"
hint_shows() { # shot picture: the hint place shows that picture with words on it
  /usr/bin/convert "$ROOT/Assets/$2.png" -alpha off -filter point -resize 200% "$OUT/.hint.png"
  local band n w h x y
  for band in "${HINT_BANDS[@]}" ; do
    IFS='x+' read -r w h x y <<<"$band"
    n=$(/usr/bin/compare -metric AE "$1[${w}x${h}+$((HINT_X + x))+$((HINT_Y + y))]" "$OUT/.hint.png[$band]" null: 2>&1 | cut -d' ' -f1)
    [ "${n%.*}" -eq 0 ] 2>/dev/null || { echo "  $(basename "$1"): $n pixels of the band $band differ from $2"; return 1; }
  done
  IFS='x+' read -r w h x y <<<"$HINT_TITLE"
  n=$(/usr/bin/compare -metric AE "$1[${w}x${h}+$((HINT_X + x))+$((HINT_Y + y))]" "$OUT/.hint.png[$HINT_TITLE]" null: 2>&1 | cut -d' ' -f1)
  [ "${n%.*}" -gt 100 ] 2>/dev/null || { echo "  $(basename "$1"): no title on $2 ($n pixels differ)"; return 1; }
}

check "the game reaches its frame loop past the intro" game_up $W $H "$OUT"
DESK="$OUT/desktop.png"
click_at $START
xdotool mousemove 5 5
wait_for_change "$DESK" "$OUT/01-start.png" 10 "$(box 356 500)"
check "the game window shows the room" differs_in "$OUT/01-start.png" "$DESK" "$(box 356 500)"
check "and the hunter on his spawn cell" differs_in "$OUT/01-start.png" "$DESK" "$(box $START_X $ROW_Y)"

# Off the hunter by the title bar: half a second out of view opens the hint.
drag_from_to 356 $TITLE_Y $((356 + DRAG_X)) $TITLE_Y
xdotool mousemove 5 5
wait_for_shot "$OUT/02-dragged-away.png" 10 hint_shows "$OUT/02-dragged-away.png" Hint_Space
check "the dragged window leaves the hunter's place to the desktop" \
  same_in "$OUT/02-dragged-away.png" "$DESK" "$(box $START_X $ROW_Y)"
check "and covers the desktop further right" differs_in "$OUT/02-dragged-away.png" "$DESK" "$(box $AWAY_X 500)"
check "\"Lost the hunter?\" opens at the hints' place" hint_shows "$OUT/02-dragged-away.png" Hint_Space

hold_key space 0.12
# Until the window has glided back over his room.
wait_for_same "$DESK" "$OUT/03-back.png" 10 "$(box $AWAY_X 500)"
wait_for_same "$OUT/01-start.png" "$OUT/03-back.png" 10 "$ROOM"
check "Space glides the window back: where it was dragged the desktop shows again" \
  same_in "$OUT/03-back.png" "$DESK" "$(box $AWAY_X 500)"
check "at its start place it shows the room and the hunter as at the start" \
  same_in "$OUT/01-start.png" "$OUT/03-back.png" "$ROOM"

spaces=$(log_count "Space: released")
hold_key space 0.12
# The key seen, then as long as a glide back would take.
wait_for_log_count "Space: released" $((spaces + 1)) 10
sleep 1.6
shot "$OUT/04-space-again.png"
check "with the window over his room Space moves nothing" same_in "$OUT/03-back.png" "$OUT/04-space-again.png" "$ROOM"

# Five units a second for as long as D is down: five seconds is more than
# the 15.2 units to the wall.
xdotool keydown d
# Until he stands at the wall, the floor behind him bare.
wait_for_change "$OUT/04-space-again.png" "$OUT/05-at-wall.png" 10 "24x28+$((STOP_X - 20))+$((ROW_Y - 14))"
wait_for_same "$OUT/04-space-again.png" "$OUT/05-at-wall.png" 10 "24x28+$((STOP_X - 44))+$((ROW_Y - 14))"
# Held for a while longer: the wall must hold him.
sleep 0.7
shot "$OUT/06-still-at-wall.png"
xdotool keyup d
check "the hunter has left his start" differs_in "$OUT/04-space-again.png" "$OUT/05-at-wall.png" "$(box $START_X $ROW_Y)"
check "the hunter stands at the east wall" \
  differs_in "$OUT/04-space-again.png" "$OUT/05-at-wall.png" "24x28+$((STOP_X - 20))+$((ROW_Y - 14))"
check "and no nearer the room's centre: the floor west of him is bare" \
  same_in "$OUT/04-space-again.png" "$OUT/05-at-wall.png" "24x28+$((STOP_X - 44))+$((ROW_Y - 14))"
check "the wall holds him while D is still down" \
  same_in "$OUT/05-at-wall.png" "$OUT/06-still-at-wall.png" "80x40+$((STOP_X - 60))+$((ROW_Y - 20))"
check "he stayed on his row" same_in "$OUT/04-space-again.png" "$OUT/05-at-wall.png" "200x20+440+440"

game_quit
copy_log "$OUT"
check "the game quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
xvfb_stop

report_checks
