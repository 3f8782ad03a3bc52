#!/usr/bin/env bash
# Signals end the game as F2 does: SIGTERM, SIGINT and SIGHUP each end the
# frame loop with exit status 0, the scene cleared and the log closed with its
# counts, so the log ends as after F2; a second signal ends the process at
# once, even before the loop runs.
# Usage: signals.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-signals"
rm -rf "$OUT"; mkdir -p "$OUT"
unset DISPLAY
source "$ROOT/scripts/checks_lib.sh"
source "$ROOT/scripts/xvfb_lib.sh"

# The lines the game writes on its way out: everything after the last line
# the running frame loop wrote ("FPS: ", key and cursor lines), with the
# counts of repeated lines, which the closing log writes, as N: the runs
# compare whatever the loop happened to log before.
closing_lines() { # log
  /usr/bin/python3 - "$1" <<'PY'
import re, sys
lines = [l for l in open(sys.argv[1], encoding="utf-8", errors="replace").read().split("\n") if l]
loop = re.compile(r"^Log: (FPS: |[^ ]+: (pressed|released|held)$|.*On(Collision|Trigger)Cursor\w*\(\)\.$)")
last = max([i for i, l in enumerate(lines) if loop.match(l)], default=-1)
print("\n".join(re.sub(r"\(\d+ more times\)", "(N more times)", l) for l in lines[last + 1:]))
PY
}

ends_closed() { # outdir: standard output ends with the log's closing line
  tail -n 1 "$1/stdout.txt" | grep -qF $'\e[32mLogging: Closed log: EngineLog.log.\e[0m'
}

# The reference: F2.
game_up 640 480 "$OUT/f2" || echo "  the F2 run's loop did not start"
game_quit
copy_log "$OUT/f2"
check "F2 quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
closing_lines "$OUT/f2/EngineLog.log" > "$OUT/f2/closing.txt"
xvfb_stop

for sig in TERM INT HUP; do
  game_up 640 480 "$OUT/$sig" || echo "  the $sig run's loop did not start"
  kill -s "$sig" "$GAME_PID"
  wait_for_exit 10
  copy_log "$OUT/$sig"
  check "SIG$sig ends the game with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
  check "SIG$sig: the log's closing line is the last on standard output" ends_closed "$OUT/$sig"
  check "SIG$sig: nothing logs after the log is closed" bash -c "! grep -F 'Log was not open' '$OUT/$sig/stderr.txt'"
  closing_lines "$OUT/$sig/EngineLog.log" > "$OUT/$sig/closing.txt"
  check "SIG$sig: the log ends as after F2" diff "$OUT/f2/closing.txt" "$OUT/$sig/closing.txt"
  xvfb_stop
done

# Two signals: the second ends the game at once, here still in its intro,
# whose loop does not look at the first.
xvfb_start 640 480
mkdir -p "$OUT/twice"
game_start "$BUILD/gloomcatcher" "$OUT/twice"
wait_for_window 60
kill -s TERM "$GAME_PID"; sleep 0.2; kill -s TERM "$GAME_PID"
started=$SECONDS
wait_for_exit 5
check "a second SIGTERM ends the game within 5 s (status $GAME_STATUS, $((SECONDS - started)) s)" \
  test "$GAME_STATUS" -ne 124
[ -n "${GAME_PID:-}" ] && kill -9 "$GAME_PID" 2>/dev/null
xvfb_stop

report_checks
