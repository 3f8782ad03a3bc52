#!/usr/bin/python3
"""Contact sheets for checking the pictures by eye (written to
tools/art/preview/, never shipped).

- frames_<bg>.png: game windows as the window manager lays them out on a
  1280 x 720 screen (nine-slice frame mapped with the engine's border
  fractions, close button at its title-bar place), over a bright and a dark
  desktop.
- sheet_<bg>.png: every picture in Assets/ at 2x over a bright and a dark
  background, with its name and size.
"""
import os

from PIL import Image, ImageDraw

from pixart import ASSETS, PREVIEW, draw_text, rgba

LEFT_UV, BOTTOM_UV, RIGHT_UV, TOP_UV = 0.03125, 0.03906, 0.963125, 0.921875
BORDER = 0.86


def desktop(kind, w, h):
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    if kind == "bright":
        for y in range(h):
            t = y / h
            d.line([(0, y), (w, y)], fill=(int(235 - 30 * t), int(238 - 20 * t), int(230 + 20 * t), 255))
        for i in range(6):
            d.ellipse((100 + i * 200, 80 + (i % 3) * 180, 260 + i * 200, 240 + (i % 3) * 180),
                      fill=(255, 250 - i * 10, 200 + i * 8, 255))
    else:
        for y in range(h):
            t = y / h
            d.line([(0, y), (w, y)], fill=(int(8 + 10 * t), int(8 + 6 * t), int(12 + 20 * t), 255))
        for i in range(6):
            d.ellipse((100 + i * 200, 80 + (i % 3) * 180, 260 + i * 200, 240 + (i % 3) * 180),
                      fill=(30 + i * 6, 20, 40 + i * 5, 255))
    return img


def slice_boxes(tex_w, tex_h):
    """Texture-pixel boundaries of the nine slices (picture rows from the top)."""
    xs = [0, LEFT_UV * tex_w, RIGHT_UV * tex_w, tex_w]
    ys = [0, (1 - TOP_UV) * tex_h, (1 - BOTTOM_UV) * tex_h, tex_h]
    return xs, ys


def draw_window(canvas, content, q, c, decor, close):
    W, H = canvas.size
    cx0 = (q[0] - c[0] + 1) / 2 * W
    cx1 = (q[0] + c[0] + 1) / 2 * W
    cy0 = H - (q[1] + c[1] + 1) / 2 * H      # top
    cy1 = H - (q[1] - c[1] + 1) / 2 * H      # bottom
    left = LEFT_UV * (c[0] / 2 + BORDER) * W / 2
    right = (1 - RIGHT_UV) * (c[0] / 2 + BORDER) * W / 2
    bottom = BOTTOM_UV * (c[1] / 2 + BORDER) * H / 2
    top = (1 - TOP_UV) * (c[1] / 2 + BORDER) * H / 2
    sx = [cx0 - left, cx0, cx1, cx1 + right]
    sy = [cy0 - top, cy0, cy1, cy1 + bottom]
    sx = [int(round(v)) for v in sx]
    sy = [int(round(v)) for v in sy]
    canvas.alpha_composite(content.resize((sx[2] - sx[1], sy[2] - sy[1]), Image.NEAREST), (sx[1], sy[1]))
    tx, ty = slice_boxes(*decor.size)
    for i in range(3):
        for j in range(3):
            w, h = sx[i + 1] - sx[i], sy[j + 1] - sy[j]
            if w <= 0 or h <= 0:
                continue
            part = decor.resize((w, h), Image.NEAREST, box=(tx[i], ty[j], tx[i + 1], ty[j + 1]))
            canvas.alpha_composite(part, (sx[i], sy[j]))
    # Close button (AddCloseButton): centred in a square of the title band's
    # height at its right end, 0.03 of half the width at most, within the
    # band's inner rows.
    side = int(round(min(0.03 * W / 2, 0.75 * top)))
    bx = cx1 - top / 2
    by = cy0 - top / 2
    canvas.alpha_composite(close.resize((side, side), Image.NEAREST),
                           (int(round(bx - side / 2)), int(round(by - side / 2))))


def load(name):
    return Image.open(os.path.join(ASSETS, name)).convert("RGBA")


def frames(kind):
    W, H = 1280, 720
    canvas = desktop(kind, W, H)
    decor = load("WindowDecor_v2.png")
    close = load("Close.png")
    close_over = load("Close_Over.png")

    def content_of(name, fallback):
        path = os.path.join(ASSETS, name)
        if os.path.exists(path):
            return load(name)
        return Image.new("RGBA", (16, 16), rgba(fallback))

    game = content_of("Room_BootSector.png", "deep")
    menu = content_of("MenuBackground.png", "navy")
    # A game-window-sized window and two small tool windows.
    draw_window(canvas, game, (-0.05, -0.1), (0.45, 0.6), decor, close)
    draw_window(canvas, menu, (0.68, 0.45), (0.22, 0.3), decor, close_over)
    draw_window(canvas, Image.new("RGBA", (8, 8), rgba("night")), (0.7, -0.55), (0.18, 0.2), decor, load("Close_Click.png"))
    return canvas


def sheet(kind):
    names = sorted(n for n in os.listdir(ASSETS) if n.lower().endswith((".png", ".jpg")))
    items = []
    for n in names:
        img = Image.open(os.path.join(ASSETS, n)).convert("RGBA")
        k = 2 if max(img.size) <= 300 else 1
        if max(img.size) <= 24:
            k = 4
        items.append((n, img, img.resize((img.width * k, img.height * k), Image.NEAREST)))
    W = 1600
    x, y, row_h = 8, 8, 0
    placed = []
    for n, img, big in items:
        if x + big.width + 8 > W:
            x, y, row_h = 8, y + row_h + 28, 0
        placed.append((n, img, big, x, y))
        x += max(big.width, 160) + 16
        row_h = max(row_h, big.height)
    canvas = desktop(kind, W, y + row_h + 40)
    fg = "ink" if kind == "bright" else "ghost"
    for n, img, big, x, y in placed:
        canvas.alpha_composite(big, (x, y))
        draw_text(canvas, (x, y + big.height + 2), "%s %dx%d" % (n, img.width, img.height), 12, fg)
    return canvas


def main():
    os.makedirs(PREVIEW, exist_ok=True)
    for kind in ("bright", "dark"):
        frames(kind).save(os.path.join(PREVIEW, "frames_%s.png" % kind))
        sheet(kind).save(os.path.join(PREVIEW, "sheet_%s.png" % kind))


if __name__ == "__main__":
    main()
