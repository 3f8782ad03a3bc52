#!/usr/bin/env bash
# Measures the game under Xvfb at a given size: time from launch to the first
# frame (the first "FPS: " line comes one second after the first frame) and
# the frame rate the log reports. Usage: startup.sh BINARY [runs] [WxH] [keys...]
# Extra arguments are keys held one after another once the window exists
# (e.g. "space" to skip the intro).
set -uo pipefail
BIN="$(realpath "$1")"; RUNS="${2:-5}"; SIZE="${3:-1920x1080}"; shift 3 2>/dev/null || shift $#
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
source "$ROOT/scripts/xvfb_lib.sh"
xvfb_start "${SIZE%x*}" "${SIZE#*x}"
set_wallpaper "$ROOT/tools/demo/wallpaper.png"
OUT="$(mktemp -d)"
starts=()
for i in $(seq "$RUNS"); do
  rm -f "$(log_file)"
  t0=$(date +%s.%N)
  game_start "$BIN" "$OUT"
  for k in "$@"; do
    for _ in $(seq 100); do xdotool search --name Gloomcatcher >/dev/null 2>&1 && break; sleep 0.05; done
    hold_key "$k" 0.2
  done
  wait_for_log "FPS: " 120 || echo "run $i: no frame"
  t1=$(date +%s.%N)
  sleep 3.2
  fps=$(grep -o 'FPS: [0-9.]*' "$(log_file)" | tail -n 2 | awk '{print $2}' | sort -n | tail -n 1)
  starts+=("$(echo "$t1 - $t0 - 1" | bc -l)")
  echo "run $i: first frame after $(printf %.3f "${starts[-1]}") s, $fps frames/s ($(echo "1000 / $fps" | bc -l | xargs printf %.2f) ms/frame)"
  game_quit
done
printf '%s\n' "${starts[@]}" | sort -n | awk '{a[NR]=$1} END {printf "median time to first frame: %.3f s\n", a[int((NR+1)/2)]}'
