#!/usr/bin/env bash
# Every kind of file the game reads, broken every way: missing, empty,
# truncated, garbage, a folder where the file should be, unreadable, and valid
# but extreme; and FIFOs in place of a picture, the settings file and the progress file. Each case gives a log line naming the file; a broken scene ends
# the game with status 1 and no signal, anything else plays on and quits
# cleanly with F2. One game run per kind of damage breaks a picture, a sound,
# a clip, a shader and the font together; the scene gets runs of its own.
# Usage: broken_files.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-broken-files"
rm -rf "$OUT"; mkdir -p "$OUT"
unset DISPLAY
source "$ROOT/scripts/checks_lib.sh"
source "$ROOT/scripts/xvfb_lib.sh"

SCENE=Assets/PrototypeScene.json
PICTURE=Assets/Button_Start.png
SOUND=Assets/GZClick_Click_01.mp3
CLIP=Assets/Animations/Ghost_Float.json
SHADER=shaders/sprite.frag
FONT=Assets/Fonts/ThaleahFat_TTF.ttf

# A fresh copy of the game (the executable reads the folders beside itself).
fresh_game() { # dir
  rm -rf "$1"; mkdir -p "$1"
  cp "$BUILD/gloomcatcher" "$1/"
  cp -r "$BUILD/Assets" "$BUILD/shaders" "$1/"
}

# Damages one file of the copy in the given way.
damage() { # game-dir file how
  local f="$1/$2"
  case "$3" in
    missing) rm -f "$f" ;;
    empty) : > "$f" ;;
    truncated) head -c "$(( $(stat -c %s "$f") / 2 ))" "$f" > "$f.half"; mv "$f.half" "$f" ;;
    garbage) yes 'garbage {[ 0xff' | head -c 6000 > "$f" ;;
    folder) rm -f "$f"; mkdir -p "$f" ;;
    # A write-only file nobody may read, root included.
    unreadable) rm -f "$f"; ln -s /proc/sys/vm/compact_memory "$f" ;;
    extreme) extreme "$f" "$2" ;;
  esac
}

# Valid but extreme content for each kind.
extreme() { # path name
  case "$2" in
    *.json)
      if [ "$2" = "$SCENE" ]; then
        # Entities nested far deeper than the loader allows.
        /usr/bin/python3 -c "
import sys
n = 5000
sys.stdout.write('{\"Entities\": [' + '{\"ReferenceID\": 1, \"Children\": [' * n + ']}' * n + ']}')" > "$1"
      else
        printf '{"FrameCount": 1e300, "KeyFrames": [{"FrameIndex": -1e300, "Texture": "%s"}], "x": %s1%s}' \
          "$(head -c 5000 /dev/zero | tr '\0' 'A')" "$(head -c 20000 /dev/zero | tr '\0' '[')" \
          "$(head -c 20000 /dev/zero | tr '\0' ']')" > "$1"
      fi ;;
    # A PNG header claiming 60000 x 60000 pixels.
    *.png) printf '\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xea\x60\0\0\xea\x60\x08\x00\0\0\0\0\0\0\0' > "$1" ;;
    # Eight channels of sound, which the engine does not play.
    *.mp3) sox -n -R -r 8000 -c 8 -t wav "$1" synth 0.1 sine 440 2>/dev/null || printf 'RIFF' > "$1" ;;
    # A shader stage of a million lines of comment.
    *.frag) yes '// a very long comment line of a shader stage' | head -n 1000000 > "$1" ;;
    # A font file of 50 MB of zeros.
    *.ttf) head -c 50000000 /dev/zero > "$1" ;;
  esac
}

# The log of the run holds a line that names the file (sounds are named
# without their extension, as the scene names them).
names_file() { # log file
  local name; name=$(basename "$2"); [ "${name%.mp3}" != "$name" ] && name="${name%.mp3}"
  grep -qF "$name" "$1" || { echo "  no line names $2"; return 1; }
}

no_signal() { # status
  [ "$1" -lt 128 ] || { echo "  ended by signal $(( $1 - 128 ))"; return 1; }
}

# Starts the game in GAME, checks that it reaches its frame loop and that F2
# ends it with status 0, and keeps its log as OUT/DIR/EngineLog.log.
play_and_quit() { # label dir intro-seconds
  rm -f "$(log_file)"
  mkdir -p "$OUT/$2"
  game_start "$GAME/gloomcatcher" "$OUT/$2"
  local started=0; skip_intro "$3" && started=1
  check "$1: the game runs its frame loop" test "$started" -eq 1
  if [ "$started" -eq 1 ]; then game_quit; else GAME_STATUS=999; fi
  check "$1: F2 quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
  cp "$(log_file)" "$OUT/$2/EngineLog.log" 2>/dev/null
}

xvfb_start 640 480
for how in missing empty truncated garbage folder unreadable extreme; do
  # Pictures, sounds, clips, shaders, the font: the game plays on.
  GAME="$OUT/game-$how"
  fresh_game "$GAME"
  for file in "$PICTURE" "$SOUND" "$CLIP" "$SHADER" "$FONT"; do damage "$GAME" "$file" "$how"; done
  play_and_quit "$how files" "$how" 120
  for file in "$PICTURE" "$SOUND" "$CLIP" "$SHADER" "$FONT"; do
    check "$how $file: a line names it" names_file "$OUT/$how/EngineLog.log" "$file"
  done
  rm -rf "$GAME"

  # The scene: one error line naming it, status 1, no signal.
  GAME="$OUT/scene-$how"
  fresh_game "$GAME"
  damage "$GAME" "$SCENE" "$how"
  rm -f "$(log_file)"
  mkdir -p "$OUT/scene-$how"
  game_start "$GAME/gloomcatcher" "$OUT/scene-$how"
  skip_intro 60 >/dev/null 2>&1
  if wait_for_exit 60; then
    status=$GAME_STATUS
  else
    status=999; game_quit
  fi
  cp "$(log_file)" "$OUT/scene-$how/EngineLog.log" 2>/dev/null
  check "$how scene: status 1 (status $status)" test "$status" -eq 1
  check "$how scene: no signal" no_signal "$status"
  check "$how scene: one error line names it" \
    test "$(grep -c "Error: Scene file \"$SCENE\"" "$OUT/scene-$how/EngineLog.log")" -eq 1
  rm -rf "$GAME"
done

# FIFOs where a picture, the settings file and the progress file should be:
# a plain open of any would wait for a writer for ever. The game starts, one
# line names each, and F2 ends it.
GAME="$OUT/game-fifo"
fresh_game "$GAME"
rm -f "$GAME/$PICTURE"; mkfifo "$GAME/$PICTURE"
SETTINGS="$XDG_CONFIG_HOME/Quillmere/Gloomcatcher/settings.json"
mkdir -p "$(dirname "$SETTINGS")"; rm -rf "$SETTINGS"; mkfifo "$SETTINGS"
PROGRESS="$XDG_DATA_HOME/Quillmere/Gloomcatcher/progress.json"
mkdir -p "$(dirname "$PROGRESS")"; rm -rf "$PROGRESS"; mkfifo "$PROGRESS"
play_and_quit "FIFO files" fifo 60
check "FIFO picture: one line names it" \
  test "$(grep -c "Button_Start.png.*FIFO" "$OUT/fifo/EngineLog.log")" -eq 1
check "FIFO settings: one line names it" \
  test "$(grep -c "settings.json.*FIFO" "$OUT/fifo/EngineLog.log")" -eq 1
check "FIFO settings: still a FIFO" test -p "$SETTINGS"
check "FIFO progress: one line names it" \
  test "$(grep -c "progress.json.*FIFO" "$OUT/fifo/EngineLog.log")" -eq 1
check "FIFO progress: still a FIFO" test -p "$PROGRESS"
rm -rf "$GAME" "$SETTINGS" "$PROGRESS"

xvfb_stop
report_checks
