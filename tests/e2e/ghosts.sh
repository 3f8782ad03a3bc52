#!/usr/bin/env bash
# The detector end to end under Xvfb: in module 2 the hunter starts far from
# the hall's patrol and the EMF window shows its green lamp; walking east
# along his row towards the patrol's path lights the yellow lamp, and
# nearer still, as the patrol comes up its column, the red one. In module 3,
# with a battery picked up and loaded by R, the hunter goes down the gap
# between the two blocks towards a follower; at the red lamp F fires: the
# shock wave bends the whole screen for a moment and the slot is empty
# after.
# Usage: ghosts.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-ghosts"
rm -rf "$OUT"; mkdir -p "$OUT"
source "$ROOT/scripts/xvfb_lib.sh"
source "$ROOT/scripts/checks_lib.sh"

W=1280 H=720
# The EMF window of tools/scene at 16:9 and 720 lines sits top right; its
# lamps, red, yellow and green from left to right, are centred on row 91.
RED_X=992 YELLOW_X=1088 GREEN_X=1184 LAMP_Y=91
# The EMP window's slot; the inventory window right of the middle, empty
# and still once its battery is loaded, which the wave crosses early on.
SLOT_X=504 SLOT_Y=276 STILL="470x140+800+235"
START=$(start_button $W $H)
DIFFER_MIN=40

rgb() { # file x y -> "r g b"
  pixel "$1" "$2" "$3" | tr ',' ' '
}
lamp_is() { # file colour(red|yellow|green): that lamp lit in its colour, the others dark
  local f="$1" want="$2" x r g b lit
  for lamp in red yellow green; do
    case $lamp in red) x=$RED_X ;; yellow) x=$YELLOW_X ;; green) x=$GREEN_X ;; esac
    read -r r g b < <(rgb "$f" "$x" "$LAMP_Y")
    lit=0
    case $lamp in
      red) [ "$r" -gt 150 ] && [ "$r" -gt $((g + 60)) ] && lit=1 ;;
      yellow) [ "$r" -gt 150 ] && [ "$g" -gt 150 ] && [ "$b" -lt $((r - 60)) ] && lit=1 ;;
      green) [ "$g" -gt 150 ] && [ "$g" -gt $((r + 60)) ] && lit=1 ;;
    esac
    if [ "$lamp" = "$want" ]; then
      [ $lit -eq 1 ] || { echo "  $f: the $lamp lamp is $r,$g,$b, not lit"; return 1; }
    else
      [ "$((r > 80 || g > 80 || b > 80))" -eq 0 ] || { echo "  $f: the $lamp lamp is $r,$g,$b, not dark"; return 1; }
    fi
  done
}
any_red() { # files...: one of them shows the red lamp
  local f
  for f in "$@"; do lamp_is "$f" red >/dev/null && { echo "  red in $(basename "$f")"; return 0; }; done
  echo "  no red lamp in $# shots"; return 1
}

xvfb_start $W $H
set_wallpaper "$ROOT/tools/demo/wallpaper.png"
game_start "$BUILD/gloomcatcher" "$OUT"
check "the game reaches its frame loop past the intro" skip_intro 90
xdotool mousemove 5 5
sleep 0.5
click_at $START; sleep 0.7
xdotool mousemove 5 5; sleep 0.3
hold_key 2 0.15
sleep 1.5
# Against the west wall, six and a half units west of the patrol's column
# (pixel column 560, rows 428 to 524 on the screen).
hold_key a 0.3
sleep 0.5
shot "$OUT/01-module2.png"
check "far from every ghost the detector shows green" lamp_is "$OUT/01-module2.png" green

# Five units a second: 0.45 s of D takes the hunter some two units east,
# four units west of the patrol's column: within the yellow range wherever
# the patrol is on it, outside the red one.
hold_key d 0.45
sleep 0.8
shot "$OUT/02-nearer.png"
check "nearer, within the yellow range, it shows yellow" lamp_is "$OUT/02-nearer.png" yellow

# Two units more: the patrol comes within the red range as it nears the
# hunter's row; watch two of its rounds.
hold_key d 0.4
shots=()
for i in $(seq -w 0 19); do
  sleep 0.5
  shot "$OUT/03-near-$i.png"
  shots+=("$OUT/03-near-$i.png")
done
check "close to the patrol's path it shows red" any_red "${shots[@]}"

# Module 3: the battery two steps east of the spawn point, R loads it.
hold_key 3 0.15
sleep 1.5
hold_key d 0.5
sleep 0.8
hold_key r 0.15
sleep 0.5
shot "$OUT/04-loaded.png"
# East along the top corridor to the gap (pixel column 688), then down it
# a step at a time until the red lamp lights, so the follower on the bottom
# row is about three units away, not on top of the hunter. The gap is one
# tile wide and a held key's length in game time varies with the machine's
# load, so C (walls off) lets the hunter go down wherever he stopped.
hold_key d 1.45
sleep 0.3
hold_key c 0.15
red=""
for i in $(seq -w 0 29); do
  hold_key s 0.1
  sleep 0.1
  shot "$OUT/05-closing-$i.png"
  if lamp_is "$OUT/05-closing-$i.png" red >/dev/null; then red="$OUT/05-closing-$i.png"; break; fi
done
check "a follower comes within the red range" test -n "$red"
hold_key f 0.15
sleep 0.3
shot "$OUT/06-mid-wave.png"
hold_key c 0.15
sleep 3
shot "$OUT/07-after.png"
if [ -n "$red" ]; then
  check "mid-wave the shock wave bends the screen" differs_in "$red" "$OUT/06-mid-wave.png" "$STILL"
  check "after the wave the screen is still again" same_in "$red" "$OUT/07-after.png" "$STILL"
  check "the battery has left the G-Zapper's slot" differs_in "$OUT/04-loaded.png" "$OUT/07-after.png" "$(box $SLOT_X $SLOT_Y)"
fi

game_quit
copy_log "$OUT"
check "the game quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
xvfb_stop

report_checks
