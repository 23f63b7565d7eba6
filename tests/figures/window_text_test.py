#!/usr/bin/env python3
"""The window at twice the text size with the legend and readouts, chosen in its View menu by
the keyboard: its canvas is the tool's PNG of the same view pixel for pixel, and on the canvas
no two texts meet, none leaves it or lies on a plot, and no note hides a curve pixel.

Usage: window_text_test.py PROGRAM TOOL WORK_DIR
The window seeds the measurement's noise with the calendar second of its start; the tool is
given each second the start may have fallen in (png_matches_window.py). The texts' places come
from the tool's SVG of the same view, checked on the window's pixels (text_layout_test.py).
"""
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "gui_graph"))
import canvas_gui_test as gui  # noqa: E402
from text_layout_test import rgb_of, text_faults  # noqa: E402

VIEW = ("--legend", "--readouts", "--scale", "2")


def choose(window, *keys):
    """A View menu item through the menu's mnemonics, as a person types them."""
    gui.xdotool("windowfocus", "--sync", window)
    gui.xdotool("key", "alt+v")
    for key in keys:
        time.sleep(0.3)
        gui.xdotool("key", key)


def main():
    program, tool, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    first = int(time.time())
    p = gui.Program(program, None)
    try:
        last = int(time.time())
        picture = p.picture
        for keys in (["l"], ["r"], ["s", "2"]):
            choose(p.window, *keys)
            picture = p.changed(picture)
        # The panel widens for its words at 2x, and the canvas gives up that width.
        time.sleep(0.5)
        p.canvas = p.wait_for_canvas(p.window)
        picture = p.settled(lambda image: True)
        # The keys framed the graph with the keyboard's attention; a click in the canvas's
        # corner, on no graph, takes the frame away.
        gui.click_control(p.col(0.995), p.row(0.005))
        try:
            picture = p.changed(picture)
        except gui.Failure:
            picture = p.shot()  # no frame had been drawn
        canvas = p.canvas_bytes(picture)
        x, y, w, h = p.canvas
    finally:
        p.close()
    for seed in range(first, last + 1):
        png, svg = (os.path.join(work, f"tool_{seed}{ext}") for ext in (".png", ".svg"))
        subprocess.run([tool, "--seed", str(seed & 0xFFFFFFFF), "--size", f"{w}x{h}", *VIEW,
                        "--png", png, "--svg", svg], check=True, capture_output=True, timeout=60)
        if rgb_of(png) != canvas:
            continue
        faults = text_faults(ElementTree.parse(svg).getroot(), canvas)
        for fault in faults[:10]:
            print(fault)
        print(f"the {w}x{h} canvas at 2x with the legend and readouts is the tool's picture "
              f"(seed {seed}); {len(faults)} faults in its texts")
        return 1 if faults else 0
    print(f"the {w}x{h} canvas at 2x differs from the tool's picture at every seed")
    return 1


if __name__ == "__main__":
    sys.exit(main())
