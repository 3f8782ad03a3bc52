#!/usr/bin/env bash
# The main menu's buttons end to end: the pointer over a button tints it
# amber, a press on it dims it and reaches the button (its hover and click
# sounds are measured by the in-process button tests, which capture the mix),
# and leaving it brings its own colours back.
# Usage: menu_buttons.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-menu-buttons"
rm -rf "$OUT"; mkdir -p "$OUT"
source "$ROOT/scripts/checks_lib.sh"
source "$ROOT/scripts/xvfb_lib.sh"

# The menu's content spans pixels 480..1440 by 180..900 at 3 pixels per
# texel; the 96 x 20 texel buttons stand centred, Start at texel rows 98..118
# and Options at 126..146 (tools/scene/menus.py). A press runs a button's
# action at once, so the press is tried on one whose window stays: Sound Off
# of the options dialog (224 x 200 texels, centred: pixels 624..1296 by
# 240..840), at texels 116..212 by 60..80.
START=(816 474 288 60)
OPTIONS=(816 558 288 60)
SOUND_OFF=(972 420 288 60)
mean_of() { # shot x y w h -> "r g b", the mean colour of the rectangle
  /usr/bin/convert "$1" -crop "${4}x${5}+${2}+${3}" -resize 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
# rest hovered: red about as before, blue well down (white caption to amber)
amber() { local r0 g0 b0 r1 g1 b1; read -r r0 g0 b0 <<<"$1"; read -r r1 g1 b1 <<<"$2"
  [ $((r1 * 100)) -ge $((r0 * 90)) ] && [ $((b1 * 100)) -le $((b0 * 70)) ]; }
# rest pressed: every channel well down
dimmed() { local r0 g0 b0 r1 g1 b1; read -r r0 g0 b0 <<<"$1"; read -r r1 g1 b1 <<<"$2"
  [ $((r1 * 100)) -le $((r0 * 75)) ] && [ $((g1 * 100)) -le $((g0 * 75)) ] && [ $((b1 * 100)) -le $((b0 * 75)) ]; }
same() { [ "$1" = "$2" ]; }
region() { echo "${3}x${4}+${1}+${2}"; } # x y w h -> a geometry

check "the game reaches its frame loop" game_up 1920 1080 "$OUT"
shot "$OUT/01-rest.png"
REST_START="$(mean_of "$OUT/01-rest.png" "${START[@]}")"
REST_OPTIONS="$(mean_of "$OUT/01-rest.png" "${OPTIONS[@]}")"

xdotool mousemove 960 504
wait_for_change "$OUT/01-rest.png" "$OUT/02-hover-start.png" 10 "$(region "${START[@]}")"
check "hovered, Start turns amber ($REST_START -> $(mean_of "$OUT/02-hover-start.png" "${START[@]}"))" \
  amber "$REST_START" "$(mean_of "$OUT/02-hover-start.png" "${START[@]}")"
check "Options stays as it was" same "$REST_OPTIONS" "$(mean_of "$OUT/02-hover-start.png" "${OPTIONS[@]}")"

xdotool mousemove 960 588
wait_for_change "$OUT/02-hover-start.png" "$OUT/03-hover-options.png" 10 "$(region "${OPTIONS[@]}")"
wait_for_same "$OUT/01-rest.png" "$OUT/03-hover-options.png" 10 "$(region "${START[@]}")"
check "the pointer moved on, Start has its own colours back" same "$REST_START" "$(mean_of "$OUT/03-hover-options.png" "${START[@]}")"
check "and Options is the amber one" amber "$REST_OPTIONS" "$(mean_of "$OUT/03-hover-options.png" "${OPTIONS[@]}")"

# Options opens its dialog over the menu.
xdotool mousedown 1; sleep 0.3; xdotool mouseup 1
xdotool mousemove 5 5
wait_for_change "$OUT/03-hover-options.png" "$OUT/04-options.png" 10 "$(region "${SOUND_OFF[@]}")"
REST_OFF="$(mean_of "$OUT/04-options.png" "${SOUND_OFF[@]}")"
xdotool mousemove 1116 450
wait_for_change "$OUT/04-options.png" "$OUT/04b-hover-sound-off.png" 10 "$(region "${SOUND_OFF[@]}")"
xdotool mousedown 1
wait_for_change "$OUT/04b-hover-sound-off.png" "$OUT/05-press-sound-off.png" 10 "$(region "${SOUND_OFF[@]}")"
xdotool mouseup 1
check "pressed, Sound Off dims ($REST_OFF -> $(mean_of "$OUT/05-press-sound-off.png" "${SOUND_OFF[@]}"))" \
  dimmed "$REST_OFF" "$(mean_of "$OUT/05-press-sound-off.png" "${SOUND_OFF[@]}")"
xdotool mousemove 5 5
wait_for_same "$OUT/04-options.png" "$OUT/06-left.png" 10 "$(region "${SOUND_OFF[@]}")"
check "left, Sound Off has its own colours back" same "$REST_OFF" "$(mean_of "$OUT/06-left.png" "${SOUND_OFF[@]}")"

game_quit
copy_log "$OUT"
check "quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
check "the cursor entered Start" grep -qF "StartButton OnCollisionCursorEnter()." "$OUT/EngineLog.log"
check "and left it" grep -qF "StartButton OnCollisionCursorExit()." "$OUT/EngineLog.log"
check "the log has no warning or error" bash -c "! grep -E '^(Warning|Error): ' '$OUT/EngineLog.log'"
check "the sounds loaded and played without an audio failure" bash -c "! grep -qF 'FMOD broke' '$OUT/stderr.txt'"
xvfb_stop
report_checks
