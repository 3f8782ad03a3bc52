#!/usr/bin/env bash
# The detector end to end under Xvfb: in module 2 the hunter starts far from
# the hall's patrol and the EMF window shows its green lamp; walking east
# along his row towards the patrol's path lights the yellow lamp, and
# nearer still, as the patrol comes up its column, the red one.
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
START=$(awk -v W=$W -v H=$H 'BEGIN { printf "%d %d\n", (1 + 0) / 2 * W, (1 - (0.66667 * (1 - 2 * 108 / 240))) / 2 * H }')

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

game_quit
copy_log "$OUT"
check "the game quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
xvfb_stop

report_checks
