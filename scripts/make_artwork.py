#!/usr/bin/env python3
"""Draws the program's pictures: the splash (Img/Logo.bmp), the window icon (Img/Ico.ico and
src/app/app.ico, two 32 x 32 pictures: 256 colours and 32-bit) and the glyph of the button that
finishes placement (Img/Apply.bmp). Run from the repository's root; needs ImageMagick for the
splash's lettering."""
import struct
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
IMG = ROOT / "Img"

BOARD = (22, 92, 60)
BOARD_DARK = (12, 60, 38)
GRID = (120, 170, 140)
TRACE = (230, 40, 40)
NODE = (240, 240, 240)
OUTLINE = (0, 0, 0)


def icon_pixels():
    """A tiny board: a grid, a red trace between two nodes around a taken crossing."""
    size = 32
    px = [[(0, 0, 0, 0) for _ in range(size)] for _ in range(size)]
    for y in range(1, 31):
        for x in range(1, 31):
            edge = x in (1, 30) or y in (1, 30)
            px[y][x] = (*(BOARD_DARK if edge else BOARD), 255)
    for k in (7, 13, 19, 25):
        for t in range(4, 28):
            px[k][t] = (*GRID, 255)
            px[t][k] = (*GRID, 255)
    # The trace: from (7, 25) up to (7, 7), then right to (25, 7).
    for t in range(7, 26):
        for w in (-1, 0, 1):
            px[t][7 + w] = (*TRACE, 255)
            px[7 + w][t] = (*TRACE, 255)
    for cx, cy in ((7, 25), (25, 7)):
        for y in range(cy - 3, cy + 4):
            for x in range(cx - 3, cx + 4):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= 9:
                    px[y][x] = (*(OUTLINE if d >= 6 else NODE), 255)
    return px


def bmp_rows(px):
    return list(reversed(px))


def ico_entry_32bit(px):
    size = len(px)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    data = b"".join(bytes((b, g, r, a)) for row in bmp_rows(px) for (r, g, b, a) in row)
    mask = b"".join(mask_row(row) for row in bmp_rows(px))
    return header + data + mask


def mask_row(row):
    bits = 0
    out = bytearray()
    for i, (_, _, _, a) in enumerate(row):
        bits = (bits << 1) | (1 if a == 0 else 0)
        if i % 8 == 7:
            out.append(bits)
            bits = 0
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def ico_entry_8bit(px):
    size = len(px)
    palette = []
    index = {}
    for row in px:
        for (r, g, b, a) in row:
            key = (r, g, b) if a else (0, 0, 0)
            if key not in index:
                index[key] = len(palette)
                palette.append(key)
    assert len(palette) <= 256
    palette += [(0, 0, 0)] * (256 - len(palette))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, 0, 0, 0, 256, 0)
    pal = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    data = b"".join(
        bytes(index[(r, g, b) if a else (0, 0, 0)] for (r, g, b, a) in row) for row in bmp_rows(px)
    )
    mask = b"".join(mask_row(row) for row in bmp_rows(px))
    return header + pal + data + mask


def write_ico(path, px):
    entries = [(ico_entry_8bit(px), 8, 0), (ico_entry_32bit(px), 32, 0)]
    out = bytearray(struct.pack("<HHH", 0, 1, len(entries)))
    offset = 6 + 16 * len(entries)
    for data, bpp, colours in entries:
        out += struct.pack("<BBBBHHII", 32, 32, colours, 0, 1, bpp, len(data), offset)
        offset += len(data)
    for data, _, _ in entries:
        out += data
    path.write_bytes(bytes(out))


def write_bmp24(path, px):
    """px: rows of (r, g, b), top row first."""
    h, w = len(px), len(px[0])
    stride = (w * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(px):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        data += line + b"\0" * (stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    path.write_bytes(header + info + bytes(data))


def apply_glyph():
    """A green tick on a see-through background (the bottom-left pixel's colour)."""
    size = 24
    key = (255, 0, 255)
    px = [[key for _ in range(size)] for _ in range(size)]
    green, dark = (40, 170, 60), (10, 100, 30)
    pts = [(4, 12), (9, 17), (19, 6)]

    def stroke(x0, y0, x1, y1, r, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0)) * 4
        for i in range(steps + 1):
            cx = x0 + (x1 - x0) * i / steps
            cy = y0 + (y1 - y0) * i / steps
            for y in range(size):
                for x in range(size):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                        px[y][x] = colour

    for (a, b) in ((pts[0], pts[1]), (pts[1], pts[2])):
        stroke(*a, *b, 3.2, dark)
    for (a, b) in ((pts[0], pts[1]), (pts[1], pts[2])):
        stroke(*a, *b, 2.0, green)
    return px


def logo(path):
    w, h = 750, 300
    draw = []
    for k in range(1, 12):
        x = 40 + k * 24
        draw.append(f"line {x},40 {x},{h - 40}")
    for k in range(0, 10):
        y = 50 + k * 24
        draw.append(f"line 64,{y} 328,{y}")
    route = ((88, 218), (88, 98), (184, 98), (184, 170), (304, 170))
    trace = " ".join(
        f"line {a[0]},{a[1]} {b[0]},{b[1]}" for a, b in zip(route, route[1:])
    )
    nodes = " ".join(
        f"circle {x},{y} {x + 9},{y}" for x, y in ((88, 218), (304, 170), (232, 74))
    )
    cmd = [
        "/usr/bin/convert", "-size", f"{w}x{h}", "gradient:#0e3d27-#1c6b45",
        "-stroke", "#5f9e7c", "-strokewidth", "1", "-draw", " ".join(draw),
        "-fill", "none", "-stroke", "#e62828", "-strokewidth", "5", "-draw", trace,
        "-stroke", "black", "-strokewidth", "2", "-fill", "#f0f0f0", "-draw", nodes,
        "-stroke", "none", "-fill", "white", "-font", "DejaVu-Sans-Bold", "-pointsize", "30",
        "-annotate", "+370+130", "Трассировка",
        "-annotate", "+370+170", "волновым методом",
        "-fill", "#b8dcc8", "-font", "DejaVu-Sans", "-pointsize", "15",
        "-annotate", "+372+215", "соединение узлов печатной платы",
        "-annotate", "+372+237", "по сетке, шаг за шагом",
        "-type", "TrueColor", f"BMP3:{path}",
    ]
    subprocess.run(cmd, check=True)


def write_png(path, px):
    """px: rows of (r, g, b, a), top row first."""
    import zlib

    h, w = len(px), len(px[0])
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def scaled(px, size):
    """Nearest-neighbour scaling keeps the pixel-art look."""
    n = len(px)
    return [[px[y * n // size][x * n // size] for x in range(size)] for y in range(size)]


def main():
    IMG.mkdir(exist_ok=True)
    px = icon_pixels()
    write_ico(IMG / "Ico.ico", px)
    write_ico(ROOT / "src" / "app" / "app.ico", px)
    icons = ROOT / "src" / "app" / "icons"
    icons.mkdir(exist_ok=True)
    for size in (16, 32, 48, 64, 128, 256):
        write_png(icons / f"wavetrace-{size}.png", scaled(px, size))
    write_bmp24(IMG / "Apply.bmp", apply_glyph())
    logo(IMG / "Logo.bmp")
    return 0


if __name__ == "__main__":
    sys.exit(main())
