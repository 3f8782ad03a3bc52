#!/usr/bin/env bash
# The intro end to end: a screenshot of the console mid-intro over the
# darkened desktop with the throbber and the hint; the intro ending by itself
# after its script; Space skipping it early. Then the scene is loaded.
# Usage: intro.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-intro"
rm -rf "$OUT"; mkdir -p "$OUT/full" "$OUT/skip"
unset DISPLAY
source "$ROOT/scripts/checks_lib.sh"
# Share of the pixels of a region (WxH+X+Y) that pass an fx test (0 to 1).
share() { # png region fx
  /usr/bin/convert "$1" -crop "$2" +repage -fx "$3" -format '%[fx:mean]' info:
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
at_most() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }
scene_loaded() { # log: the done line when the scene file exists, else the error naming it
  if [ -f "$BUILD/Assets/PrototypeScene.json" ]; then
    grep -qF "Done Loading. Waiting on intro thread" "$1"
  else
    grep -qF 'Scene file "Assets/PrototypeScene.json"' "$1"
  fi
}

source "$ROOT/scripts/xvfb_lib.sh"
W=1280 H=720
WALL="$ROOT/tools/demo/wallpaper.png"
/usr/bin/convert "$WALL" -resize "${W}x${H}!" "$OUT/wallpaper.png"

# 1. The whole intro, untouched.
xvfb_start "$W" "$H"
set_wallpaper "$OUT/wallpaper.png"
game_start "$BUILD/gloomcatcher" "$OUT/full"
check "the intro sets up" wait_for_log "Font Processed!" 60
started=$SECONDS
# Well into the script: until the red failure lines show (some 30 s on),
# with the gauges or the scrambles.
red_lines() { at_least "$(share "$1" "${W}x${H}+0+0" '(r>0.8&&g<0.25&&b<0.25)')" 0.0005; }
MID="$OUT/full/mid-intro.png"
wait_for_shot "$MID" 45 red_lines "$MID"
check "nothing is loaded while the intro plays" bash -c "! grep -qE 'Done Loading|Scene file' '$(log_file)'"
check "the game is still in its intro" bash -c "! grep -qF 'FPS: ' '$(log_file)'"
check "the intro ends by itself and the main loop runs" wait_for_log "FPS: " 90
lasted=$((SECONDS - started))
check "the intro lasted its script, about 38 s (main loop after $lasted s)" test "$lasted" -ge 38
# The console's text is left out by a 9x9 minimum: at the scrambles it covers
# much of the screen, and its brightness is not the desktop's.
wall_mean=$(/usr/bin/convert "$OUT/wallpaper.png" -statistic Minimum 9x9 -format '%[fx:mean]' info:)
mid_mean=$(/usr/bin/convert "$MID" -statistic Minimum 9x9 -format '%[fx:mean]' info:)
check "the desktop is darkened (mean $mid_mean against $wall_mean)" at_most "$mid_mean" "$(awk -v m="$wall_mean" 'BEGIN { print m * 0.45 }')"
# Console text in the left half: white, and the red failure lines.
check "white console text at the left" at_least "$(share "$MID" "$((W / 2))x$((H - 100))+0+0" '(r>0.8&&g>0.8&&b>0.8)')" 0.005
check "red console lines" at_least "$(share "$MID" "${W}x${H}+0+0" '(r>0.8&&g<0.25&&b<0.25)')" 0.0005
# The hint ends left of the throbber in the lower right corner.
check "the hint at the lower right" at_least "$(share "$MID" "600x80+$((W - 660))+$((H - 100))" '(r>0.8&&g>0.8&&b>0.8)')" 0.03
# The throbber: 0.1 units (36 px at 720 lines) at (0.95 a, -0.9).
TX=$(( (W * 195 / 200) )) TY=$(( H * 19 / 20 ))
check "the throbber at the lower right corner" at_least "$(share "$MID" "50x50+$((TX - 25))+$((TY - 25))" '(b>0.6&&r<0.6)')" 0.01
copy_log "$OUT/full"
check "the scene is loaded after the intro" scene_loaded "$OUT/full/EngineLog.log"
game_quit
check "quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
xvfb_stop

# 2. Space skips the intro.
xvfb_start "$W" "$H"
set_wallpaper "$OUT/wallpaper.png"
game_start "$BUILD/gloomcatcher" "$OUT/skip"
check "the intro sets up" wait_for_log "Font Processed!" 60
started=$SECONDS
check "Space skips to the main loop" skip_intro 60
skipped=$((SECONDS - started))
check "well before the script's end ($skipped s)" test "$skipped" -lt 25
copy_log "$OUT/skip"
check "the scene is loaded after the skip" scene_loaded "$OUT/skip/EngineLog.log"
game_quit
check "quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
xvfb_stop

report_checks
