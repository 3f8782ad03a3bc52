#!/usr/bin/env bash
# The game windows end to end: at start the main menu window, and only it,
# stands over the desktop with its frame, drawn where the scene puts it.
# The screenshot is compared with a picture composed here from the same
# assets: the menu page (background, title, buttons) at 3 screen pixels per texel,
# the nine-slice frame at its computed bands, the wallpaper around it.
# Usage: windows.sh BUILD_DIR
set -uo pipefail
BUILD="$(realpath "$1")"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$BUILD/test-output/e2e-windows"
rm -rf "$OUT"; mkdir -p "$OUT"
unset DISPLAY
source "$ROOT/scripts/checks_lib.sh"

source "$ROOT/scripts/xvfb_lib.sh"
# game_up parks the pointer off the menu, so no button shows its hover tint.
check "the game runs frames (Space skips the intro)" game_up 1920 1080 "$OUT" "" 60
shot "$OUT/main-menu.png"
game_quit
check "quits with status 0 (status $GAME_STATUS)" test "$GAME_STATUS" -eq 0
copy_log "$OUT"
check "the log has no warning or error" bash -c "! grep -E '^(Warning|Error): ' '$OUT/EngineLog.log'"

# The menu: 4:3 at 0.6667 of the height = 960 x 720 pixels, centred, so its
# content runs from (480, 180) to (1440, 900) from the top left.
/usr/bin/python3 - "$ROOT" "$OUT/main-menu.png" > "$OUT/pixels.txt" <<'PY'
import sys
from PIL import Image

root, shot_path = sys.argv[1], sys.argv[2]
assets = root + "/Assets/"
shot = Image.open(shot_path).convert("RGBA")
wall = Image.open(root + "/tools/demo/wallpaper.png").convert("RGBA")
W, H = shot.size
X0, Y0, CW, CH = 480, 180, 960, 720

# Content: the page at 16 texels per unit, the title 5.25 units above its centre
# and the buttons below it,
# texels with alpha under 0.5 dropped, the window opaque.
page = Image.open(assets + "MenuBackground.png").convert("RGBA")
title = Image.open(assets + "Title_Gloomcatcher.png").convert("RGBA")
tx, ty = (page.width - title.width) // 2, page.height // 2 - 84 - title.height // 2
def put(picture, left, top):
    for y in range(picture.height):
        for x in range(picture.width):
            p = picture.getpixel((x, y))
            if p[3] >= 128:
                page.putpixel((left + x, top + y), p[:3] + (255,))
put(title, tx, ty)
# The buttons, centred, their centres 0.75, -1, -2.75 and -4.5 units from
# the page centre (tools/scene/menus.py).
for name, units in (("Start", 0.75), ("Options", -1.0), ("Credits", -2.75), ("Quit", -4.5)):
    button = Image.open(assets + "Button_" + name + ".png").convert("RGBA")
    put(button, (page.width - button.width) // 2, page.height // 2 - int(units * 16) - button.height // 2)
expected = page.resize((CW, CH), Image.NEAREST)
bad = sum(1 for y in range(CH) for x in range(CW)
          if shot.getpixel((X0 + x, Y0 + y))[:3] != expected.getpixel((x, y))[:3])
print("content_mismatches", bad)

# The frame: bands of (fraction) x (half extent / 2 + 0.86) normalised units.
left_uv, bottom_uv, right_uv, top_uv, border = 0.03125, 0.03906, 0.963125, 0.921875, 0.86
decor = Image.open(assets + "WindowDecor_v2.png").convert("RGBA")
def decor_at(u, v_from_top):
    return decor.getpixel((min(decor.width - 1, int(u * decor.width)), min(decor.height - 1, int(v_from_top * decor.height))))
cx, cy = CW / W, CH / H
top = (1 - top_uv) * (cy / 2 + border) * H / 2
left = left_uv * (cx / 2 + border) * W / 2
bottom = bottom_uv * (cy / 2 + border) * H / 2
def dist(a, b):
    return sum(abs(a[i] - b[i]) for i in range(3))
worst = 0
for sx in (X0 + 40, X0 + CW // 3, X0 + CW // 2, X0 + CW - 40):
    for k in (0.3, 0.5, 0.7):
        sy = int(Y0 - top * k)
        u = left_uv + (sx + 0.5 - X0) / CW * (right_uv - left_uv)
        v = (1 - top_uv) * (1 - (Y0 - sy - 0.5) / top)  # from the picture's top
        want = decor_at(u, v)
        worst = max(worst, dist(shot.getpixel((sx, sy)), want))
print("title_band_worst", worst)
# Beside the frame the wallpaper shows.
outside = [(int(X0 - left - 3), 540), (960, int(Y0 - top - 3)), (960, int(Y0 + CH + bottom + 6)), (1700, 540), (100, 100)]
print("outside_mismatches", sum(1 for p in outside if shot.getpixel(p)[:3] != wall.getpixel(p)[:3]))
# Inside the window no wallpaper shows.
print("wallpaper_inside", sum(1 for p in [(960, 540), (700, 300)] if shot.getpixel(p)[:3] == wall.getpixel(p)[:3]))
PY
value() { awk -v k="$1" '$1 == k {print $2}' "$OUT/pixels.txt"; }
cat "$OUT/pixels.txt"
check "the menu content is the page with its title, texel for texel ($(value content_mismatches) pixels differ)" \
  test "$(value content_mismatches)" = 0
check "the title band shows the frame picture's bar (worst distance $(value title_band_worst))" \
  test "$(value title_band_worst)" -le 24
check "around the frame the desktop is untouched" test "$(value outside_mismatches)" = 0
check "the window covers the desktop" test "$(value wallpaper_inside)" = 0
xvfb_stop

report_checks
