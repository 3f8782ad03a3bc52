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
# F2 ended both runs of the demo: nothing may try to log once the log is closed.
for run in "$DEMO" "$DEMO/close-button"; do
  check "F2 leaves no write to a closed log on standard error (${run#$OUT/})" \
    bash -c "! grep -F 'Log was not open' '$run/stderr.txt'"
done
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
# Keys whose codes' low bytes are control characters (the arrows, Escape)
# and F-keys; Escape twice opens and closes the pause menu, F3 twice the
# debug overlay.
for key in Left Right Up Down Escape Escape F3 F3 F5 F12; do hold_key "$key" 0.1; sleep 0.1; done
game_quit
check "quits with status 0 without an audio device (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
copy_log "$OUT"
check "the log names the keys (Left: pressed, Escape: pressed, F12: pressed)" \
  bash -c "grep -qx 'Log: Left: pressed' '$OUT/EngineLog.log' && grep -qx 'Log: Escape: pressed' '$OUT/EngineLog.log' \
    && grep -qx 'Log: F12: pressed' '$OUT/EngineLog.log'"
check "the log holds no control byte but line ends" /usr/bin/python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
bad = sorted({b for b in data if b < 0x20 and b not in (0x0A, 0x0D)})
print("  control bytes:", bad) if bad else None
sys.exit(1 if bad or not data else 0)' "$OUT/EngineLog.log"
check "F2 leaves no write to a closed log on standard error" bash -c "! grep -F 'Log was not open' '$OUT/stderr.txt'"
xvfb_stop

report_checks
