#!/usr/bin/env bash
# The shipped game under a private Xvfb for a long time with random input:
# the game's keys (walk, F, R, E, I, C, 1-3, Escape, H, G), clicks on its
# buttons and windows, drags over title bars and from the inventory to the EMP
# window, end screens and their Restart. Every 10 s it samples resident memory
# (/proc/PID/status) and the frame rate (the log's "FPS: " lines) and prints a
# row. Fails on a crash (any exit, a signal), a hang (no new "FPS: " line for
# 10 s) or resident memory at the end more than 5 % over the sample taken
# after the first minute. Not part of the test command.
#   bash scripts/soak.sh [minutes, default 30]
# Output (table, log, screenshots at the end) in soak-output/, with the
# process's memory map at the baseline and at the end (smaps.base, smaps.end)
# and where it grew: the malloc heap, other anonymous mappings (large
# allocations, the GL driver's), or pages of files.
#   GLOOM_SOAK_ATTACH="heaptrack -o /tmp/soak-heap -p" runs that command with
#   the game's process id appended once the baseline is taken: heaptrack then
#   records only what is allocated after the baseline. At the end the game is
#   then killed instead of quit with F2, so what the record still holds
#   ("heaptrack_print --print-leaks 1 -f /tmp/soak-heap.zst") is the growth.
#
# The input cannot quit the game: F2, F1, Space and Enter are not among the
# keys, no random click lands on a Quit button (the tour opens the quit
# question once and answers No) or on the question's Yes, and no drag starts
# on a menu window (a press on a window drags it), so the Quit buttons stay
# where the scene puts them. Any exit before the end is a fault.
set -uo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
minutes="${1:-30}"
BUILD="${GLOOM_SOAK_BUILD:-$ROOT/build}"
OUT="$ROOT/soak-output"
W=1280 H=720

if [ ! -x "$BUILD/gloomcatcher" ]; then
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 2
fi
cmake --build "$BUILD" -j"$(nproc)" --target gloomcatcher >/dev/null || { echo "soak: build failed" >&2; exit 2; }

rm -rf "$OUT"; mkdir -p "$OUT"
source "$ROOT/scripts/xvfb_lib.sh"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
xvfb_start $W $H || exit 2
set_wallpaper "$ROOT/tools/demo/wallpaper.png" 2>/dev/null || true

# Targets from the scene: windows (for clicks and title-bar drags) and the
# buttons of the menus and tool windows.
mapfile -t TARGETS < <(/usr/bin/python3 "$ROOT/scripts/soak_targets.py" "$BUILD/Assets/PrototypeScene.json" $W $H)
WINDOWS=() BUTTONS=() MENUS=() NO_CLICK=()
for t in "${TARGETS[@]}"; do
  read -r kind name a b c d <<<"$t"
  case "$kind:$name" in
    window:*MenuWindow|window:*ScreenWindow) MENUS+=("$a $((b - 24)) $c $d"); WINDOWS+=("$a $b $c $d") ;;
    window:*) WINDOWS+=("$a $b $c $d") ;;
    button:QuitButton|button:YesButton) NO_CLICK+=("$((a - c - 4)) $((b - d - 4)) $((a + c + 4)) $((b + d + 4))") ;;
    button:*) BUTTONS+=("$a $b") ;;
  esac
done
read -r _ _ RESTART_X RESTART_Y _ < <(printf '%s\n' "${TARGETS[@]}" | awk '$1 == "button" && $2 == "RestartButton" { print $0; exit }')
read -r _ _ INV_X0 INV_Y0 INV_X1 INV_Y1 < <(printf '%s\n' "${TARGETS[@]}" | awk '$2 == "InventoryWindow"')
read -r _ _ EMP_X0 EMP_Y0 EMP_X1 EMP_Y1 < <(printf '%s\n' "${TARGETS[@]}" | awk '$2 == "EMPWindow"')
[ ${#BUTTONS[@]} -gt 0 ] && [ ${#NO_CLICK[@]} -gt 0 ] && [ -n "${RESTART_X:-}" ] || { echo "soak: no targets from the scene" >&2; exit 2; }

inside() { # x y "x0 y0 x1 y1"...
  local x=$1 y=$2 r x0 y0 x1 y1; shift 2
  for r in "$@"; do
    read -r x0 y0 x1 y1 <<<"$r"
    [ "$x" -ge "$x0" ] && [ "$x" -le "$x1" ] && [ "$y" -ge "$y0" ] && [ "$y" -le "$y1" ] && return 0
  done
  return 1
}
rnd() { echo $(( $1 + RANDOM % ($2 - $1 + 1) )); }
click() { # x y: never on a Quit button or the question's Yes
  inside "$1" "$2" "${NO_CLICK[@]}" && return 0
  xdotool mousemove "$1" "$2" mousedown 1; sleep 0.05; xdotool mouseup 1
}
drag() { # x0 y0 x1 y1: never from a menu, so the menus stay where they are
  inside "$1" "$2" "${MENUS[@]}" && return 0
  xdotool mousemove "$1" "$2" mousedown 1; sleep 0.05
  local i
  for i in 1 2 3 4; do
    xdotool mousemove $(( $1 + ($3 - $1) * i / 4 )) $(( $2 + ($4 - $2) * i / 4 )); sleep 0.03
  done
  xdotool mouseup 1
}
# Not Space or Enter: they press the highlighted menu button, which the arrow
# keys move (the quit question's Yes among them).
KEYS=(Left Right Up Down w a s d f r e i c 1 2 3 Escape h g)
random_action() {
  local roll=$((RANDOM % 100)) r x0 y0 x1 y1
  if [ $roll -lt 40 ]; then                      # a key: walking keys held longer
    local key=${KEYS[RANDOM % ${#KEYS[@]}]}
    case $key in
      Left|Right|Up|Down|w|a|s|d) hold_key "$key" "0.$(rnd 1 9)" ;;
      *) hold_key "$key" 0.08 ;;
    esac
  elif [ $roll -lt 65 ]; then                    # a button of a menu or tool window
    read -r x0 y0 <<<"${BUTTONS[RANDOM % ${#BUTTONS[@]}]}"
    click "$x0" "$y0"
  elif [ $roll -lt 78 ]; then                    # anywhere inside a window
    read -r x0 y0 x1 y1 <<<"${WINDOWS[RANDOM % ${#WINDOWS[@]}]}"
    click "$(rnd "$x0" "$x1")" "$(rnd "$y0" "$y1")"
  elif [ $roll -lt 88 ]; then                    # a title bar dragged somewhere
    read -r x0 y0 x1 y1 <<<"${WINDOWS[RANDOM % ${#WINDOWS[@]}]}"
    drag "$(rnd "$x0" "$x1")" $((y0 - 6)) "$(rnd 40 $((W - 40)))" "$(rnd 30 $((H - 30)))"
  elif [ $roll -lt 94 ]; then                    # a battery from the inventory to the EMP window
    drag "$(rnd "$INV_X0" "$INV_X1")" "$(rnd "$INV_Y0" "$INV_Y1")" \
         "$(rnd "$EMP_X0" "$EMP_X1")" "$(rnd "$EMP_Y0" "$EMP_Y1")"
  else                                           # an end screen and its Restart
    hold_key "$([ $((RANDOM % 2)) -eq 0 ] && echo h || echo g)" 0.08
    sleep 0.3
    click "$RESTART_X" "$RESTART_Y"
  fi
  sleep "0.0$(rnd 2 9)"
}

button_at() { # entity name [n-th]: "x y" of a button from the scene
  printf '%s\n' "${TARGETS[@]}" | awk -v n="$1" -v k="${2:-1}" '$1 == "button" && $2 == n && ++seen == k { print $3, $4; exit }'
}
# The first minute is the warm-up the memory check starts after: everything
# the game loads or builds on first use (each module, the tool windows, every
# menu page, both end screens, the zap, the shaders' first draws) once, then
# random input until the minute is up.
tour() {
  local b
  click $(button_at StartButton); sleep 1
  for b in 2 3; do hold_key $b 0.08; sleep 1; done
  hold_key r 0.08; hold_key f 0.08; sleep 0.5
  hold_key r 0.08; click $(button_at EMPZapButton); sleep 0.5
  hold_key Right 1; hold_key Left 1
  drag "$(rnd "$INV_X0" "$INV_X1")" "$(( (INV_Y0 + INV_Y1) / 2 ))" "$(( (EMP_X0 + EMP_X1) / 2 ))" "$(( (EMP_Y0 + EMP_Y1) / 2 ))"
  hold_key Escape 0.08; sleep 0.5
  click $(button_at OptionsButton 2); sleep 0.5
  click $(button_at SoundOffButton); sleep 0.3; click $(button_at SoundOnButton); sleep 0.3
  hold_key Escape 0.08; sleep 0.5
  # The quit question from the pause menu, answered No.
  click_at $(button_at QuitButton 2); sleep 0.5; click $(button_at NoButton); sleep 0.5
  click $(button_at CreditsButton 2); sleep 0.5; click $(button_at NextButton); sleep 0.5; hold_key Escape 0.08; sleep 0.5
  click $(button_at HowToPlayButton); sleep 0.5; hold_key Escape 0.08; sleep 0.5
  click $(button_at MainMenuButton); sleep 0.5; click $(button_at StartButton); sleep 1
  hold_key h 0.08; sleep 1; click "$RESTART_X" "$RESTART_Y"; sleep 1
  hold_key g 0.08; sleep 1; click "$RESTART_X" "$RESTART_Y"; sleep 1
  drag $(( (EMP_X0 + EMP_X1) / 2 )) $((EMP_Y0 - 6)) 300 200
}

game_start "$BUILD/gloomcatcher" "$OUT"
skip_intro 90 || { echo "soak: the game did not reach its frame loop" >&2; copy_log "$OUT"; exit 1; }
LOG=$(log_file)
tour

# Sampling state: the log is read from the last offset only.
offset=0 fps_lines=0 last_fps_change=$SECONDS
fps_window=() all_fps=() rows=0 base_rss="" failure=""
start=$SECONDS end=$((SECONDS + minutes * 60)) next_sample=$((SECONDS + 10))
read_new_fps() {
  local size new
  size=$(stat -c %s "$LOG" 2>/dev/null || echo 0)
  [ "$size" -gt "$offset" ] || return 0
  mapfile -t new < <(tail -c +$((offset + 1)) "$LOG" | head -c $((size - offset)) | sed -n 's/^Log: FPS: \([0-9.]*\)$/\1/p')
  offset=$size
  if [ ${#new[@]} -gt 0 ]; then
    fps_lines=$((fps_lines + ${#new[@]})); last_fps_change=$SECONDS
    fps_window+=("${new[@]}"); all_fps+=("${new[@]}")
  fi
}
# Resident KiB of the memory map by kind: heap, other anonymous, files.
map_kinds() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { kind = $6 == "[heap]" ? "heap" : ($6 == "" ? "anon" : ($6 ~ /^\// ? "file" : "other")) }
       /^Rss:/ { rss[kind] += $2 }
       END { printf "heap %d anon %d file %d other %d\n", rss["heap"], rss["anon"], rss["file"], rss["other"] }' "$1"
}
rss_of() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }
# Of that, memory of the process's own (heap and other anonymous pages), not
# pages of the libraries' files (the GL driver's compiler pages in more of its
# code as it meets new shaders).
anon_of() { awk '/^RssAnon:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

printf '%6s %10s %10s %8s %8s %8s %12s\n' time_s rss_kib anon_kib fps_min fps_med fps_max log_bytes | tee "$OUT/table.txt"
while [ $SECONDS -lt $end ]; do
  random_action
  if ! kill -0 "$GAME_PID" 2>/dev/null; then
    wait "$GAME_PID"; status=$?; GAME_PID=""
    if [ $status -gt 128 ]; then failure="crash: signal $((status - 128))"; else failure="the game ended (status $status)"; fi
    break
  fi
  read_new_fps
  if [ $((SECONDS - last_fps_change)) -gt 10 ]; then
    failure="hang: no new FPS line for $((SECONDS - last_fps_change)) s"; break
  fi
  if [ $SECONDS -ge $next_sample ]; then
    next_sample=$((next_sample + 10))
    rss=$(rss_of "$GAME_PID")
    stats=$(printf '%s\n' "${fps_window[@]:-0}" | sort -g | awk '{ v[NR] = $1 } END { printf "%.0f %.0f %.0f", v[1], v[int((NR + 1) / 2)], v[NR] }')
    fps_window=()
    printf '%6d %10s %10s %8s %8s %8s %12s\n' $((SECONDS - start)) "$rss" "$(anon_of "$GAME_PID")" $stats "$(stat -c %s "$LOG")" | tee -a "$OUT/table.txt"
    if [ -z "$base_rss" ] && [ $((SECONDS - start)) -ge 60 ]; then
      base_rss=$rss
      cp "/proc/$GAME_PID/smaps" "$OUT/smaps.base" 2>/dev/null
      if [ -n "${GLOOM_SOAK_ATTACH:-}" ]; then
        $GLOOM_SOAK_ATTACH "$GAME_PID" >"$OUT/attach.txt" 2>&1 &
        ATTACH_PID=$!
      fi
    fi
  fi
done

shot "$OUT/last.png" 2>/dev/null || true
final_rss=$( [ -n "$GAME_PID" ] && rss_of "$GAME_PID" )
[ -n "$GAME_PID" ] && cp "/proc/$GAME_PID/smaps" "$OUT/smaps.end" 2>/dev/null
log_bytes=$(stat -c %s "$LOG" 2>/dev/null || echo 0)
stderr_bytes=$(stat -c %s "$OUT/stderr.txt" 2>/dev/null || echo 0)
if [ -z "$failure" ] && [ -n "$GAME_PID" ] && [ -n "${ATTACH_PID:-}" ]; then
  # Killed, not quit: the attached tool's record ends with the run's memory
  # still held, not with what the exit frees.
  kill -KILL "$GAME_PID"; wait "$GAME_PID" 2>/dev/null; GAME_PID=""
  wait "$ATTACH_PID"
elif [ -z "$failure" ] && [ -n "$GAME_PID" ]; then
  game_quit
  [ "$GAME_STATUS" -eq 0 ] || failure="F2 at the end gave status $GAME_STATUS"
fi
copy_log "$OUT"
median_fps=$(printf '%s\n' "${all_fps[@]:-0}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
min_fps=$(printf '%s\n' "${all_fps[@]:-0}" | sort -g | head -1)
{
  echo "minutes: $minutes, FPS lines: $fps_lines, FPS min $min_fps median $median_fps"
  echo "resident memory after the first minute: ${base_rss:-?} KiB, at the end: ${final_rss:-?} KiB"
  echo "log at the end: $log_bytes bytes; standard error: $stderr_bytes bytes"
  [ -s "$OUT/smaps.base" ] && echo "memory map after the first minute (KiB): $(map_kinds "$OUT/smaps.base")"
  [ -s "$OUT/smaps.end" ] && echo "memory map at the end (KiB):            $(map_kinds "$OUT/smaps.end")"
} | tee -a "$OUT/table.txt"
if [ -z "$failure" ] && [ -n "$base_rss" ] && [ -n "$final_rss" ] && [ "$final_rss" -gt $((base_rss * 105 / 100)) ]; then
  failure="resident memory grew $(( (final_rss - base_rss) * 100 / base_rss )) % after the first minute"
fi
if [ -n "$failure" ]; then
  echo "soak: FAILED: $failure" | tee -a "$OUT/table.txt"
  exit 1
fi
echo "soak: passed" | tee -a "$OUT/table.txt"
