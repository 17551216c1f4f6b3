#!/usr/bin/python3
"""The browser's fonts, cut to the characters the game can show, and packed.

A scenario is Shift-JIS (code page 932) and story.ini's texts are turned into
it, so every character the game draws from a story is one that CP932 decodes
to, or the stand-in U+FFFD for a byte pair that does not decode; the rest is
the interface's own text, written in the game's sources. Everything else of
the two fonts (the bulk of them) can never show. The glyphs kept are the
fonts' own, hinting and all, so that text draws to the same pixels
(quorvale-compare-fonts proves it at build time).

    cut_fonts.py CP932_TABLE.inc OUT_DIR SOURCE_DIR... -- FONT...

CP932_TABLE.inc is the converter's table from the build (the code points
the game decodes to); SOURCE_DIRs are searched for the interface's text.
Writes OUT_DIR/NAME (the cut font) and OUT_DIR/NAME.lzma (packed for the
page, web/page/quorvale-lzma.js) for each FONT, and OUT_DIR/code-points.txt
(the characters kept, in hexadecimal, one a line).
"""
import lzma
import os
import re
import struct
import sys

from fontTools import subset


def cp932_code_points(table_path):
    with open(table_path, encoding="ascii") as f:
        text = f.read()
    points = set()
    single = re.search(r"kSingle\[256\] = \{(.*?)\};", text, re.S).group(1)
    points.update(int(v) for v in re.findall(r"-?\d+", single) if int(v) >= 0)
    pairs = re.search(r"kPair\[\d+\]\[256\] = \{(.*?)\n\};", text, re.S).group(1)
    points.update(int(v, 16) for v in re.findall(r"0x([0-9A-F]{4})", pairs) if int(v, 16) != 0)
    return points


def interface_code_points(source_dirs):
    points = set()
    for top in source_dirs:
        for folder, _, names in os.walk(top):
            for name in names:
                if name.endswith((".cpp", ".hpp")):
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        points.update(ord(c) for c in f.read() if ord(c) >= 0x80)
    return points


def translation_code_points():
    lang = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "lang")
    points = set()
    if os.path.isdir(lang):
        for name in sorted(os.listdir(lang)):
            if name.endswith(".txt"):
                with open(os.path.join(lang, name), encoding="utf-8") as f:
                    points.update(ord(c) for c in f.read() if ord(c) >= 0x80)
    return points


def split_glyphs(data):
    """A TrueType font with its glyph outlines split into streams of like
    bytes (headers, hinting programs, flags, x and y coordinates, composite
    glyphs), which LZMA packs a twentieth smaller than the glyphs whole;
    web/page/quorvale-lzma.js (unpackFont) puts the very same bytes back.
    None for a font without a glyf table or with a glyph this does not
    know how to take apart (the font is then packed whole)."""
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i : 28 + 16 * i])
        tables[tag] = (offset, length)
    if b"glyf" not in tables or b"loca" not in tables:
        return None
    glyf, glyf_length = tables[b"glyf"]
    loca, loca_length = tables[b"loca"]
    long_loca = struct.unpack(">h", data[tables[b"head"][0] + 50 : tables[b"head"][0] + 52])[0] == 1
    width = 4 if long_loca else 2
    offsets = [
        struct.unpack(">I" if long_loca else ">H", data[loca + i * width : loca + (i + 1) * width])[0] * (1 if long_loca else 2)
        for i in range(loca_length // width)
    ]
    streams = [bytearray() for _ in range(6)]  # headers, programs, flags, x, y, composites
    for i in range(len(offsets) - 1):
        g = data[glyf + offsets[i] : glyf + offsets[i + 1]]
        if not g:
            continue
        contours = struct.unpack(">h", g[:2])[0]
        if contours < 0:
            streams[0] += g[:2]
            streams[5] += g
            continue
        p = 10 + 2 * contours
        program = struct.unpack(">H", g[p : p + 2])[0]
        points = struct.unpack(">H", g[p - 2 : p])[0] + 1 if contours > 0 else 0
        q = p + 2 + program
        flags_start = q
        flags = []
        while len(flags) < points:
            f = g[q]
            q += 1
            flags.append(f)
            if f & 8:
                flags += [f] * g[q]
                q += 1
        x_length = sum(1 if f & 2 else 0 if f & 16 else 2 for f in flags)
        y_length = sum(1 if f & 4 else 0 if f & 32 else 2 for f in flags)
        end = q + x_length + y_length
        if len(flags) != points or end > len(g) or any(g[end:]):
            return None
        streams[0] += g[: p + 2]
        streams[1] += g[p + 2 : p + 2 + program]
        streams[2] += g[flags_start:q]
        streams[3] += g[q : q + x_length]
        streams[4] += g[q + x_length : end]
    header = b"QGF1" + struct.pack("<III", len(data), glyf, glyf_length)
    header += b"".join(struct.pack("<I", len(x)) for x in streams)
    return header + data[:glyf] + data[glyf + glyf_length :] + b"".join(bytes(x) for x in streams)


def main(argv):
    if "--" not in argv or len(argv) < 5:
        sys.exit(__doc__)
    split = argv.index("--")
    table, out_dir, source_dirs, fonts = argv[1], argv[2], argv[3:split], argv[split + 1 :]
    points = cp932_code_points(table) | interface_code_points(source_dirs)
    points |= set(range(0x20, 0x7F)) | {0xFFFD}
    # What the shipped translations need beyond the Japanese repertoire.
    # (Latin-1 and Latin Extended-A whole wait for the gothic's accented
    # letters, built of other glyphs, to come through the cut drawn the same.)
    points |= translation_code_points()
    options = subset.Options()
    options.notdef_outline = True  # a character the font lacks shows its box, as before
    options.layout_features = []  # no shaping: the game places glyph after glyph
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "BASE", "JSTF", "DSIG"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.recalc_bounds = False
    options.recalc_timestamp = False
    options.prune_unicode_ranges = False
    os.makedirs(out_dir, exist_ok=True)
    for path in fonts:
        font = subset.load_font(path, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(points))
        subsetter.subset(font)
        out = os.path.join(out_dir, os.path.basename(path))
        subset.save_font(font, out, options)
        with open(out, "rb") as f:
            data = f.read()
        split = split_glyphs(data)
        content = split if split is not None else data
        packed = bytearray(lzma.compress(content, format=lzma.FORMAT_ALONE, preset=9 | lzma.PRESET_EXTREME))
        # The header's size, unknown to the packer, is known here: the page
        # makes its buffer once.
        packed[5:13] = len(content).to_bytes(8, "little")
        with open(out + ".lzma", "wb") as f:
            f.write(packed)
        print(f"{os.path.basename(path)}: {os.path.getsize(path)} bytes, cut to {len(data)}, "
              f"packed to {len(packed)} ({len(points)} characters)")
    with open(os.path.join(out_dir, "code-points.txt"), "w", encoding="ascii") as f:
        f.write("".join(f"{c:X}\n" for c in sorted(points)))


if __name__ == "__main__":
    main(sys.argv)
