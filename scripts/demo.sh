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
wait_for_log "FPS: " 30 || { echo "game did not reach its frame loop"; game_stop; exit 1; }

# The main menu window over the desktop picture.
sleep 0.5
shot "$OUT/01-main-menu.png"

game_quit
copy_log "$OUT"
echo "exit status: $GAME_STATUS"
[ "$GAME_STATUS" = 0 ]
