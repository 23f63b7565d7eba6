#!/usr/bin/env python3
"""The tool's figures keep their texts readable at every size, text scale and language, with
and without the legend and readouts, and beside the B-scan: no two painted texts meet, none
leaves the picture or lies on a plot (its curves and its axes), and the PNG shows nothing but
the ground under a text besides the text itself, so no note hides a curve pixel.

The texts' glyphs are read from the SVG of the same figure (each glyph a <use> of a path of
one-pixel rectangles, on the PNG's very pixels: svg_text_test.py), the plots from its clip
rectangles, and the pixels from the PNG.

Usage: text_layout_test.py TOOL WORK_DIR
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "po"))
import pseudo_catalogue  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
XLINK = "{http://www.w3.org/1999/xlink}href"
SIZES = ("320x400", "400x320", "724x753", "1066x535", "1366x768", "1920x1080", "3840x2160")
SCALES = ("1", "1.5", "2")
# "eo" is the pseudo-language of texts twice as long as the English (tests/po/pseudo_catalogue.py),
# which a copy of the tool reads from a locale folder of its own.
LANGUAGES = ("en", "de", "zh_CN", "pt_BR", "ru", "ja", "eo")
NOTES = ((), ("--legend", "--readouts"))
# Beside the B-scan the three graphs keep 60 % of the width: from the page's phone box upwards.
B_SCAN_SIZES = SIZES[2:]


def glyph_rects(root):
    """Each glyph path's rectangles (x, y, width, height) relative to its origin."""
    rects = {}
    for path in root.iter(SVG + "path"):
        if path.get("id"):
            rects[path.get("id")] = [tuple(map(float, m)) for m in re.findall(
                r"M(-?[\d.]+),(-?[\d.]+)h(-?[\d.]+)v(-?[\d.]+)", path.get("d"))]
    return rects


def texts_of(root):
    """Each painted text: its words, colour and the box of its glyphs' pixels (left, top, right,
    bottom, y down) and the pixels themselves."""
    rects = glyph_rects(root)
    texts = []
    for group in root.iter(SVG + "g"):
        fill = group.get("fill")
        for text in group:
            if text.tag != SVG + "g" or not len(text) or text[0].tag != SVG + "use":
                continue
            colour = text.get("fill", fill)
            pixels = set()
            for use in text:
                x0, y0 = float(use.get("x")), float(use.get("y"))
                for x, y, w, h in rects[use.get(XLINK)[1:]]:
                    for px in range(round(x0 + x), round(x0 + x + w)):
                        for py in range(round(y0 + y), round(y0 + y + h)):
                            pixels.add((px, py))
            if pixels:
                xs, ys = [p[0] for p in pixels], [p[1] for p in pixels]
                texts.append({"colour": colour, "pixels": pixels,
                              "box": (min(xs), min(ys), max(xs) + 1, max(ys) + 1)})
    words = [t.text for t in root.iter(SVG + "text")]
    assert len(words) == len(texts), (len(words), len(texts))
    for text, word in zip(texts, words):
        text["words"] = word
    return texts


def plots_of(root):
    """The plot rectangles (left, top, right, bottom), with the axis lines at their left and
    bottom edges."""
    plots = []
    for clip in root.iter(SVG + "clipPath"):
        r = clip[0]
        x, y, w, h = (float(r.get(k)) for k in ("x", "y", "width", "height"))
        plots.append((x - 1, y, x + w, y + h + 1))
    return plots


def meet(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def text_faults(root, rgb):
    """What keeps the texts of the SVG's figure from being clear, on its picture's pixels (RGB
    bytes, rows from the top)."""
    width, height = int(root.get("width")), int(root.get("height"))
    texts, plots = texts_of(root), plots_of(root)
    faults = []
    for i, t in enumerate(texts):
        box = t["box"]
        if box[0] < 0 or box[1] < 0 or box[2] > width or box[3] > height:
            faults.append(f"{t['words']!r} at {box} leaves the picture")
        for other in texts[:i]:
            if meet(box, other["box"]):
                faults.append(f"{t['words']!r} at {box} meets {other['words']!r} at {other['box']}")
        for plot in plots:
            if meet(box, plot):
                faults.append(f"{t['words']!r} at {box} lies on the plot {plot}")
    ground = rgb[0:3]
    for t in texts:
        own = bytes.fromhex(t["colour"][1:])
        left, top, right, bottom = t["box"]
        under = next(((x, y) for y in range(max(top, 0), min(bottom, height))
                      for x in range(max(left, 0), min(right, width))
                      if rgb[3 * (y * width + x):3 * (y * width + x) + 3] != ground and
                      ((x, y) not in t["pixels"] or
                       rgb[3 * (y * width + x):3 * (y * width + x) + 3] != own)), None)
        if under:
            i = 3 * (under[1] * width + under[0])
            faults.append(f"{t['words']!r}: pixel {under} under it is {rgb[i:i + 3].hex()}")
    return faults


def rgb_of(png):
    return subprocess.run(["convert", png, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True, timeout=120).stdout


def check(tool, work, size, scale, language, notes, state=()):
    name = f"{size}_{scale}_{language}{'_notes' if notes else ''}{''.join('_' + a for a in state)}"
    png, svg = (os.path.join(work, name + ext) for ext in (".png", ".svg"))
    subprocess.run([tool, "--seed", "2", "--size", size, "--scale", scale, "--lang", language,
                    *notes, *state, "--png", png, "--svg", svg], check=True, capture_output=True,
                   timeout=120)
    root = ElementTree.parse(svg).getroot()
    faults = text_faults(root, rgb_of(png))
    needed = {"en": "Pulse", "de": "Puls", "zh_CN": None, "pt_BR": "Pulso", "ru": "Импульс",
              "ja": None, "eo": pseudo_catalogue.pseudo("Pulse")}[language]
    if needed and needed not in [t.text for t in root.iter(SVG + "text")]:
        faults.append(f"the title {needed!r} is missing")
    os.remove(png)
    os.remove(svg)
    return name, faults


def pseudo_tool(tool, work):
    """The tool (and its PNG module) copied into work/pseudo/bin beside the pseudo-catalogue in
    work/pseudo/locale."""
    folder = os.path.join(work, "pseudo")
    shutil.rmtree(folder, ignore_errors=True)
    messages = os.path.join(folder, "locale", "eo", "LC_MESSAGES")
    os.makedirs(messages)
    os.makedirs(os.path.join(folder, "bin"))
    po = os.path.join(folder, "eo.po")
    pseudo_catalogue.write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                        "po", "tomoveil.pot"), po)
    subprocess.run(["msgfmt", "-o", os.path.join(messages, "tomoveil.mo"), po], check=True)
    copy = os.path.join(folder, "bin", os.path.basename(tool))
    shutil.copy2(tool, copy)
    # The PNG drawing, a module the tool loads from its own folder.
    module = os.path.join(os.path.dirname(tool), "tomoveil-sim-png.so")
    if os.path.exists(module):
        shutil.copy2(module, os.path.join(folder, "bin"))
    return copy


def main(tool, work):
    os.makedirs(work, exist_ok=True)
    tools = {"eo": pseudo_tool(tool, work)}
    cases = [(size, scale, language, notes) for size in SIZES for scale in SCALES
             for language in LANGUAGES for notes in NOTES]
    cases += [(size, scale, language, (), ("bScan=1",)) for size in B_SCAN_SIZES
              for scale in SCALES for language in ("en", "de", "ja")]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for name, faults in pool.map(lambda c: check(tools.get(c[2], tool), work, *c), cases):
            if faults:
                failed += 1
                print(f"{name}: {len(faults)} faults, first: " + "; ".join(faults[:3]))
    print(f"{len(cases) - failed} of {len(cases)} figures keep their texts clear")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
