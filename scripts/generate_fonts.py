#!/usr/bin/env python3
"""Writes the glyph tables of the seven bitmap fonts (graph/gldraw_fonts.h) as C++ source.

The glyphs come from the X Window System fonts (Debian packages xfonts-base and xfonts-75dpi),
read through pcf2bdf. Usage: generate_fonts.py [OUTPUT], by default
graph/generated/gldraw_fonts.cpp.
The output depends only on the font files, so rerunning it reproduces the file byte for byte.
"""

import os
import subprocess
import sys
import tempfile
import unicodedata

FONT_DIR = "/usr/share/fonts/X11"

# Table name, file stem, X logical font description, cell height, originY, and whether the
# font is proportional. The last three are checked against what the font file gives.
FONTS = [
    ("Fixed9x15", "misc/9x15", "-misc-fixed-medium-r-normal--15-140-75-75-C-90-iso8859-1",
     16, 4, False),
    ("Fixed8x13", "misc/8x13", "-misc-fixed-medium-r-normal--13-120-75-75-C-80-iso8859-1",
     14, 3, False),
    ("Times10", "75dpi/timR10", "-adobe-times-medium-r-normal--10-100-75-75-p-54-iso8859-1",
     14, 4, True),
    ("Times24", "75dpi/timR24", "-adobe-times-medium-r-normal--24-240-75-75-p-124-iso8859-1",
     29, 7, True),
    ("Helvetica10", "75dpi/helvR10",
     "-adobe-helvetica-medium-r-normal--10-100-75-75-p-56-iso8859-1", 14, 3, True),
    ("Helvetica12", "75dpi/helvR12",
     "-adobe-helvetica-medium-r-normal--12-120-75-75-p-67-iso8859-1", 16, 4, True),
    ("Helvetica18", "75dpi/helvR18",
     "-adobe-helvetica-medium-r-normal--18-180-75-75-p-98-iso8859-1", 23, 5, True),
]

# The X fonts the classic GLUT tables were made from had the typographic quotes at these codes;
# today's Latin-1 files have the straight apostrophe and grave there.
QUOTE_CODES = {39: 0x2019, 96: 0x2018}

SPACE = 32
BLANK_CODES = set(range(127, 160))
CONTROL_CODES = set(range(0, 32))


class Glyph:
    def __init__(self, name, advance, box, rows):
        self.name = name
        self.advance = advance
        self.box = box  # width, height, x offset, y offset of the ink, relative to the origin
        self.rows = rows  # top row first, each a string of '0' and '1', one per box column


def read_bdf(pcf_path, workdir):
    """Returns the FONT name, the FONTBOUNDINGBOX and the glyphs by encoding of a PCF file."""
    bdf_path = os.path.join(workdir, os.path.basename(pcf_path) + ".bdf")
    subprocess.run(["pcf2bdf", "-o", bdf_path, pcf_path], check=True)
    return parse_bdf(bdf_path)


def parse_bdf(bdf_path):
    """Returns the FONT name, the FONTBOUNDINGBOX and the glyphs by encoding of a BDF file."""
    with open(bdf_path, encoding="latin-1") as f:
        lines = f.read().splitlines()
    name, bounding_box, glyphs = None, None, {}
    i = 0
    while i < len(lines):
        words = lines[i].split()
        if words and words[0] == "FONT":
            name = lines[i][len("FONT "):].strip()
        elif words and words[0] == "FONTBOUNDINGBOX":
            bounding_box = tuple(int(w) for w in words[1:5])
        elif words and words[0] == "STARTCHAR":
            i, encoding, glyph = read_char(lines, i)
            if encoding >= 0:
                glyphs[encoding] = glyph
        i += 1
    return name, bounding_box, glyphs


def read_char(lines, i):
    """Reads the glyph starting at lines[i] (STARTCHAR); returns the ENDCHAR index with it."""
    name = lines[i].split(None, 1)[1].strip()
    encoding, advance, box, rows = -1, None, None, []
    i += 1
    while lines[i].strip() != "ENDCHAR":
        words = lines[i].split()
        if words[0] == "ENCODING":
            encoding = int(words[1])
        elif words[0] == "DWIDTH":
            advance = int(words[1])
        elif words[0] == "BBX":
            box = tuple(int(w) for w in words[1:5])
        elif words[0] == "BITMAP":
            for _ in range(box[1]):
                i += 1
                hex_row = lines[i].strip()
                bits = bin(int(hex_row, 16))[2:].zfill(4 * len(hex_row))
                rows.append(bits[: box[0]])
        i += 1
    return i, encoding, Glyph(name, advance, box, rows)


def cell_rows(glyph, height, origin_y):
    """The glyph as `height` rows of `advance` pixels, bottom row first, ink clipped to the cell."""
    width = glyph.advance
    box_width, box_height, x_offset, y_offset = glyph.box
    cell = [[0] * width for _ in range(height)]
    for r, bits in enumerate(glyph.rows):
        # The box's top row is r = 0; its bottom row sits y_offset rows from the baseline.
        y = origin_y + y_offset + (box_height - 1 - r)
        if not 0 <= y < height:
            raise ValueError("glyph %s reaches outside the cell" % glyph.name)
        for c, bit in enumerate(bits):
            x = x_offset + c
            if bit == "1" and 0 <= x < width:
                cell[y][x] = 1
    return cell


def glyph_bytes(glyph, height, origin_y):
    """Width byte, then the rows bottom first, each in whole bytes with the MSB leftmost."""
    width = glyph.advance
    data = [width]
    for row in cell_rows(glyph, height, origin_y):
        padded = row + [0] * (-width % 8)
        for k in range(0, len(padded), 8):
            data.append(int("".join(str(b) for b in padded[k : k + 8]), 2))
    return data


def font_glyphs(stem, x_name, height, origin_y, proportional, workdir):
    """Returns the glyph of every code 0..255 (None where the shared blank is used)."""
    base = os.path.join(FONT_DIR, stem)
    name, box, glyphs = read_bdf(base + "-ISO8859-1.pcf.gz", workdir)
    if name.lower() != x_name.lower():
        raise ValueError("%s is %s, not %s" % (stem, name, x_name))
    if (box[1] + 1, 1 - box[3]) != (height, origin_y):
        raise ValueError("%s gives height %d, originY %d" % (stem, box[1] + 1, 1 - box[3]))
    if proportional:
        _, _, unicode_glyphs = read_bdf(base + ".pcf.gz", workdir)
        for code, unicode_code in QUOTE_CODES.items():
            glyphs[code] = unicode_glyphs[unicode_code]
    shared = BLANK_CODES | (CONTROL_CODES if proportional else set())
    table = []
    for code in range(256):
        if code in shared:
            table.append(None)
        elif code in glyphs:
            table.append(glyphs[code])
        else:
            raise ValueError("%s has no glyph for code %d" % (stem, code))
    if any(bits != "0" * len(bits) for bits in glyphs[SPACE].rows):
        raise ValueError("%s: the space has ink" % stem)
    return glyphs[SPACE], table


# The Latin letters beyond Latin-1 that the catalogues hold (ł ś ě ř ů ğ ş ı İ, Vietnamese's
# ầ ở ự ...) come from the same fonts' ISO 10646 files, so that they match the letters beside them.
LATIN_EXTENDED = [(0x0100, 0x024F), (0x1E00, 0x1EFF)]

# The fonts draw no hook above: a letter with one is its acute form with the acute replaced by
# this hook, in the pixel size of each font (rows top first).
HOOKS = {10: ["##", ".#", "#."], 18: [".##.", "#..#", "...#", "..#.", "..#."]}


def is_latin_extended(code):
    return any(first <= code <= last for first, last in LATIN_EXTENDED)


def ink(glyph):
    """The glyph's pixels as (x, y) from its origin, y up."""
    width, height, x_offset, y_offset = glyph.box
    return {(x_offset + c, y_offset + height - 1 - r)
            for r, bits in enumerate(glyph.rows) for c, bit in enumerate(bits) if bit == "1"}


def from_ink(name, advance, pixels):
    """A glyph of the pixels, boxed tightly."""
    if not pixels:
        return Glyph(name, advance, (0, 0, 0, 0), [])
    left, right = min(x for x, _ in pixels), max(x for x, _ in pixels)
    bottom, top = min(y for _, y in pixels), max(y for _, y in pixels)
    rows = ["".join("1" if (x, y) in pixels else "0" for x in range(left, right + 1))
            for y in range(top, bottom - 1, -1)]
    return Glyph(name, advance, (right - left + 1, top - bottom + 1, left, bottom), rows)


def with_hook(hooked, acute, plain, pixel_size):
    """The letter with a hook above drawn as its acute form, the acute's pixels (those the plain
    letter lacks) replaced by the hook standing where the acute stood."""
    mark = ink(acute) - ink(plain)
    left, bottom = min(x for x, _ in mark), min(y for _, y in mark)
    hook = HOOKS[pixel_size]
    pixels = (ink(acute) - mark) | {(left + c, bottom + len(hook) - 1 - r)
                                    for r, bits in enumerate(hook)
                                    for c, bit in enumerate(bits) if bit == "#"}
    return from_ink("hook" + hooked.upper(), acute.advance, pixels)


def pulled_down(pixels, edge, limit, name):
    """The pixels with those above row `edge` (a mark above the letter) brought down to row
    `limit` at most: blank rows between close first, the highest first, then the two neighbouring
    rows that share the most ink merge."""
    def row(y):
        return {x for x, yy in pixels if yy == y}

    while max(y for _, y in pixels) > limit:
        highest = max(y for _, y in pixels)
        blanks = [y for y in range(edge + 1, highest) if not row(y)]
        if blanks:
            dropped = max(blanks)
        elif highest - 1 > edge:
            dropped = max(range(edge + 2, highest + 1),
                          key=lambda y: (len(row(y) & row(y - 1)), y))
            pixels = pixels | {(x, dropped - 1) for x in row(dropped)}
        else:
            raise ValueError("%s cannot be fitted into the cell" % name)
        pixels = {(x, y - 1 if y > dropped else y) for x, y in pixels if y != dropped}
    return pixels


def fitted(glyph, base, height, origin_y):
    """The glyph with the marks that reach past the cell pulled into it, above and below the base
    letter, so that stacked marks stay inside the text's box."""
    pixels = ink(glyph)
    base_rows = [y for _, y in ink(base)]
    for sign, edge, limit in ((1, max(base_rows), height - origin_y - 1),
                              (-1, -min(base_rows), origin_y)):
        flipped = {(x, sign * y) for x, y in pixels}
        pixels = {(x, sign * y) for x, y in pulled_down(flipped, edge, limit, glyph.name)}
    return from_ink(glyph.name, glyph.advance, pixels)


def latin_extended_glyphs(stem, pixel_size, characters, height, origin_y, workdir):
    """The glyphs of the characters (Latin letters beyond Latin-1) from the font's ISO 10646
    file, by code, each fitted into the cell of height rows."""
    _, _, glyphs = read_bdf(os.path.join(FONT_DIR, stem + ".pcf.gz"), workdir)
    found = {}
    for c in characters:
        base = unicodedata.normalize("NFD", c)[0]
        glyph = glyphs.get(ord(c))
        if glyph is None and "\u0309" in unicodedata.normalize("NFD", c):
            plain = unicodedata.normalize("NFC", unicodedata.normalize("NFD", c).replace(
                "\u0309", ""))
            acute = unicodedata.normalize("NFC", plain + "\u0301")
            if len(plain) == 1 and len(acute) == 1 and ord(acute) in glyphs:
                glyph = with_hook(c, glyphs[ord(acute)], glyphs[ord(plain)], pixel_size)
        if glyph is None:
            raise ValueError("%s has no glyph for %s" % (stem, c))
        found[ord(c)] = fitted(glyph, glyphs[ord(base)], height, origin_y)
    return found


def format_bytes(data, indent):
    """The bytes as C initialisers, wrapped to lines of at most 100 columns."""
    items = [str(data[0])] + ["0x%02x" % b for b in data[1:]]
    lines, line = [], indent
    for item in items:
        piece = item + ","
        if len(line) + len(piece) + 1 > 100:
            lines.append(line.rstrip())
            line = indent
        line += piece + " "
    lines.append(line.rstrip())
    return "\n".join(lines)


def write_font(out, table_name, stem, x_name, height, origin_y, proportional, workdir):
    space, table = font_glyphs(stem, x_name, height, origin_y, proportional, workdir)
    out.append("// %s: %s, %d rows, originY %d." % (table_name, x_name, height, origin_y))
    out.append("const unsigned char k%sBlank[] = {" % table_name)
    out.append(format_bytes(glyph_bytes(space, height, origin_y), "    "))
    out.append("};")
    for code, glyph in enumerate(table):
        if glyph is None or code == SPACE:
            continue
        out.append("const unsigned char k%s_%d[] = {  // %s" % (table_name, code, glyph.name))
        out.append(format_bytes(glyph_bytes(glyph, height, origin_y), "    "))
        out.append("};")
    out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("const unsigned char* const k%sGlyphs[256] = {" % table_name)
    for code, glyph in enumerate(table):
        if glyph is None or code == SPACE:
            out.append("    k%sBlank," % table_name)
        else:
            out.append("    k%s_%d," % (table_name, code))
    out.append("};")
    out.append("")


def generate():
    out = [
        "// Generated by scripts/generate_fonts.py; do not edit.",
        "// Glyph tables of the bitmap fonts, made from the X Window System fonts. Each glyph is",
        "// its width, then the font's height in rows of ceil(width / 8) bytes, bottom row first,",
        "// the most significant bit being the leftmost pixel.",
        "// clang-format off",
        "",
        '#include "graph/gldraw_fonts.h"',
        "",
    ]
    with tempfile.TemporaryDirectory() as workdir:
        for font in FONTS:
            out.append("namespace {")
            out.append("")
            write_font(out, *font, workdir)
    return "\n".join(out)


def main():
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "graph",
                           "generated", "gldraw_fonts.cpp")
    path = sys.argv[1] if len(sys.argv) > 1 else default
    text = generate()
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
