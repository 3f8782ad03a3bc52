#!/usr/bin/env bash
# The menus of the shipped game end to end under Xvfb: Start shows the game
# window, Escape the pause menu, Quit then Yes ends the game cleanly.
# Usage: menus.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-menus"
rm -rf "$OUT"; mkdir -p "$OUT"
source "$ROOT/scripts/xvfb_lib.sh"
source "$ROOT/scripts/checks_lib.sh"

W=1280 H=720
# A point of a menu page on the screen: the window's centre and half-extent
# (normalised screen coordinates), the page size and a texel on it (from its
# top-left corner). Prints "x y" in screen pixels.
page_point() { # cx cy rx ry page_w page_h tx ty
  awk -v W=$W -v H=$H -v cx="$1" -v cy="$2" -v rx="$3" -v ry="$4" -v pw="$5" -v ph="$6" -v tx="$7" -v ty="$8" \
    'BEGIN { nx = cx + rx * (2 * tx / pw - 1); ny = cy + ry * (1 - 2 * ty / ph);
             printf "%d %d\n", (1 + nx) / 2 * W, (1 - ny) / 2 * H }'
}
# The layout of tools/scene/menus.py at 16:9.
START=$(page_point 0 0 0.5 0.66667 320 240 160 108)         # main menu, Start
PAUSE_QUIT=$(page_point -0.77 0 0.175 0.66667 112 240 56 210) # pause menu, Quit
YES=$(page_point 0 0 0.35 0.31112 224 112 60 84)             # quit confirmation, Yes

differs() { # shot x y reference: the pixel is not the desktop's
  local a b
  a=$(pixel "$1" "$2" "$3"); b=$(pixel "$4" "$2" "$3")
  [ "$a" != "$b" ] || { echo "  pixel ($2,$3) is still the desktop's $a"; return 1; }
}
same() { # shot x y reference
  local a b
  a=$(pixel "$1" "$2" "$3"); b=$(pixel "$4" "$2" "$3")
  [ "$a" = "$b" ] || { echo "  pixel ($2,$3): $a, desktop $b"; return 1; }
}

check "the game reaches its frame loop past the intro" game_up $W $H "$OUT"
DESK="$OUT/desktop.png"

shot "$OUT/01-title.png"
check "the main menu shows (title)" differs "$OUT/01-title.png" 640 150 "$DESK"

click_at $START
# Until the menu has gone and the game window stands where it opens.
wait_for_change "$OUT/01-title.png" "$OUT/02-game.png" 10 "$(box 640 150)"
wait_for_change "$OUT/01-title.png" "$OUT/02-game.png" 10 "$(box 600 600)"
check "Start closes the main menu" same "$OUT/02-game.png" 640 150 "$DESK"
check "Start shows the game window" differs "$OUT/02-game.png" 600 600 "$DESK"

hold_key Escape 0.2
wait_for_change "$OUT/02-game.png" "$OUT/03-pause.png" 10 "$(box 100 360)"
# The pause panel stands over the game window's left part there.
check "Escape shows the pause menu" differs "$OUT/03-pause.png" 100 360 "$OUT/02-game.png"
check "the game window stays behind it" differs "$OUT/03-pause.png" 600 600 "$DESK"

click_at $PAUSE_QUIT
wait_for_change "$OUT/03-pause.png" "$OUT/04-quit.png" 10 "$(box 800 400)"
# The question's right part, clear of the game window.
check "Quit asks first" differs "$OUT/04-quit.png" 800 400 "$DESK"
check "the game is still running" kill -0 "$GAME_PID"

click_at $YES
wait_for_exit 10
copy_log "$OUT"
check "Yes ends the game with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
check "the log's closing line is the last on standard output" \
  bash -c "tail -n 1 '$OUT/stdout.txt' | grep -qF 'Logging: Closed log: EngineLog.log.'"
check "nothing tries to log after the log is closed" bash -c "! grep -F 'Log was not open' '$OUT/stderr.txt'"
xvfb_stop

report_checks
