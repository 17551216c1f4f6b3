#!/usr/bin/python3
"""The installed player's icons: a night picture wiping in like a venetian
blind (the game's own transition), drawn at each size the manifest names.

    make_icons.py OUT_DIR     writes icon-192.png and icon-512.png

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


def png(size):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            row += bytes(pixel((px + 0.5) / size, (py + 0.5) / size))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    os.makedirs(argv[1], exist_ok=True)
    for size in (192, 512):
        with open(os.path.join(argv[1], f"icon-{size}.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main(sys.argv)
