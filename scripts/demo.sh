#!/usr/bin/env bash
# Scripted demo: starts Xvfb with our wallpaper on the root window, runs the
# game, drives it with xdotool and saves screenshots and the log.
# Usage: demo.sh GAME_BINARY OUTPUT_DIR
set -euo pipefail
GAME="$(realpath "$1")"
OUT="$2"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/scripts/xvfb_lib.sh"
mkdir -p "$OUT"
rm -f "$OUT"/*.png "$OUT"/EngineLog.log "$OUT"/stdout.txt "$OUT"/stderr.txt

xvfb_start 1920 1080
set_wallpaper "$ROOT/tools/demo/wallpaper.png"
game_start "$GAME" "$OUT"
# The intro: splash pictures from 3 s to 15 s, then the console. Some 30 s
# in (set-up takes a few seconds after the font) it shows the red failure
# lines or the scrambles.
wait_for_log "Font Processed!" 60 || { echo "game did not reach its intro"; xvfb_stop; exit 1; }
sleep 32
shot "$OUT/00-intro-console.png"
# Space skips the rest of it.
skip_intro 60 || { echo "game did not reach its frame loop"; xvfb_stop; exit 1; }

# The main menu window over the desktop picture, the pointer off its buttons.
xdotool mousemove 5 5
sleep 0.5
shot "$OUT/01-main-menu.png"

# Drag the main menu by its title bar (the window is 4:3 at 0.6667 of the
# height, centred: its title bar spans pixels 130..180).
drag_from_to 960 155 1260 305
sleep 0.5
shot "$OUT/02-window-dragged.png"

game_quit
copy_log "$OUT"
echo "exit status: $GAME_STATUS"
STATUS="$GAME_STATUS"

# No window with a close button is open at start yet: a copy of the game whose
# main menu has one shows the button hovered, then the window gone.
STAGE="$(mktemp -d)"
stage_closeable_menu "$(dirname "$GAME")" "$STAGE"
mkdir -p "$OUT/close-button"
rm -f "$(log_file)" # so the wait below reads the new run's log
game_start "$STAGE/gloomcatcher" "$OUT/close-button"
skip_intro_until_running 60 || { echo "staged game did not reach its frame loop"; xvfb_stop; exit 1; }
xdotool mousemove 1440 165; sleep 0.5
shot "$OUT/03-close-button-hovered.png"
click_at 1440 165; sleep 0.5
shot "$OUT/04-window-closed.png"
game_quit
copy_log "$OUT/close-button"
rm -rf "$STAGE"
echo "close-button run exit status: $GAME_STATUS"
[ "$STATUS" = 0 ] && [ "$GAME_STATUS" = 0 ]
