#!/usr/bin/env python3
"""The tool's PNG of the start-up state against a screenshot of the window's canvas.

Usage: png_matches_window.py PROGRAM TOOL WORK_DIR
Both draw with the same code and the same Mesa, so they must agree pixel for pixel. The window
seeds the measurement's noise with the calendar second of its start; the tool is given each
second the start may have fallen in, and one of them must reproduce the canvas exactly.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "gui_graph"))
import canvas_gui_test as gui  # noqa: E402


def rgb_of_png(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True, timeout=20).stdout


def main():
    program, tool, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    first = int(time.time())
    p = gui.Program(program, None)
    try:
        last = int(time.time())
        window = p.canvas_bytes(p.picture)
        x, y, w, h = p.canvas
    finally:
        p.close()
    with open(os.path.join(work, "window.rgb"), "wb") as f:
        f.write(window)

    best = None
    for seed in range(first, last + 1):
        png = os.path.join(work, f"tool_{seed}.png")
        subprocess.run([tool, "--seed", str(seed & 0xFFFFFFFF), "--size", f"{w}x{h}",
                        "--png", png], check=True, capture_output=True, timeout=60)
        drawn = rgb_of_png(png)
        if len(drawn) != len(window):
            print(f"the tool drew {len(drawn)} bytes, the canvas has {len(window)}")
            return 1
        differing = [i // 3 for i in range(0, len(window), 3) if drawn[i:i + 3] != window[i:i + 3]]
        if not differing:
            print(f"pixel for pixel the same as the {w}x{h} canvas (seed {seed})")
            return 0
        if best is None or len(differing) < len(best[1]):
            best = (seed, differing)
    seed, differing = best
    where = [(i % w, i // w) for i in differing[:10]]
    print(f"{len(differing)} of {w * h} pixels differ at best (seed {seed}), e.g. at {where}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
