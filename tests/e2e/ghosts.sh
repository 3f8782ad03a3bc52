#!/usr/bin/env bash
# The detector end to end under Xvfb: in module 2 the hunter starts far from
# the hall's patrol and the EMF window shows its green lamp; walking east
# along his row towards the patrol's column lights the yellow lamp whenever
# the patrol comes near his row, never the red one, and nearer still the
# red one. In module 3, with a battery picked up and loaded by R, the hunter
# goes down the gap between the two blocks towards a follower; at the red
# lamp F fires: the shock wave bends the whole screen for a moment and the
# slot is empty after.
# Usage: ghosts.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-ghosts"
rm -rf "$OUT"; mkdir -p "$OUT"
source "$ROOT/scripts/xvfb_lib.sh"
source "$ROOT/scripts/checks_lib.sh"

W=1280 H=720
# The EMF window of tools/scene at 16:9 and 720 lines stands in the tool
# column on the right; its lamps, green, yellow and red from left to right,
# are centred on row 402. The lit lamp flashes with each beep and glows
# dimmer between them, so its colour is read, not its brightness, 10 pixels
# right of and below its centre, clear of the highlight.
GREEN_X=898 YELLOW_X=994 RED_X=1090 LAMP_Y=402 SAMPLE=10
# The EMP window's slot; the inventory window below the EMF window, empty
# and still once its battery is loaded, which the wave crosses early on.
SLOT_X=1178 SLOT_Y=258 STILL="460x110+764+585"
START=$(start_button $W $H)
DIFFER_MIN=40

rgb() { # file x y -> "r g b"
  pixel "$1" "$2" "$3" | tr ',' ' '
}
lamp_is() { # file colour(red|yellow|green): that lamp lit in its colour, the others dark
  local f="$1" want="$2" x r g b lit
  for lamp in red yellow green; do
    case $lamp in red) x=$RED_X ;; yellow) x=$YELLOW_X ;; green) x=$GREEN_X ;; esac
    read -r r g b < <(rgb "$f" $((x + SAMPLE)) $((LAMP_Y + SAMPLE)))
    lit=0
    case $lamp in
      red) [ "$r" -gt 80 ] && [ "$r" -gt $((2 * g)) ] && [ "$r" -gt $((2 * b)) ] && lit=1 ;;
      yellow) [ "$r" -gt 80 ] && [ $((10 * g)) -gt $((6 * r)) ] && [ "$g" -gt $((2 * b)) ] && lit=1 ;;
      green) [ "$g" -gt 60 ] && [ "$g" -gt $((2 * r)) ] && [ "$g" -gt $((b + 20)) ] && lit=1 ;;
    esac
    if [ "$lamp" = "$want" ]; then
      [ $lit -eq 1 ] || { echo "  $f: the $lamp lamp is $r,$g,$b, not lit"; return 1; }
    else
      [ "$((r > 50 || g > 50 || b > 50))" -eq 0 ] || { echo "  $f: the $lamp lamp is $r,$g,$b, not dark"; return 1; }
    fi
  done
}
all_are() { # colour files...: every one of them shows that lamp alone
  local want="$1" f; shift
  for f in "$@"; do lamp_is "$f" "$want" || return 1; done
}
any_is() { # colour files...: one of them shows that lamp
  local want="$1" f; shift
  for f in "$@"; do lamp_is "$f" "$want" >/dev/null && { echo "  $want in $(basename "$f")"; return 0; }; done
  echo "  no $want lamp in $# shots"; return 1
}
none_is() { # colour files...: none of them shows that lamp, and each shows one lamp
  local want="$1" f c n; shift
  for f in "$@"; do
    n=0
    for c in red yellow green; do lamp_is "$f" $c >/dev/null && n=$((n + 1)); done
    [ $n -eq 1 ] || { echo "  $(basename "$f"): not one lamp lit alone"; return 1; }
    lamp_is "$f" "$want" >/dev/null && { echo "  $want in $(basename "$f")"; return 1; }
  done
  return 0
}
any_differs() { # reference geometry files...: one of them differs from the reference there
  local ref="$1" region="$2" f; shift 2
  for f in "$@"; do differs_in "$ref" "$f" "$region" >/dev/null && { echo "  $(basename "$f") differs"; return 0; }; done
  echo "  none of $# shots differs in $region"; return 1
}

check "the game reaches its frame loop past the intro" game_up $W $H "$OUT"
click_at $START
xdotool mousemove 5 5
wait_for_change "$OUT/desktop.png" "$OUT/00-game.png" 10 "$(box 356 500)"
hold_key 2 0.15
# Until module 2 has opened the EMF window and the hunter stands at its
# spawn point with the game window still.
wait_for_shot "$OUT/00-module2.png" 10 lamp_is "$OUT/00-module2.png" green
wait_until_still "$OUT/00-module2.png" 10 "$(box 356 500)"
# The hall's patrol goes up and down column 17 between rows 2 and 9; the
# hunter stands on row 2. First against the west wall, his centre 16.2
# units west of the patrol's column: beyond the yellow range (6 units)
# wherever the patrol is.
hold_key a 0.3
sleep 0.5
shots=()
for i in 0 1 2; do
  shot "$OUT/01-module2-$i.png"
  shots+=("$OUT/01-module2-$i.png")
  sleep 0.4
done
check "far from every ghost the detector shows green" all_are green "${shots[@]}"

# Five units a second for as long as D is down: 2.44 s take him 12.2 units
# east, 4 units west of the patrol's column, within the yellow range while
# the patrol is near his row and outside the red one (3 units) all along.
hold_key d 2.44
sleep 0.3
shots=()
for i in $(seq -w 0 15); do
  shot "$OUT/02-nearer-$i.png"
  shots+=("$OUT/02-nearer-$i.png")
  sleep 0.3
done
check "nearer, the patrol coming up to his row lights the yellow lamp" any_is yellow "${shots[@]}"
check "but never the red one from 4 units" none_is red "${shots[@]}"

# Two units more: the patrol comes within the red range as it nears the
# hunter's row; watch two of its rounds.
hold_key d 0.4
shots=()
for i in $(seq -w 0 19); do
  sleep 0.5
  shot "$OUT/03-near-$i.png"
  shots+=("$OUT/03-near-$i.png")
done
check "close to the patrol's path it shows red" any_is red "${shots[@]}"

# Module 3: the battery two steps east of the spawn point, R loads it.
shot "$OUT/03b-module2.png"
hold_key 3 0.15
# Until module 3 has opened the EMP window with its empty slot.
wait_for_change "$OUT/03b-module2.png" "$OUT/03c-module3.png" 10 "$(box $SLOT_X $SLOT_Y)"
# Module 3's first room: the hunter on cell (2, 1), the battery on (4, 1).
hold_key d 0.5
sleep 0.8
hold_key r 0.15
# Until the battery shows in the slot.
wait_for_change "$OUT/03c-module3.png" "$OUT/04-loaded.png" 10 "$(box $SLOT_X $SLOT_Y)"
# East along the top corridor to the gap (column 12, 7.5 units on: pixel
# column 436), then down it a step at a time until the red lamp lights, so
# the follower on the bottom row is about three units away, not on top of
# the hunter. The gap is one tile wide and xdotool's key presses last a
# little longer than asked, so C (walls off) lets the hunter go down
# wherever he stopped.
hold_key d 1.5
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
# The wave's front rushes out from the EMP window and has left the screen
# 1.6 s after the zap; it passes the inventory within its first half second,
# in a band a tenth of a second wide or less there, so the screen is taken
# as fast as xwd can for a second, and converted after.
hold_key f 0.05
fired=$(date +%s%N)
for i in $(seq -w 0 15); do xwd -root -silent -out "$OUT/06-wave-$i.xwd"; done
hold_key c 0.15
# After the wave, and before the stunned follower wakes five seconds on:
# until the inventory is as it was before the zap.
if [ -n "$red" ]; then
  wait_for_same "$red" "$OUT/07-after.png" \
    "$(awk -v ns=$(( $(date +%s%N) - fired )) 'BEGIN { s = 4.5 - ns / 1e9; print (s > 1 ? int(s + 0.5) : 1) }')" "$STILL"
else
  shot "$OUT/07-after.png"
fi
waves=()
for i in $(seq -w 0 15); do
  /usr/bin/convert xwd:"$OUT/06-wave-$i.xwd" png24:"$OUT/06-wave-$i.png" && rm -f "$OUT/06-wave-$i.xwd"
  waves+=("$OUT/06-wave-$i.png")
done
if [ -n "$red" ]; then
  check "mid-wave the shock wave bends the screen" any_differs "$red" "$STILL" "${waves[@]}"
  check "after the wave the screen is still again" same_in "$red" "$OUT/07-after.png" "$STILL"
  check "the battery has left the G-Zapper's slot" differs_in "$OUT/04-loaded.png" "$OUT/07-after.png" "$(box $SLOT_X $SLOT_Y)"
fi

game_quit
copy_log "$OUT"
check "the game quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
xvfb_stop

report_checks
