#!/usr/bin/env python3
"""The tool's figures and tables, checked from the files alone as a teacher would use them.

Usage: figures_test.py TOOL WORK_DIR CHECK [png]
CHECK is svg, csv, errors or b_scan; "png" says the tool was built with PNG output.
"""
import csv
import json
import math
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"
# The plot rectangles (left, bottom, right, top) in canvas fractions, origin at the bottom left.
RECTS = ((0.09, 0.59, 0.49, 0.97), (0.59, 0.59, 0.99, 0.97), (0.09, 0.09, 0.99, 0.47))


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def tool(*args, status=0):
    run = subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=60)
    expect(run.returncode == status,
           f"tomoveil-sim {' '.join(args)}: status {run.returncode}, stderr {run.stderr!r}")
    return run


def rgb_of(path, *convert_args):
    return subprocess.run(["convert", path, *convert_args, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True, timeout=60).stdout


# The ground and the curve colours of the two palettes (graph/graphs.cpp).
PALETTES = {
    "black": ((0, 0, 0), {"pulse": (0, 255, 255), "material": (255, 255, 0),
                          "measurement": (255, 0, 255)}),
    "white": ((255, 255, 255), {"pulse": (0, 128, 153), "material": (179, 115, 0),
                                "measurement": (179, 0, 153)}),
}


def classes(data, width, palette):
    """Pixel positions per colour: pixels that are that colour laid over the ground with at
    least a third of its strength (smoothed lines are drawn partly transparent)."""
    ground, colours = palette
    found = {name: set() for name in colours}
    for i in range(0, len(data), 3):
        p = [data[i + j] - ground[j] for j in range(3)]
        if not any(p):
            continue
        for name, colour in colours.items():
            c = [colour[j] - ground[j] for j in range(3)]
            alpha = sum(a * b for a, b in zip(p, c)) / sum(b * b for b in c)
            if alpha > 0.33 and sum(abs(a - alpha * b) for a, b in zip(p, c)) < 40:
                found[name].add((i // 3 % width, i // 3 // width))
                break
    return found


def near(points, others, radius):
    """The share of points that have a point of others within radius (in x and y)."""
    if not points:
        return 1.0
    hits = sum(any((x + dx, y + dy) in others for dx in range(-radius, radius + 1)
                   for dy in range(-radius, radius + 1)) for x, y in points)
    return hits / len(points)


def check_svg(work, with_png):
    for background in ("black", "white"):
        svg = os.path.join(work, f"figure_{background}.svg")
        png = os.path.join(work, f"figure_{background}.png")
        args = ["--seed", "4", "--background", background, "--svg", svg]
        tool(*args, *(["--png", png] if with_png else []))
        root = ElementTree.parse(svg).getroot()  # fails on anything but well-formed XML
        expect(root.tag == SVG + "svg" and root.get("width") == "724" and
               root.get("height") == "753", f"root element {root.tag} {root.attrib}")
        texts = [t.text for t in root.iter(SVG + "text")]
        for title in ("Pulse", "Spectra", "Actual and measured scatter", "Frequency (THz)",
                      "Intensity (dB)", "-100", "540"):
            expect(title in texts, f"no text '{title}' in {texts}")
        # Fitted to the bitmap text's width, no text crosses the y axis of a graph.
        for t in root.iter(SVG + "text"):
            x, y, length = float(t.get("x")), float(t.get("y")), float(t.get("textLength"))
            expect(length > 0, f"text '{t.text}' without its width")
            for left, bottom, _, top in RECTS:
                expect(not ((1 - top) * 753 <= y <= (1 - bottom) * 753 and
                            x < left * 724 < x + length), f"'{t.text}' crosses an axis")
        clips = {c.get("id"): c for c in root.iter(SVG + "clipPath")}
        expect(len(clips) == 3, f"clip paths {list(clips)}")
        groups = [g for g in root.iter(SVG + "g") if g.get("clip-path")]
        expect(all(g.get("clip-path")[5:-1] in clips for g in groups), "unclipped curves")
        lines = [p for g in groups for p in g.iter(SVG + "polyline")]
        expect(len(lines) >= 6, f"{len(lines)} curves")
        if not with_png:
            continue

        # rsvg antialiases on its own: the curves must lie where the canvas draws them, to a
        # pixel. The text is an outline font a little wider than the bitmap one (monospace
        # against Helvetica), so axes and text together are held to three pixels and 90%.
        rendered = os.path.join(work, f"figure_{background}_rsvg.png")
        subprocess.run(["rsvg-convert", svg, "-o", rendered], check=True, timeout=60)
        ground, colours = PALETTES[background]
        palette = (ground, dict(colours, ink=tuple(255 - c for c in ground)))
        drawn = classes(rgb_of(png), 724, palette)
        vector = classes(rgb_of(rendered, "-background", "none", "-flatten"), 724, palette)
        for name, radius, share, most in (("pulse", 1, 0.99, 1.15), ("material", 1, 0.99, 1.15),
                                          ("measurement", 1, 0.99, 1.15), ("ink", 3, 0.9, 1.4)):
            expect(len(drawn[name]) > 1000, f"{background}: few {name} pixels in the PNG")
            ratio = len(vector[name]) / len(drawn[name])
            covered = near(drawn[name], vector[name], radius)
            found = near(vector[name], drawn[name], radius)
            print(f"{background} {name}: {len(drawn[name])} PNG and {len(vector[name])} SVG "
                  f"pixels, {covered:.3f} of the PNG's near the SVG's, {found:.3f} the other way")
            expect(0.9 < ratio < most and covered > share and found > share,
                   f"{background}: the {name} pixels differ between the PNG and the SVG")


def check_csv(work, _):
    folder = os.path.join(work, "csv")
    state = json.loads(tool("--seed", "3", "--json", "-", "--csv", folder).stdout)
    tables = {}
    for name in ("pulse", "spectra", "scatter_actual", "scatter_measured"):
        with open(os.path.join(folder, name + ".csv"), newline="") as f:
            rows = list(csv.reader(f))
        header, body = rows[0], rows[1:]
        expect(all(len(row) == len(header) for row in body), f"{name}: ragged rows")
        columns = {h: [float(row[i]) for row in body] for i, h in enumerate(header)}
        for h, values in columns.items():
            expect(all(math.isfinite(v) for v in values), f"{name}.{h}: not finite")
        tables[name] = columns

    expect(list(tables["pulse"]) == ["depth_um", "pulse_level_au"], f"{list(tables['pulse'])}")
    expect(list(tables["spectra"]) == ["frequency_THz", "pulse_spectrum_dB", "scatter_spectrum_dB",
                                       "interference_spectrum_dB"], f"{list(tables['spectra'])}")
    expect(list(tables["scatter_actual"]) == ["depth_um", "actual_scatter_dB"], "actual header")
    expect(list(tables["scatter_measured"]) == ["depth_um", "measured_scatter_dB"],
           "measured header")

    def close(a, b):
        return abs(a - b) <= 1e-9 * max(1, abs(b))

    def same(values, expected, what):
        expect(len(values) == len(expected), f"{what}: {len(values)} rows, {len(expected)} wanted")
        bad = [i for i, (a, b) in enumerate(zip(values, expected)) if not close(a, b)]
        expect(not bad, f"{what}: row {bad[:1]} is {values[bad[0]] if bad else ''}")

    m, n, k = state["materialCount"], state["spectrumCount"], state["measureCount"]
    # Depths in microns from metres, frequencies in THz from rad/s.
    same(tables["pulse"]["depth_um"], [z * 1e6 for z in state["pulseAxis"][:state["pulseCount"]]],
         "pulse depth")
    same(tables["pulse"]["pulse_level_au"], state["pulse"][:state["pulseCount"]], "pulse level")
    same(tables["spectra"]["frequency_THz"],
         [w / (2 * math.pi * 1e12) for w in state["frequencyAxis"][:n]], "frequency")
    for column, key in (("pulse_spectrum_dB", "pulseSpectrum"),
                        ("scatter_spectrum_dB", "scatterSpectrum"),
                        ("interference_spectrum_dB", "interferenceSpectrum")):
        same(tables["spectra"][column], [10 * math.log10(abs(v)) for v in state[key][:n]], column)
    # The actual scatter is complex, interleaved: its power in dB; the measured one is real.
    scatter = state["scatter"]
    same(tables["scatter_actual"]["actual_scatter_dB"],
         [10 * math.log10(scatter[2 * i] ** 2 + scatter[2 * i + 1] ** 2) for i in range(m)],
         "actual scatter")
    same(tables["scatter_actual"]["depth_um"], [z * 1e6 for z in state["materialAxis"][:m]],
         "material depth")
    same(tables["scatter_measured"]["measured_scatter_dB"],
         [10 * math.log10(abs(v)) for v in state["measuredScatter"][:k]], "measured scatter")
    same(tables["scatter_measured"]["depth_um"], [z * 1e6 for z in state["measureAxis"][:k]],
         "measurement depth")

    # Before a time-domain scan has run the measured scatter is zero: minus infinity in dB,
    # which the graph leaves out and the table leaves empty.
    tool("octType=0", "--seed", "3", "--csv", folder)
    with open(os.path.join(folder, "scatter_measured.csv"), newline="") as f:
        rows = list(csv.reader(f))[1:]
    expect(rows and all(len(r) == 2 and r[1] == "" and math.isfinite(float(r[0])) for r in rows),
           f"unscanned measured scatter: {rows[:3]}")


def check_errors(work, with_png):
    for args in (["--size", "724"], ["--size", "0x10"], ["--size", "100x99999"],
                 ["--size", "12x34x"], ["--size", "-5x100"], ["--background", "grey"],
                 ["--png"], ["--svg", ""], ["--csv"], ["--scale", "3"], ["--scale", "1,5"],
                 ["--scale", "2x"], ["--scale"]):
        run = tool(*args, status=2)
        expect(args[0] in run.stderr, f"{args}: {run.stderr!r}")
    missing = os.path.join(work, "no", "such", "folder", "figure")
    for option in (["--svg", missing + ".svg"], ["--png", missing + ".png"]):
        run = tool(*option, status=1)
        expect(run.stderr.strip(), f"{option}: no error text")
    blocked = os.path.join(work, "a_file")
    open(blocked, "w").close()
    tool("--csv", os.path.join(blocked, "csv"), status=1)
    if with_png:
        # A size other than the default is honoured.
        png = os.path.join(work, "small.png")
        tool("--size", "320x200", "--png", png)
        info = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True,
                              text=True, check=True).stdout
        expect(info == "320 200", f"a 320x200 picture came out {info}")


def png_grey(data):
    """Columns, rows and the levels (top row first) of an 8-bit grey PNG of stored blocks or
    any deflate."""
    import struct
    import zlib
    expect(data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG")
    at, idat, size = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        expect(zlib.crc32(kind + body) == struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0],
               f"bad CRC in {kind}")
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
            expect(body[8:10] == b"\x08\x00", f"not 8-bit grey: {body[8:10]!r}")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    columns, rows = size
    raw = zlib.decompress(idat)
    expect(len(raw) == rows * (columns + 1), "short image data")
    expect(all(raw[r * (columns + 1)] == 0 for r in range(rows)), "filtered rows")
    return columns, rows, [raw[r * (columns + 1) + 1:(r + 1) * (columns + 1)] for r in range(rows)]


def check_b_scan(work, with_png):
    # The B-scan beside the graphs: the SVG carries the image as a PNG inside, the CSV its dB
    # values, and the tool's PNG shows the very levels the SVG carries.
    import base64
    svg = os.path.join(work, "b_scan.svg")
    png = os.path.join(work, "b_scan.png")
    folder = os.path.join(work, "b_scan_csv")
    state = json.loads(tool("--seed", "5", "bScan=1", "lateralPositions=128", "--json", "-",
                            "--svg", svg, "--csv", folder, *(["--png", png] if with_png else [])).stdout)
    root = ElementTree.parse(svg).getroot()
    images = list(root.iter(SVG + "image"))
    expect(len(images) == 2, f"{len(images)} images in the SVG")
    href = images[0].get("{http://www.w3.org/1999/xlink}href")
    expect(href.startswith("data:image/png;base64,"), f"image {href[:40]!r}")
    columns, rows, levels = png_grey(base64.b64decode(href[len("data:image/png;base64,"):]))
    depths = len(state["measuredScatter"])
    expect((columns, rows) == (128, depths), f"image of {columns} x {rows}, not 128 x {depths}")
    expect(len({v for row in levels for v in row}) > 100, "few grey levels in the image")
    texts = [t.text for t in root.iter(SVG + "text")]
    for words in ("B-scan", "Lateral position (mm)", "Depth (microns)", "dB", "-50", "Spectra"):
        expect(words in texts, f"no text '{words}' in the SVG")

    # The table: a row per line and depth, the image's grey levels from its dB values.
    with open(os.path.join(folder, "b_scan.csv"), newline="") as f:
        table = list(csv.reader(f))
    expect(table[0] == ["lateral_mm", "depth_um", "b_scan_dB"], f"header {table[0]}")
    expect(len(table) == 1 + 128 * depths, f"{len(table) - 1} rows")
    values = [float(row[2]) for row in table[1:]]
    expect(all(math.isfinite(v) for v in values), "a value that is not finite")
    white = math.ceil(max(values) / 10) * 10
    for line in (0, 40, 127):
        for d in range(0, depths, 7):
            db = values[line * depths + d]
            want = round(min(max((db - white + 50) / 50, 0), 1) * 255)
            expect(abs(levels[d][line] - want) <= 1,
                   f"line {line} depth {d}: level {levels[d][line]} for {db} dB")
    if not with_png:
        return

    # The PNG at the middle of each of the image's pixel blocks shows the SVG's level.
    x0, y0 = float(images[0].get("x")), float(images[0].get("y"))
    w, h = float(images[0].get("width")), float(images[0].get("height"))
    picture = rgb_of(png)
    wrong = 0
    for line in range(0, 128, 3):
        for d in range(0, depths, 3):
            px = int(x0 + (line + 0.5) * w / 128)
            py = int(y0 + (d + 0.5) * h / depths)
            r, g, b = picture[3 * (py * 724 + px):3 * (py * 724 + px) + 3]
            wrong += not (r == g == b == levels[d][line])
    expect(wrong == 0, f"{wrong} of the PNG's image pixels differ from the SVG's levels")


def main():
    global TOOL
    TOOL, work, check = sys.argv[1:4]
    with_png = sys.argv[4:] == ["png"]
    os.makedirs(work, exist_ok=True)
    try:
        {"svg": check_svg, "csv": check_csv, "errors": check_errors,
         "b_scan": check_b_scan}[check](work, with_png)
    except Failure as failure:
        print(f"{check}: {failure}", file=sys.stderr)
        return 1
    print(f"{check}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
