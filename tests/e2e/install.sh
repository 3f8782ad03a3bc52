#!/usr/bin/env bash
# The install and the Debian package end to end: `cmake --install` puts the
# game, its assets, a launcher, the desktop entry, the icons and the metainfo
# under a prefix, and both validators accept the two files; the installed
# launcher, called from another folder, starts the game. `cpack -G DEB`
# builds a package whose dependencies name the runtime libraries; unpacked
# into an empty root with dpkg-deb -x, its game starts too.
# Usage: install.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-install"
rm -rf "$OUT"; mkdir -p "$OUT"
source "$ROOT/scripts/xvfb_lib.sh"
source "$ROOT/scripts/checks_lib.sh"
WORK="$(mktemp -d)"
trap 'xvfb_stop; rm -rf "$WORK"' EXIT
APP=net.quillmere.Gloomcatcher
# A cache of its own: the installed game builds its font atlas afresh.
export XDG_CACHE_HOME="$WORK/cache"

starts_and_quits() { # launcher name: runs it from an unrelated folder to its main menu, then F2
  xvfb_start 1280 720
  mkdir -p "$OUT/$2" "$WORK/elsewhere"
  pushd "$WORK/elsewhere" >/dev/null
  game_start "$1" "$OUT/$2"
  popd >/dev/null
  skip_intro_until_running 90 || { xvfb_stop; return 1; }
  xdotool mousemove 5 5
  wait_until_still "$OUT/$2/menu.png" 15
  game_quit
  copy_log "$OUT/$2"
  xvfb_stop
  [ "$GAME_STATUS" -eq 0 ] || { echo "  exit status $GAME_STATUS"; return 1; }
  ! grep -E '^(Warning|Error): ' "$OUT/$2/EngineLog.log"
}

PREFIX="$WORK/prefix"
check "cmake --install puts the game under the prefix" cmake --install "$BUILD" --prefix "$PREFIX" >"$OUT/install.txt"
for f in bin/gloomcatcher lib/gloomcatcher/gloomcatcher lib/gloomcatcher/Assets/PrototypeScene.json \
         lib/gloomcatcher/Assets/Fonts/ThaleahFat_TTF.ttf lib/gloomcatcher/shaders/sprite.vert \
         share/applications/$APP.desktop share/metainfo/$APP.metainfo.xml \
         share/icons/hicolor/16x16/apps/$APP.png share/icons/hicolor/256x256/apps/$APP.png; do
  check "installed: $f" test -e "$PREFIX/$f"
done
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$PREFIX/share/applications/$APP.desktop"
fi
if command -v appstreamcli >/dev/null; then
  check "appstreamcli accepts the metainfo" appstreamcli validate --no-net --no-color \
    "$PREFIX/share/metainfo/$APP.metainfo.xml"
fi
check "the installed launcher starts the game from another folder" starts_and_quits "$PREFIX/bin/gloomcatcher" installed

if (cd "$BUILD" && cpack -G DEB -B "$WORK/deb" >"$OUT/cpack.txt" 2>&1); then
  DEB="$(ls "$WORK"/deb/*.deb | head -1)"
  check "cpack built a package" test -f "$DEB"
  DEPENDS="$(dpkg-deb -f "$DEB" Depends)"
  for lib in libglfw3 libglew2.2 libopenal1 libsndfile1 libfreetype6; do
    check "the package depends on $lib" grep -q "$lib" <<<"$DEPENDS"
  done
  dpkg-deb -x "$DEB" "$WORK/root"
  check "the unpacked package's game starts" starts_and_quits "$WORK/root/usr/bin/gloomcatcher" package
else
  check "cpack builds the package (see cpack.txt)" false
fi
report_checks
