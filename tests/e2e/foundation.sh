#!/usr/bin/env bash
# The shipped game end to end: the demo run over our wallpaper, the log's
# start-up lines, F2's clean exit, and the two "cannot run normally" cases.
# Usage: foundation.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-foundation"
rm -rf "$OUT"; mkdir -p "$OUT"
unset DISPLAY
source "$ROOT/scripts/checks_lib.sh"

# 1. The demo: Xvfb with our wallpaper, the game, F2.
DEMO="$OUT/demo"
bash "$ROOT/scripts/demo.sh" "$BUILD/gloomcatcher" "$DEMO" > "$OUT/demo.txt" 2>&1
check "demo exits 0" grep -q "exit status: 0" "$OUT/demo.txt"
for line in "GLFW Init" "GLEW Init" "Version: " "FPS: "; do
  check "log holds '$line'" grep -qF "$line" "$DEMO/EngineLog.log"
done
check "closing line is the last line on standard output" \
  bash -c "tail -n 1 '$DEMO/stdout.txt' | grep -qF \$'\\e[32mLogging: Closed log: EngineLog.log.\\e[0m'"
# Where no game window covers it, the screenshot is the wallpaper itself.
same_pixel() { # x y
  local a b
  a=$(/usr/bin/convert "$DEMO/01-main-menu.png" -format "%[pixel:p{$1,$2}]" info:)
  b=$(/usr/bin/convert "$ROOT/tools/demo/wallpaper.png" -format "%[pixel:p{$1,$2}]" info:)
  [ "$a" = "$b" ] || { echo "  pixel ($1,$2): screenshot $a, wallpaper $b"; return 1; }
}
for xy in "5 5" "72 72" "1900 20" "960 1070" "40 1000"; do
  check "background pixel $xy matches the wallpaper" same_pixel $xy
done

# 2. No X display: one clear error line, a non-zero exit, no crash.
XDG_DATA_HOME="$(mktemp -d)" "$BUILD/gloomcatcher" > "$OUT/nodisplay.out" 2> "$OUT/nodisplay.err"
status=$?
check "no display exits non-zero without a signal (status $status)" test "$status" -ne 0 -a "$status" -lt 128
check "no display prints exactly one error line" test "$(grep -c 'Error: ' "$OUT/nodisplay.err")" -eq 1

# 3. No audio device: the game still runs and quits cleanly.
source "$ROOT/scripts/xvfb_lib.sh"
xvfb_start 640 480
ALSOFT_DRIVERS=no-such-driver game_start "$BUILD/gloomcatcher" "$OUT"
check "runs without an audio device" skip_intro 90
game_quit
check "quits with status 0 without an audio device (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
xvfb_stop

report_checks
