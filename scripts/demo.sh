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
drag_from_to 1260 305 960 155

# The menus (tools/scene/menus.py at 3 pixels per texel). The main menu's
# content spans 480..1440 by 180..900, the options dialog 624..1296 by
# 180..900, the quit dialog 624..1296 by 372..708, the pause panel 53..389
# by 180..900; a close button sits at the right end of its title bar, half
# the bar's height (25 pixels on a page and the options dialog, 21 on the
# quit dialog) left of the content's edge and above its top. The Controls
# page lies where the main menu does.
away() { xdotool mousemove 5 5; sleep 0.5; }
hold_key Escape; away
shot "$OUT/03-paused-on-the-title-screen.png"
hold_key Escape
click_at 960 588; away
shot "$OUT/04-options.png"
# The options dialog's Controls button opens the Controls page (4:3, as the
# main menu); its close button brings the options dialog back.
click_at 960 774; away
shot "$OUT/04a-controls.png"
click_at 1415 155; away
click_at 1271 155
click_at 960 672; away
shot "$OUT/05-credits.png"
click_at 1260 840; away
shot "$OUT/06-credits-made-with.png"
click_at 1415 155
click_at 960 504; away
shot "$OUT/07-game.png"
# The game (tools/scene at 3 pixels a texel): the game window's content
# spans 42..1026 by 450..1050, its title bar 402..450. A few steps east and
# north in the boot sector, then the window dragged 800 pixels right by its
# title bar, off the hunter: half a second later "Lost the hunter?" opens,
# and Space glides the window back over his room. Keys 2 and 3 jump to the
# later modules with their tool windows, 1 comes back.
hold_key Right 0.8
hold_key Up 0.5
drag_from_to 534 426 1334 426; away; sleep 0.5
shot "$OUT/07a-lost-the-hunter.png"
hold_key space 0.1; sleep 1.2
shot "$OUT/07a-window-back.png"
hold_key 2; sleep 1.2
shot "$OUT/07b-memory-banks.png"
hold_key 3; sleep 1.2
shot "$OUT/07c-kernel-core.png"
# Pick up the battery east of the spawn point, load it with R, walk towards
# a follower and zap it: the shock wave rushes out from the EMP window.
hold_key d 0.5; sleep 0.8
hold_key r; sleep 0.5
hold_key d 1.5; sleep 0.3
# C (walls off) for the way down: the gap is one tile wide and xdotool's
# presses last a little longer than asked. Down a step at a time until the
# EMF window's red lamp (centred at pixel 1635, 603; its colour read 15
# pixels right of and below that, clear of its highlight, as the lamp
# flashes and dims with the beeps) lights, then F: the follower is about
# three units off and the zap lands before its touch.
red_lamp() { local r g b; IFS=, read -r r g b < <(pixel "$1" 1650 618); [ "$r" -gt 80 ] && [ "$r" -gt $((2 * g)) ] && [ "$r" -gt $((2 * b)) ]; }
hold_key c
for i in $(seq 30); do
  hold_key s 0.1; sleep 0.1
  shot "$OUT/.closing.png"
  red_lamp "$OUT/.closing.png" && break
done
mv "$OUT/.closing.png" "$OUT/07d-red-lamp.png"
# The wave is gone 1.6 s after the zap: caught while it leaves the EMP window.
hold_key f 0.05; sleep 0.1
shot "$OUT/07d-zap.png"
hold_key c
# The stunned follower wakes after five seconds and comes for the hunter,
# who stands still: its touch cracks the screen.
sleep 7
shot "$OUT/07e-ghost-hit.png"
# H shows the lose screen (six touches would); its Restart replays the
# kernel core. G shows the win screen; its Restart begins again at the boot
# sector with the game window at its start place. Both pages are centred,
# their Restart at pixel (780, 840).
hold_key h; away
shot "$OUT/07f-lose-screen.png"
click_at 780 840; away
shot "$OUT/07g-module-replayed.png"
hold_key g; away
shot "$OUT/07h-win-screen.png"
click_at 780 840; away
shot "$OUT/07i-back-to-the-boot-sector.png"
hold_key Escape; away
shot "$OUT/08-paused.png"
click_at 221 540; away
shot "$OUT/09-how-to-play.png"
hold_key Escape
click_at 221 810; away
shot "$OUT/10-quit-confirmation.png"
click_at 1116 624
click_at 221 720; away
shot "$OUT/11-main-menu-while-paused.png"
click_at 960 504; away
shot "$OUT/12-game-resumed.png"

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
xdotool mousemove 1415 155; sleep 0.5
shot "$OUT/13-close-button-hovered.png"
click_at 1415 155; sleep 0.5
shot "$OUT/14-window-closed.png"
game_quit
copy_log "$OUT/close-button"
rm -rf "$STAGE"
echo "close-button run exit status: $GAME_STATUS"
[ "$STATUS" = 0 ] && [ "$GAME_STATUS" = 0 ]
