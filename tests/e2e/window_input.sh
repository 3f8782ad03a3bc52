#!/usr/bin/env bash
# Window handling end to end: a press on the title bar drags the window over
# the desktop, and a click on its close button takes it away.
# The game opens only the main menu at start, and it has no close button; the
# run uses a copy of the game whose scene gives that window one.
# Usage: window_input.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-window-input"
rm -rf "$OUT"; mkdir -p "$OUT"
source "$ROOT/scripts/checks_lib.sh"
source "$ROOT/scripts/xvfb_lib.sh"
WALLPAPER="$ROOT/tools/demo/wallpaper.png"
desktop_at() { # shot x y: the screenshot shows the wallpaper there
  [ "$(pixel "$1" "$2" "$3")" = "$(pixel "$WALLPAPER" "$2" "$3")" ]
}
covered_at() { ! desktop_at "$@"; }

STAGE="$(mktemp -d)"
stage_closeable_menu "$BUILD" "$STAGE"

check "the game reaches its frame loop" game_up 1920 1080 "$OUT" "$STAGE/gloomcatcher"

# The main menu window: 4:3 at 0.6667 of the height, centred, so its content
# spans pixels 480..1440 by 180..900 and its title bar 130..180.
shot "$OUT/01-before.png"
check "the window covers (500, 200)" covered_at "$OUT/01-before.png" 500 200
check "the desktop shows at (1700, 1000)" desktop_at "$OUT/01-before.png" 1700 1000

drag_from_to 960 155 1260 305
# Until the window stands where it was dropped.
wait_for_change "$OUT/01-before.png" "$OUT/02-dragged.png" 10 "$(box 1700 1000)"
check "after the drag the desktop shows where the window was" desktop_at "$OUT/02-dragged.png" 500 200
check "after the drag the window covers (1700, 1000)" covered_at "$OUT/02-dragged.png" 1700 1000

# The close button sits at the right end of the title bar, 25 pixels left of
# the content's top-right corner and 25 up, moved by (300, 150) with the window.
click_at 1715 305
wait_for_change "$OUT/02-dragged.png" "$OUT/03-closed.png" 10 "$(box 1700 1000)"
check "after the close click the desktop shows at (1700, 1000)" desktop_at "$OUT/03-closed.png" 1700 1000
check "after the close click the desktop shows at (1260, 600)" desktop_at "$OUT/03-closed.png" 1260 600

game_quit
copy_log "$OUT"
check "quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
check "the close button logged its click" grep -qF "WindowButton::OnClick()" "$OUT/EngineLog.log"
check "the release over it was logged" grep -qF "WindowButton::onReleaseOver()" "$OUT/EngineLog.log"
xvfb_stop
rm -rf "$STAGE"

report_checks
