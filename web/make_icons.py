#!/usr/bin/python3
"""The installed player's icons: a night picture wiping in like a venetian
blind (the game's own transition), drawn at each size the manifest names,
and the desktop's icons from the same drawing.

    make_icons.py OUT_DIR     writes icon-192.png and icon-512.png
    make_icons.py --hicolor NAME OUT_DIR SIZE...
                              writes OUT_DIR/SIZExSIZE/apps/NAME.png for each
                              SIZE, the icon theme's layout; each pixel the
                              mean of 4 x 4 samples, so that the small sizes
                              keep the moon and the slats

PNG written by hand (zlib only), so the build needs nothing else; the same
sizes always give the same bytes.
"""
import math
import os
import struct
import sys
import zlib


def pixel(x, y):
    """The colour at (x, y) of the unit square, (0, 0) at the top left."""
    # A dark rounded square fills the whole icon (it is "maskable": a phone
    # may cut it to any shape, so everything that matters stays in the middle).
    sky_top, sky_bottom = (18, 22, 54), (70, 62, 120)
    t = y
    sky = tuple(int(a + (b - a) * t) for a, b in zip(sky_top, sky_bottom))
    # The moon.
    if math.hypot(x - 0.64, y - 0.34) < 0.11 and math.hypot(x - 0.69, y - 0.30) > 0.09:
        sky = (250, 236, 170)
    # A hill with the observatory's dome.
    hill = 0.70 - 0.06 * math.sin((x - 0.2) * 3.0)
    dome = math.hypot(x - 0.40, y - 0.60) < 0.08 and y < 0.60 + 0.01
    if y > hill or dome or (0.36 < x < 0.44 and 0.58 < y < hill + 0.02):
        sky = (12, 14, 24)
    # The blind: every other slat of the picture's lower half not yet drawn.
    slat = int(y * 12)
    if y > 0.50 and slat % 2 == 1 and x > 0.5 + (y - 0.5):
        sky = (0, 0, 0)
    return sky


def sampled(x, y, size, samples):
    """The mean colour of samples x samples points spread over one pixel."""
    if samples == 1:
        return pixel((x + 0.5) / size, (y + 0.5) / size)
    total = [0, 0, 0]
    for sy in range(samples):
        for sx in range(samples):
            c = pixel((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size)
            for i in range(3):
                total[i] += c[i]
    n = samples * samples
    return tuple((t + n // 2) // n for t in total)


def png(size, samples=1):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            row += bytes(sampled(px, py, size, samples))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def hicolor(name, out_dir, sizes):
    for size in sizes:
        folder = os.path.join(out_dir, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        # The largest is sharp enough without: it would take the longest.
        with open(os.path.join(folder, f"{name}.png"), "wb") as f:
            f.write(png(size, 1 if size >= 512 else 4))


def main(argv):
    if len(argv) >= 5 and argv[1] == "--hicolor" and all(a.isdigit() and 0 < int(a) <= 1024 for a in argv[4:]):
        hicolor(argv[2], argv[3], [int(a) for a in argv[4:]])
        return
    if len(argv) != 2:
        sys.exit(__doc__)
    os.makedirs(argv[1], exist_ok=True)
    for size in (192, 512):
        with open(os.path.join(argv[1], f"icon-{size}.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main(sys.argv)
