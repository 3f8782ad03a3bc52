#!/usr/bin/env bash
# The sound choice is remembered across runs: Sound Off in the options
# dialog writes settings.json under XDG_CONFIG_HOME, and the next run starts
# with the sound off; a broken settings file gives the defaults with one
# warning and the game plays on.
# Usage: settings.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-settings"
rm -rf "$OUT"; mkdir -p "$OUT"
source "$ROOT/scripts/xvfb_lib.sh"
source "$ROOT/scripts/checks_lib.sh"

W=1280 H=720
export GLOOM_CONFIG_HOME="$(mktemp -d)"
SETTINGS="$GLOOM_CONFIG_HOME/Quillmere/Gloomcatcher/settings.json"
# At 720 lines the main menu's Options button and the options dialog's Sound
# Off button (tools/scene/menus.py, 2 pixels a texel, centred).
OPTIONS=(640 392) SOUND_OFF=(744 300)

run_once() { # name: starts the game, leaves it at its main menu
  game_up $W $H "$OUT/$1"
}
written_off() { grep -q '"soundOn": false' "$SETTINGS" 2>/dev/null; }
finish_run() { # name
  game_quit
  copy_log "$OUT/$1"
  xvfb_stop
}

check "the first run reaches its frame loop" run_once first
check "it found no settings and said so" grep -qF "No settings file at $SETTINGS" "$(log_file)"
shot "$OUT/first/menu.png"
click_at "${OPTIONS[@]}"
# Until the options dialog shows its Sound Off button.
wait_for_change "$OUT/first/menu.png" "$OUT/first/options.png" 10 "96x40+$((SOUND_OFF[0] - 48))+$((SOUND_OFF[1] - 20))"
click_at "${SOUND_OFF[@]}"
wait_until 10 written_off
finish_run first
check "Sound Off was written to settings.json" grep -q '"soundOn": false' "$SETTINGS"

check "the second run reaches its frame loop" run_once second
check "and starts with the sound off" grep -qF "Sound off as the settings say." "$(log_file)"
finish_run second

printf 'not json' > "$SETTINGS"
check "a run with a broken settings file reaches its frame loop" run_once broken
check "with one warning naming the file" test "$(grep -c "^Warning: The settings file $SETTINGS" "$(log_file)")" -eq 1
check "and the sound on" grep -qF "Sound on as the settings say." "$(log_file)"
finish_run broken
check "the game quit with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
rm -rf "$GLOOM_CONFIG_HOME"
report_checks
