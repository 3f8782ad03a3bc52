# Shared helpers for the demo and the end-to-end tests: a private Xvfb, the
# game as a child process, xdotool input and pixel-exact screenshots.
# Each run gets its own XDG_DATA_HOME so the log it reads is its own, and its
# own XDG_CONFIG_HOME (GLOOM_CONFIG_HOME names a kept one).
# The end-to-end runs wait for what they mean (a log line, a window, a still
# or changed screen region) with a time limit, not for a fixed time; short
# sleeps stay inside input gestures (between key down and key up) and where a
# run waits on purpose to see that something does not happen.

XVFB_LIB_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

xvfb_start() { # width height
  x_server_start 90 140 Xvfb DISPLAY_NAME -screen 0 "${1}x${2}x24" -noreset -nolisten tcp
}

# Starts an X server on the first free display number from FIRST to LAST
# (DISPLAY_NAME in the command becomes it), waits until it answers, and gives
# the run its own data and settings folders.
x_server_start() { # first last command...
  local first="$1" last="$2"
  shift 2
  for n in $(seq "$first" "$last"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      "${@/#DISPLAY_NAME/:$n}" >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
      trap xvfb_stop EXIT
      export XDG_DATA_HOME="$(mktemp -d)"
      # Settings of their own too: a run must not change the player's.
      export XDG_CONFIG_HOME="${GLOOM_CONFIG_HOME:-$(mktemp -d)}"
      return 0
    fi
  done
  echo "no free display number" >&2
  return 1
}

xvfb_stop() {
  [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}

set_wallpaper() { # png
  # ImageMagick sets the root window's background picture and exits.
  timeout 20 display -window root "$1" >/dev/null 2>&1 || true
}

log_file() { echo "$XDG_DATA_HOME/Quillmere/Gloomcatcher/EngineLog.log"; }

game_start() { # binary outdir
  "$1" >"$2/stdout.txt" 2>"$2/stderr.txt" &
  GAME_PID=$!
}

wait_for_log() { # text seconds
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do
    grep -qF "$1" "$(log_file)" 2>/dev/null && return 0
    kill -0 "$GAME_PID" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

shot() { # file
  xwd -root -silent | /usr/bin/convert xwd:- png24:"$1"
}

pixel() { # file x y -> "r,g,b"
  /usr/bin/convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

hold_key() { # key [seconds]
  xdotool keydown "$1"; sleep "${2:-0.15}"; xdotool keyup "$1"
}

click_at() { # x y
  xdotool mousemove "$1" "$2"; sleep 0.15
  xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.1
}

wait_for_exit() { # seconds: until the game ends; its exit status in GAME_STATUS (124: it did not)
  local deadline=$((SECONDS + $1))
  GAME_STATUS=124
  while [ $SECONDS -lt $deadline ]; do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait "$GAME_PID"; GAME_STATUS=$?; GAME_PID=""
      return 0
    fi
    sleep 0.05
  done
  return 1
}

game_quit() { # sends F2 and waits for the exit status in GAME_STATUS
  hold_key F2 0.2
  wait_for_exit 10 || kill "$GAME_PID" 2>/dev/null || true
}

copy_log() { # outdir
  cp "$(log_file)" "$1/EngineLog.log" 2>/dev/null || true
}

drag_from_to() { # x0 y0 x1 y1: press, move there in steps, release
  xdotool mousemove "$1" "$2"; sleep 0.2
  xdotool mousedown 1; sleep 0.2
  local i
  for i in 1 2 3 4; do
    xdotool mousemove $(( $1 + ($3 - $1) * i / 4 )) $(( $2 + ($4 - $2) * i / 4 )); sleep 0.1
  done
  sleep 0.2; xdotool mouseup 1; sleep 0.1
}

skip_intro_until_running() { # seconds: as skip_intro
  skip_intro "$@"
}

stage_closeable_menu() { # build_dir stage_dir: a copy of the game whose main menu has a close button
  cp "$1/gloomcatcher" "$2/"
  cp -r "$1/Assets" "$1/shaders" "$2/"
  /usr/bin/python3 - "$2/Assets/PrototypeScene.json" <<'PY'
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
def walk(entities):
    for e in entities:
        for c in e.get("Components", []):
            if c.get("componentName") == "WindowComponent" and c.get("windowName") == "MainMenuWindow":
                c["isCloseable"] = True
        walk(e.get("Children", []))
walk(scene["Entities"])
json.dump(scene, open(path, "w"), indent=1)
PY
}

skip_intro() { # [seconds] holds Space until the main loop writes its first "FPS: " line
  # A key held before the game's window has focus never reaches it, so wait
  # for the window and press again every few seconds until the loop runs.
  local deadline=$((SECONDS + ${1:-60}))
  wait_for_window 10
  while [ $SECONDS -lt $deadline ]; do
    xdotool keydown space
    if wait_for_log "FPS: " 5; then xdotool keyup space; return 0; fi
    xdotool keyup space
    kill -0 "$GAME_PID" 2>/dev/null || return 1
  done
  return 1
}

wait_until() { # seconds command...: until the command succeeds
  local limit="$1" deadline=$((SECONDS + $1)); shift
  while [ $SECONDS -lt $deadline ]; do "$@" && return 0; sleep 0.1; done
  echo "  waited $limit s for: $*"
  return 1
}

wait_for_window() { # seconds: until the game's window is viewable
  local deadline=$((SECONDS + ${1:-30}))
  while [ $SECONDS -lt $deadline ]; do
    xwininfo -name Gloomcatcher 2>/dev/null | grep -q IsViewable && return 0
    kill -0 "$GAME_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

wait_for_log_count() { # text count seconds: until the log holds COUNT lines with TEXT
  local deadline=$((SECONDS + $3))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(grep -cF "$1" "$(log_file)" 2>/dev/null)" -ge "$2" ] && return 0
    kill -0 "$GAME_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  echo "  waited $3 s for $2 lines with '$1'"
  return 1
}

log_count() { # text: how many lines of the log hold it now
  grep -cF "$1" "$(log_file)" 2>/dev/null || true
}

pixels_differing() { # a b [region]: how many pixels differ (in the region)
  if [ -n "${3:-}" ]; then
    /usr/bin/compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1 | cut -d' ' -f1
  else
    /usr/bin/compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
  fi
}

# The screen (or REGION, an ImageMagick geometry) has stopped changing: two
# shots a frame or more apart are the same there. The last shot is left in
# FILE. A frame is at most 1/30 s at the display's pace; 0.15 s apart leaves
# room for a slow frame under load.
wait_until_still() { # file seconds [region]
  local deadline=$((SECONDS + $2)) previous="$1.previous.png" n
  shot "$previous"
  while [ $SECONDS -lt $deadline ]; do
    sleep 0.15
    shot "$1"
    n=$(pixels_differing "$previous" "$1" "${3:-}")
    if [ "${n%.*}" = 0 ]; then rm -f "$previous"; return 0; fi
    mv "$1" "$previous"
  done
  mv "$previous" "$1"
  echo "  the screen${3:+ region $3} was still changing after $2 s"
  return 1
}

# The screen has changed in REGION from BEFORE (a shot), then stopped
# changing there: what an action shows, once it has finished showing it.
wait_for_change() { # before file seconds region
  local deadline=$((SECONDS + $3)) n
  while [ $SECONDS -lt $deadline ]; do
    shot "$2"
    n=$(pixels_differing "$1" "$2" "$4")
    if [ "${n%.*}" != 0 ]; then
      wait_until_still "$2" $((deadline - SECONDS > 2 ? deadline - SECONDS : 2)) "$4"
      return
    fi
    sleep 0.1
  done
  echo "  region $4 did not change in $3 s"
  return 1
}

# Takes shots into FILE until COMMAND (which looks at FILE) succeeds.
wait_for_shot() { # file seconds command...
  local file="$1" deadline=$((SECONDS + $2))
  shift 2
  while [ $SECONDS -lt $deadline ]; do
    shot "$file"
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "  waited for: $*"
  return 1
}

region_same() { # a b region
  [ "$(pixels_differing "$1" "$2" "$3")" = 0 ]
}

# REGION of the screen shows what it shows in REFERENCE (a shot), pixel for
# pixel: a window gone, or back at its place.
wait_for_same() { # reference file seconds region
  wait_for_shot "$2" "$3" region_same "$1" "$2" "$4"
}

# The start every run shares: a private X server of W x H showing our
# wallpaper (GAME_WALLPAPER=none keeps the server's own background), the game
# (BINARY, by default the build's) writing its output to OUTDIR, the intro
# skipped until the frame loop runs, the pointer parked in a corner and the
# main menu drawn and still. OUTDIR/desktop.png is the desktop before the game.
# Status 1 when the loop does not start.
game_up() { # W H outdir [binary] [seconds]
  xvfb_start "$1" "$2"
  [ "${GAME_WALLPAPER:-}" = none ] || set_wallpaper "${GAME_WALLPAPER:-$XVFB_LIB_ROOT/tools/demo/wallpaper.png}"
  mkdir -p "$3"
  # The bare desktop, for checks that tell the game's windows from it.
  shot "$3/desktop.png"
  game_start "${4:-$BUILD/gloomcatcher}" "$3"
  skip_intro "${5:-90}" || return 1
  # The pointer off the menu, so no button shows its hover tint.
  xdotool mousemove 5 5
  wait_until_still "$3/.menu-up.png" 15
  rm -f "$3/.menu-up.png"
}
