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


def main(argv):
    if "--" not in argv or len(argv) < 5:
        sys.exit(__doc__)
    split = argv.index("--")
    table, out_dir, source_dirs, fonts = argv[1], argv[2], argv[3:split], argv[split + 1 :]
    points = cp932_code_points(table) | interface_code_points(source_dirs)
    points |= set(range(0x20, 0x7F)) | {0xFFFD}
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
        packed = bytearray(lzma.compress(data, format=lzma.FORMAT_ALONE, preset=9 | lzma.PRESET_EXTREME))
        # The header's size, unknown to the packer, is known here: the page
        # makes its buffer once.
        packed[5:13] = len(data).to_bytes(8, "little")
        with open(out + ".lzma", "wb") as f:
            f.write(packed)
        print(f"{os.path.basename(path)}: {os.path.getsize(path)} bytes, cut to {len(data)}, "
              f"packed to {len(packed)} ({len(points)} characters)")
    with open(os.path.join(out_dir, "code-points.txt"), "w", encoding="ascii") as f:
        f.write("".join(f"{c:X}\n" for c in sorted(points)))


if __name__ == "__main__":
    main(sys.argv)
