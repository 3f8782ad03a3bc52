# Shared helpers for the demo and the end-to-end tests: a private Xvfb, the
# game as a child process, xdotool input and pixel-exact screenshots.
# Each run gets its own XDG_DATA_HOME so the log it reads is its own, and its
# own XDG_CONFIG_HOME (GLOOM_CONFIG_HOME names a kept one).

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

game_quit() { # sends F2 and waits for the exit status in GAME_STATUS
  hold_key F2 0.2
  GAME_STATUS=124
  for _ in $(seq 100); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait "$GAME_PID"; GAME_STATUS=$?; GAME_PID=""
      return 0
    fi
    sleep 0.1
  done
  kill "$GAME_PID" 2>/dev/null || true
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
  for _ in $(seq 50); do
    xwininfo -name Gloomcatcher 2>/dev/null | grep -q IsViewable && break
    sleep 0.2
  done
  while [ $SECONDS -lt $deadline ]; do
    xdotool keydown space
    if wait_for_log "FPS: " 5; then xdotool keyup space; return 0; fi
    xdotool keyup space
    kill -0 "$GAME_PID" 2>/dev/null || return 1
  done
  return 1
}
