#!/usr/bin/env python3
"""The tool's PNG at the defaults and at the largest state against the pictures kept beside this
script, pixel for pixel: the painter draws a dense curve through a few points per pixel column,
and no way of choosing or drawing them may move a pixel.

Usage: png_as_before.py TOOL WORK_DIR
A change to the curves themselves (the simulation, its noise) changes these pictures on purpose;
draw them again with the tool's arguments below, --seed 1 --png pictures/NAME.png.
"""
import os
import subprocess
import sys

PICTURES = {
    "defaults": [],
    "largest": ["linkCcdSpan=0", "ccdSpan=10", "ccdElements=2000", "refractiveIndex=3",
                "ccdSpan=800"],
}


def rgb_of_png(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True, timeout=20).stdout


def main():
    tool, work = sys.argv[1:3]
    os.makedirs(work, exist_ok=True)
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")
    failed = 0
    for name, assignments in PICTURES.items():
        png = os.path.join(work, name + ".png")
        subprocess.run([tool, *assignments, "--seed", "1", "--png", png], check=True,
                       capture_output=True, timeout=120)
        drawn, kept = rgb_of_png(png), rgb_of_png(os.path.join(here, name + ".png"))
        differing = sum(drawn[i:i + 3] != kept[i:i + 3] for i in range(0, len(kept), 3))
        if len(drawn) != len(kept) or differing:
            print(f"{name}: {differing} pixels differ from pictures/{name}.png")
            failed = 1
        else:
            print(f"{name}: pixel for pixel as pictures/{name}.png")
    return failed


if __name__ == "__main__":
    sys.exit(main())
