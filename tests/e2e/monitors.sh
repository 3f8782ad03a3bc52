#!/usr/bin/env bash
# The monitor the game fills, on a real X server with two monitors side by
# side (Xorg's dummy driver: Xvfb shows GLFW only one): the one the pointer is
# on at start, or the one named in settings.json; an unknown name is said once
# and ignored. The window stands on that monitor and its background is that
# monitor's part of the desktop.
# Usage: monitors.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-monitors"
rm -rf "$OUT"; mkdir -p "$OUT"
unset DISPLAY
source "$ROOT/scripts/checks_lib.sh"
source "$ROOT/scripts/xvfb_lib.sh"

# DUMMY0 1280 x 720 at (0, 0), DUMMY1 1024 x 768 right of it.
cat > "$OUT/xorg.conf" <<'CONF'
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
    Option "Monitor-DUMMY0" "m0"
    Option "Monitor-DUMMY1" "m1"
EndSection
Section "Monitor"
    Identifier "m0"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Monitor"
    Identifier "m1"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "s0"
    Device "dummy"
    Monitor "m0"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 2304 768
    EndSubSection
EndSection
Section "ServerFlags"
    Option "AutoAddDevices" "false"
EndSection
CONF

xorg_start() {
  x_server_start 150 190 Xorg DISPLAY_NAME -config "$OUT/xorg.conf" -noreset -nolisten tcp -logfile "$OUT/Xorg.log"
}
if ! command -v Xorg >/dev/null || [ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]; then
  echo "FAIL - Xorg with the dummy driver (xserver-xorg-video-dummy) is not installed"; exit 1
fi
check "Xorg starts" xorg_start
xrandr --addmode DUMMY1 1024x768
xrandr --output DUMMY0 --mode 1280x720 --pos 0x0 --output DUMMY1 --mode 1024x768 --pos 1280x0
check "X has two monitors" bash -c "xrandr --listmonitors | grep -q '^Monitors: 2'"
# A desktop red on the left monitor and blue on the right one.
/usr/bin/convert -size 1280x768 xc:'#c03020' -size 1024x768 xc:'#2040c0' +append "png24:$OUT/desktop.png"
set_wallpaper "$OUT/desktop.png"

SETTINGS="$XDG_CONFIG_HOME/Quillmere/Gloomcatcher/settings.json"
mkdir -p "$(dirname "$SETTINGS")"

# run NAME POINTER_X POINTER_Y SETTINGS_JSON: the game started with the
# pointer there, run until its loop runs, its window's place read, quit.
run() {
  local name="$1"
  mkdir -p "$OUT/$name"
  echo "$4" > "$SETTINGS"
  rm -f "$(log_file)"
  xdotool mousemove "$2" "$3"
  # Until the server has the pointer there: the game asks where it is.
  wait_until 5 bash -c "xdotool getmouselocation | grep -q '^x:$2 y:$3 '"
  game_start "$BUILD/gloomcatcher" "$OUT/$name"
  skip_intro_until_running 60 || echo "  $name: the loop did not start"
  xdotool mousemove "$2" "$3"
  wait_until_still "$OUT/$name/shot.png" 15
  xwininfo -name Gloomcatcher > "$OUT/$name/window.txt" 2>&1
  game_quit
  copy_log "$OUT/$name"
}
placed() { # name x y w h: the game window's place and size
  local f="$OUT/$1/window.txt"
  grep -q "Absolute upper-left X:  *$2\$" "$f" && grep -q "Absolute upper-left Y:  *$3\$" "$f" &&
    grep -q "Width: $4\$" "$f" && grep -q "Height: $5\$" "$f" || { cat "$f"; return 1; }
}
logged() { # name text
  grep -qF "$2" "$OUT/$1/EngineLog.log"
}
# The screenshot's pixel far from every game window, in the game's captured
# background: the colour of that monitor's part of the desktop.
background_is() { # name x y "r,g,b"
  local got; got=$(pixel "$OUT/$1/shot.png" "$2" "$3")
  [ "$got" = "$4" ] || { echo "  $1 at $2,$3: $got, not $4"; return 1; }
}

run pointer-right 1700 400 '{}'
check "pointer on the right monitor: the game fills it" placed pointer-right 1280 0 1024 768
check "  and says which" logged pointer-right 'Monitor: "DUMMY1", work area 1024 x 768 at 1280, 0'
check "  its background is that monitor's desktop" background_is pointer-right 1290 8 "32,64,192"

run pointer-left 300 300 '{}'
check "pointer on the left monitor: the game fills it" placed pointer-left 0 0 1280 720
check "  its background is that monitor's desktop" background_is pointer-left 8 8 "192,48,32"

run named 1700 400 '{"monitor": "DUMMY0"}'
check "\"monitor\": \"DUMMY0\" wins over the pointer" placed named 0 0 1280 720
check "  with no warning" bash -c "! grep -E '^(Warning|Error): ' '$OUT/named/EngineLog.log'"

run unknown 1700 400 '{"monitor": "VGA-9"}'
check "an unknown name: the pointer's monitor" placed unknown 1280 0 1024 768
check "  said once" test "$(grep -c '"monitor" names "VGA-9", which no monitor has' "$OUT/unknown/EngineLog.log")" -eq 1

report_checks
