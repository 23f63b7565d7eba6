#!/usr/bin/env python3
"""The SVG's text lands on the PNG's pixels in librsvg and in Chromium, for several sizes,
backgrounds, text scales and with the legend and readouts; the words stay in the SVG as text.

Usage: svg_text_test.py TOOL WORK_DIR CHROMIUM
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"
RECTS = ((0.09, 0.59, 0.49, 0.97), (0.59, 0.59, 0.99, 0.97), (0.09, 0.09, 0.99, 0.47))
CASES = (
    ("default", []),
    ("white", ["--background", "white", "--size", "500x400"]),
    ("projector", ["--size", "1920x1080", "--scale", "1.5", "--legend", "--readouts"]),
    ("large_text", ["--size", "1000x700", "--scale", "2", "--background", "white", "octType=0",
                    "--scan"]),
)


def fail(message):
    print(message)
    sys.exit(1)


def rgb_of(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True, timeout=120).stdout


def margin_pixels(width, height):
    """The pixels outside every plot rectangle and its ticks: only text is drawn there."""
    for y in range(height):
        for x in range(width):
            fx, fy = (x + 0.5) / width, 1 - (y + 0.5) / height
            if not any(l - 0.012 <= fx <= r + 0.012 and b - 0.012 <= fy <= t + 0.012
                       for l, b, r, t in RECTS):
                yield 3 * (y * width + x)


def compare(name, png, rendered, width, height):
    a, b = rgb_of(png), rgb_of(rendered)
    if len(a) != len(b):
        fail(f"{name}: {rendered} is not {width}x{height}")
    ground = a[0:3]
    lit = differ = 0
    for i in margin_pixels(width, height):
        lit += a[i:i + 3] != ground
        differ += max(abs(a[i + k] - b[i + k]) for k in range(3)) > 8
    print(f"{name} {os.path.basename(rendered)}: {lit} text pixels, {differ} differ")
    if lit < 1000 or differ:
        fail(f"{name}: the text of {rendered} is not where the PNG has it")


def main(tool, work, chromium):
    os.makedirs(work, exist_ok=True)
    for name, args in CASES:
        png, svg = (os.path.join(work, name + ext) for ext in (".png", ".svg"))
        subprocess.run([tool, "--seed", "4", *args, "--png", png, "--svg", svg], check=True,
                       timeout=120)
        root = ElementTree.parse(svg).getroot()
        width, height = int(root.get("width")), int(root.get("height"))
        texts = [t for t in root.iter(SVG + "text")]
        if not texts or any(not t.text or t.get("fill-opacity") != "0" for t in texts):
            fail(f"{name}: the words are not kept as unseen text")
        rsvg = os.path.join(work, name + "_rsvg.png")
        subprocess.run(["rsvg-convert", svg, "-o", rsvg], check=True, timeout=120)
        compare(name, png, rsvg, width, height)
        chrome = os.path.join(work, name + "_chromium.png")
        subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu",
                        "--hide-scrollbars", "--force-device-scale-factor=1",
                        f"--window-size={width},{height}", f"--screenshot={chrome}",
                        "file://" + os.path.abspath(svg)],
                       check=True, capture_output=True, timeout=120)
        compare(name, png, chrome, width, height)


if __name__ == "__main__":
    main(*sys.argv[1:4])
