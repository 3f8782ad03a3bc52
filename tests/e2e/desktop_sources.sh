#!/usr/bin/env bash
# Where the background comes from, end to end: over a black root window (what
# a compositor's X server gives) with no session bus the game draws its own
# desktop; with the mock screenshot portal on a private bus it shows the
# portal's picture instead; and with "desktop": "drawn" in settings.json it
# draws its own even where the root could be read.
# Usage: desktop_sources.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-desktop-sources"
rm -rf "$OUT"; mkdir -p "$OUT"
unset DISPLAY WAYLAND_DISPLAY GAMESCOPE_WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export XDG_SESSION_TYPE=x11
# No user bus socket to fall back on.
export XDG_RUNTIME_DIR="$(mktemp -d)"
source "$ROOT/scripts/xvfb_lib.sh"
source "$ROOT/scripts/checks_lib.sh"

W=640 H=480
BUS_PID="" MOCK_PID=""
stop_bus() {
  [ -n "$MOCK_PID" ] && kill "$MOCK_PID" 2>/dev/null && wait "$MOCK_PID" 2>/dev/null
  [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null
  MOCK_PID="" BUS_PID=""
}
cleanup() { stop_bus; xvfb_stop; rm -rf "$XDG_RUNTIME_DIR"; }
trap cleanup EXIT

run_game() { # name: starts the game on a fresh Xvfb and leaves it at its main menu
  xvfb_start $W $H
  trap cleanup EXIT
  mkdir -p "$OUT/$1"
  [ -n "${ROOT_COLOUR:-}" ] && xsetroot -solid "$ROOT_COLOUR"
  game_start "$BUILD/gloomcatcher" "$OUT/$1"
  skip_intro 90
}
finish() { # name
  xdotool mousemove 5 5
  wait_until_still "$OUT/$1/screen.png" 15
  game_quit
  copy_log "$OUT/$1"
  xvfb_stop
}
logged() { grep -qF "$1" "$(log_file)"; }
# The drawn desktop's taskbar at 480 lines (one pixel a texel): its lit top
# edge, navy body and ink bottom line, along the middle of the screen.
taskbar_rows() { # screen.png
  local png="$1" ok=0
  [ "$(pixel "$png" 320 464)" = "150,176,226" ] || { echo "  top edge $(pixel "$png" 320 464)"; ok=1; }
  [ "$(pixel "$png" 320 472)" = "24,32,62" ] || { echo "  body $(pixel "$png" 320 472)"; ok=1; }
  [ "$(pixel "$png" 320 479)" = "4,6,14" ] || { echo "  bottom line $(pixel "$png" 320 479)"; ok=1; }
  return $ok
}

ROOT_COLOUR=black
check "over a black root without a session bus the game runs" run_game black
check "it says the root is black" logged "Log: the X11 root window is black"
check "and that there is no portal" logged "Log: the screenshot portal gave no picture: there is no session bus"
check "and draws its own desktop" logged "Desktop picture from the drawn desktop"
finish black
check "the drawn taskbar runs along the bottom" taskbar_rows "$OUT/black/screen.png"
check "the wallpaper is not black" test "$(pixel "$OUT/black/screen.png" 600 20)" != "0,0,0"

# The mock portal answers with its picture of the whole screen.
read -r BUS_ADDRESS BUS_PID < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile | paste -sd' ')
mkdir -p "$OUT/portal-files"
DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS" /usr/bin/python3 "$ROOT/tests/display/mock_portal.py" picture \
  "$OUT/portal-files" $W $H &
MOCK_PID=$!
for _ in $(seq 300); do [ -e "$OUT/portal-files/ready" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS"
check "over a black root with the portal the game runs" run_game portal
check "it shows the portal's picture" logged "Desktop picture from the screenshot portal"
finish portal
# mock_portal.py's pixel (x, y) is ((7x) & 255, (5y) & 255, (3(x + y)) & 255).
check "the top-right corner is the portal's pixel" test "$(pixel "$OUT/portal/screen.png" 600 20)" = "104,100,68"
check "so is the bottom-left" test "$(pixel "$OUT/portal/screen.png" 10 470)" = "70,46,160"
check "the portal's file is gone" test -z "$(find "$OUT/portal-files" -name '*.png')"
stop_bus
unset DBUS_SESSION_BUS_ADDRESS

# Chosen in the settings, the drawn desktop even over a readable root.
export GLOOM_CONFIG_HOME="$(mktemp -d)"
mkdir -p "$GLOOM_CONFIG_HOME/Quillmere/Gloomcatcher"
echo '{"desktop": "drawn"}' > "$GLOOM_CONFIG_HOME/Quillmere/Gloomcatcher/settings.json"
ROOT_COLOUR="#336699"
check "with the drawn desktop chosen the game runs" run_game chosen
check "it draws its own desktop" logged "Desktop picture from the drawn desktop"
check "without trying the root or the portal" bash -c "! grep -E 'X11 root|portal|^(Warning|Error): ' '$(log_file)'"
finish chosen
check "the drawn taskbar runs along the bottom" taskbar_rows "$OUT/chosen/screen.png"
check "the root's colour is nowhere in the corner" test "$(pixel "$OUT/chosen/screen.png" 600 20)" != "51,102,153"
rm -rf "$GLOOM_CONFIG_HOME"
report_checks
