#!/usr/bin/env python3
"""Drives the real program in an X server and checks the graphs by colour in screenshots.

Usage: canvas_gui_test.py PROGRAM CHECK [SCREENSHOT_DIR]
The checks are fuzzy on purpose (counts and positions of coloured pixels with a tolerance),
since antialiased lines differ between OpenGL implementations.
"""
import os
import subprocess
import sys
import time

# Plot rectangles (left, bottom, right, top) in canvas fractions, origin at the bottom left.
RECTS = {
    "pulse": (0.09, 0.59, 0.49, 0.97),
    "spectra": (0.59, 0.59, 0.99, 0.97),
    "scatter": (0.09, 0.09, 0.99, 0.47),
}


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, timeout=20).stdout


def xdotool(*args):
    run("xdotool", *map(str, args))


def click_control(x, y):
    # The toolkit's controls take a click only once the pointer has been seen over them.
    xdotool("mousemove", x, y)
    time.sleep(0.3)
    xdotool("click", 1)


class Image:
    def __init__(self, ppm):
        # Binary PPM: "P6 width height maxval" then RGB bytes.
        fields = []
        pos = 0
        while len(fields) < 4:
            while ppm[pos : pos + 1].isspace():
                pos += 1
            end = pos
            while not ppm[end : end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[pos + 1 :]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return self.data[i], self.data[i + 1], self.data[i + 2]


def kind(rgb):
    """The curve colour or text white a pixel shows, or None for black and mixed shades."""
    r, g, b = rgb
    hi, lo = 150, 90
    if r < lo and g > hi and b > hi:
        return "cyan"
    if r > hi and g > hi and b < lo:
        return "yellow"
    if r > hi and g < lo and b > hi:
        return "magenta"
    if r > 200 and g > 200 and b > 200:
        return "white"
    return None


def coloured(rgb):
    return max(rgb) - min(rgb) > 60


def expect_no_spill(p, image):
    """No curve colour outside the rectangles' own pixels: antialiased lines are cut there too."""
    x, y, w, h = p.canvas
    # A rectangle's pixels run from its left and bottom edges up to, not onto, its right and top.
    boxes = [(x0, y0 + 1, x1 - 1, y1) for x0, y0, x1, y1 in (p.box(g) for g in RECTS)]
    spilt = [(px, py, image.pixel(px, py)) for py in range(y, y + h) for px in range(x, x + w)
             if not any(b[0] <= px <= b[2] and b[1] <= py <= b[3] for b in boxes)
             and coloured(image.pixel(px, py))]
    expect(not spilt, f"{len(spilt)} curve pixels outside the plot rectangles, e.g. {spilt[:3]}")


class Program:
    def __init__(self, path, shots, scale=1):
        self.path, self.shots = path, shots
        env = dict(os.environ, GDK_SCALE=str(scale))
        # Its standard error stays the test's, where a sanitizer's report shows.
        self.process = subprocess.Popen([path], stdout=subprocess.DEVNULL, env=env)
        window = run("timeout", "20", "xdotool", "search", "--sync", "--onlyvisible",
                     "--name", "^Tomoveil OCT Simulation$").split()[0].decode()
        self.window = window
        self.canvas = self.wait_for_canvas(window)
        self.picture = self.settled(lambda image: self.count(image, "pulse", "cyan") > 100)

    @classmethod
    def wait_for_canvas(cls, window):
        # The frame can be mapped a moment before its children are laid out.
        deadline = time.time() + 20
        while True:
            canvas = cls.find_canvas(window)
            if canvas is not None or time.time() > deadline:
                expect(canvas is not None, "no canvas window found")
                return canvas
            time.sleep(0.1)

    @staticmethod
    def find_canvas(window):
        # The canvas is the frame's largest child window (the OpenGL drawable).
        best = None
        for line in run("xwininfo", "-children", "-id", window).decode().splitlines():
            parts = line.split()
            for part in parts:
                if "x" in part and "+" in part and part[0].isdigit():
                    size, _, offset = part.partition("+")
                    w, h = map(int, size.split("x"))
                    x, y = map(int, offset.split("+"))
                    if best is None or w * h > best[2] * best[3]:
                        best = (x, y, w, h)
                    break
        return best if best is not None and best[2] > 300 else None

    def quit(self):
        """Ends the program with Ctrl+Q, as a user does, so that its own exit runs (under
        AddressSanitizer the leak check too); fails unless it ends with status 0. A key sent
        while a loaded server is busy can be lost."""
        for _ in range(3 if self.process.poll() is None else 0):
            subprocess.run(["xdotool", "windowfocus", "--sync", self.window, "key", "ctrl+q"],
                           check=False, timeout=20)
            try:
                status = self.process.wait(60)
                break
            except subprocess.TimeoutExpired:
                continue
        else:
            if self.process.poll() is None:
                raise Failure("the program did not end on Ctrl+Q")
            status = self.process.returncode
        expect(status == 0, f"the program ended with status {status}")

    def close(self):
        """Ends what a failed check left running."""
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def shot(self):
        return Image(run("import", "-window", "root", "-depth", "8", "ppm:-"))

    def save(self, image, name):
        if self.shots:
            x, y, w, h = self.canvas
            run("import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}",
                os.path.join(self.shots, name + ".png"))

    def settled(self, ready, timeout=15):
        """The first picture for which ready() holds and that stays the same for a moment."""
        deadline = time.time() + timeout
        previous = None
        while time.time() < deadline:
            image = self.shot()
            if ready(image) and previous is not None and self.canvas_bytes(image) == \
                    self.canvas_bytes(previous):
                return image
            previous = image if ready(image) else None
            time.sleep(0.2)
        raise Failure("the picture did not settle")

    def changed(self, before):
        return self.settled(lambda image: self.canvas_bytes(image) != self.canvas_bytes(before))

    def canvas_bytes(self, image):
        x, y, w, h = self.canvas
        return b"".join(image.data[3 * ((y + r) * image.width + x):
                                   3 * ((y + r) * image.width + x + w)] for r in range(h))

    # Positions: canvas fractions to screen pixels.
    def col(self, fx):
        return self.canvas[0] + int(round(fx * self.canvas[2]))

    def row(self, fy):
        return self.canvas[1] + self.canvas[3] - 1 - int(round(fy * self.canvas[3]))

    def box(self, graph, inset=0):
        left, bottom, right, top = RECTS[graph]
        return (self.col(left) + inset, self.row(top) + inset, self.col(right) - inset,
                self.row(bottom) - inset)

    def count(self, image, graph, colour, inset=3):
        x0, y0, x1, y1 = self.box(graph, inset)
        return sum(kind(image.pixel(x, y)) == colour for y in range(y0, y1 + 1)
                   for x in range(x0, x1 + 1))

    def feature_lines(self, image):
        """Columns of the scatter graph crossed by a long vertical yellow line (feature edges)."""
        x0, y0, x1, y1 = self.box("scatter", 3)
        long = 0.4 * (y1 - y0)
        columns = [x for x in range(x0, x1 + 1)
                   if sum(kind(image.pixel(x, y)) == "yellow" for y in range(y0, y1 + 1)) > long]
        lines = []
        for x in columns:  # neighbouring columns are one antialiased line
            if lines and x - lines[-1][-1] <= 1:
                lines[-1].append(x)
            else:
                lines.append([x])
        return [sum(group) / len(group) for group in lines]

    def drag(self, button, start, end, steps=8):
        xdotool("mousemove", self.col(start[0]), self.row(start[1]))
        xdotool("mousedown", button)
        for i in range(1, steps + 1):
            fx = start[0] + (end[0] - start[0]) * i / steps
            fy = start[1] + (end[1] - start[1]) * i / steps
            xdotool("mousemove", self.col(fx), self.row(fy))
        # No pause before letting go: the toolkit may fold the last motion into the release.
        xdotool("mouseup", button)

    def space_over(self, fx, fy):
        xdotool("mousemove", self.col(fx), self.row(fy))
        xdotool("mousemove", self.col(fx) + 1, self.row(fy))
        xdotool("key", "space")


def check_default_picture(p):
    image = p.picture
    p.save(image, "picture")
    counts = {g: {c: p.count(image, g, c) for c in ("cyan", "yellow", "magenta")} for g in RECTS}
    expect(counts["pulse"]["cyan"] > 200, f"pulse graph without cyan: {counts}")
    expect(counts["pulse"]["yellow"] + counts["pulse"]["magenta"] == 0,
           f"pulse graph shows other curves: {counts}")
    for colour in ("cyan", "yellow", "magenta"):
        expect(counts["spectra"][colour] > 200, f"spectra graph without {colour}: {counts}")
    for colour in ("yellow", "magenta"):
        expect(counts["scatter"][colour] > 200, f"scatter graph without {colour}: {counts}")
    expect(counts["scatter"]["cyan"] == 0, f"scatter graph shows cyan: {counts}")

    expect_no_spill(p, image)

    for graph, (left, bottom, right, top) in RECTS.items():
        x0, y0, x1, y1 = p.box(graph)
        # Axis lines along the left and bottom edges.
        left_line = max(sum(kind(image.pixel(cx, yy)) == "white" for yy in range(y0, y1 + 1))
                        for cx in range(x0 - 1, x0 + 2))
        bottom_line = max(sum(kind(image.pixel(xx, ry)) == "white" for xx in range(x0, x1 + 1))
                          for ry in range(y1 - 1, y1 + 2))
        expect(left_line > 0.95 * (y1 - y0), f"{graph}: no y axis line ({left_line})")
        expect(bottom_line > 0.95 * (x1 - x0), f"{graph}: no x axis line ({bottom_line})")

        def white_in(fx0, fy0, fx1, fy1):
            return sum(kind(image.pixel(xx, yy)) == "white"
                       for yy in range(p.row(fy1), p.row(fy0) + 1)
                       for xx in range(p.col(fx0), p.col(fx1) + 1))

        expect(white_in(left, top + 0.005, right, top + 0.03) > 30, f"{graph}: no title")
        expect(white_in(left, bottom - 0.04, right, bottom - 0.015) > 30,
               f"{graph}: no x numbers")
        expect(white_in(left - 0.05, bottom - 0.02, left - 0.015, top) > 8, f"{graph}: no y numbers")
        expect(white_in((left + right) / 2 - 0.05, bottom - 0.06, (left + right) / 2 + 0.05,
                        bottom - 0.04) > 20, f"{graph}: no x-axis name")
        expect(white_in(left - 0.09, (bottom + top) / 2 - 0.02, left - 0.04,
                        (bottom + top) / 2 + 0.01) > 10, f"{graph}: no y-axis name")


def check_resize(p):
    # The canvas takes nine tenths of the growth; everything keeps its place in fractions.
    xdotool("windowsize", p.window, 1200, 900)
    before = p.canvas
    deadline = time.time() + 10
    while p.canvas == before and time.time() < deadline:
        time.sleep(0.2)
        p.canvas = p.find_canvas(p.window)
    expect(p.canvas[2] > before[2] + 150, f"the canvas did not grow: {before} to {p.canvas}")
    p.picture = p.changed(p.picture)
    check_default_picture(p)


def matched(expected, found, tolerance):
    """How many of the expected line positions inside the graph have a line found near them."""
    return sum(any(abs(e - f) <= tolerance for f in found) for e in expected)


def check_move(p):
    before = p.feature_lines(p.picture)
    expect(len(before) >= 8, f"feature lines not found: {before}")

    # The second press of a double click is no press: dragging on with it changes nothing.
    xdotool("mousemove", p.col(0.3), p.row(0.3))
    xdotool("click", 1)
    xdotool("mousedown", 1)
    xdotool("mousemove", p.col(0.5), p.row(0.3))
    xdotool("mouseup", 1)
    time.sleep(0.7)
    expect(p.feature_lines(p.shot()) == before, "a double click started a drag")

    # The middle button and the wheel change nothing.
    p.drag(2, (0.3, 0.3), (0.5, 0.3))
    xdotool("click", 4)
    xdotool("click", 5)
    time.sleep(0.7)
    expect(p.feature_lines(p.shot()) == before, "the middle button or the wheel moved the graph")

    # Leaving the window ends a drag; coming back with the button held does not resume it.
    xdotool("mousemove", p.col(0.3), p.row(0.3))
    xdotool("mousedown", 1)
    xdotool("mousemove", p.canvas[0] + p.canvas[2] + 40, p.row(0.3))
    xdotool("mousemove", p.col(0.5), p.row(0.3))
    xdotool("mousemove", p.col(0.6), p.row(0.3))
    xdotool("mouseup", 1)
    time.sleep(0.7)
    expect(p.feature_lines(p.shot()) == before, "a drag went on after leaving the window")

    p.drag(1, (0.3, 0.3), (0.5, 0.3))
    moved = p.changed(p.picture)
    p.save(moved, "moved")
    expect_no_spill(p, moved)
    shift = p.col(0.5) - p.col(0.3)
    after = p.feature_lines(moved)
    x0, _, x1, _ = p.box("scatter", 3)
    expected = [x + shift for x in before if x + shift < x1 - 2]
    expect(matched(expected, after, 2) == len(expected) and len(after) == len(expected),
           f"lines {before} moved by {shift} gave {after}")

    p.space_over(0.5, 0.3)
    restored = p.changed(moved)
    p.save(restored, "move_restored")
    expect(p.feature_lines(restored) == before, "the space bar did not restore the range")


def check_zoom(p):
    before = p.feature_lines(p.picture)
    centre = (p.col(0.09) + p.col(0.99)) / 2
    start, end = p.col(0.54), p.col(0.54 + 0.9 * 0.25)
    p.drag(3, (0.54, 0.3), (0.54 + 0.9 * 0.25, 0.3))
    zoomed = p.changed(p.picture)
    p.save(zoomed, "zoomed")
    expect_no_spill(p, zoomed)
    # A quarter band to the right zooms x in by 2^-0.25 about the centre of the range.
    factor = 2 ** ((end - start) / (0.9 * p.canvas[2]))
    x0, _, x1, _ = p.box("scatter", 3)
    expected = [centre + (x - centre) * factor for x in before]
    expected = [x for x in expected if x0 + 2 < x < x1 - 2]
    after = p.feature_lines(zoomed)
    expect(len(expected) >= 4 and matched(expected, after, 3) == len(expected),
           f"lines {before} zoomed by {factor} about {centre}: expected {expected}, got {after}")

    # Over another graph the space bar leaves this one alone; over it, restores it.
    p.space_over(0.3, 0.8)
    time.sleep(0.7)
    expect(p.feature_lines(p.shot()) == after, "the space bar restored the wrong graph")
    p.space_over(0.54, 0.3)
    restored = p.changed(zoomed)
    expect(p.feature_lines(restored) == before, "the space bar did not restore the zoom")


def blue_blobs(p, image):
    """Boxes of the blue marks (checked boxes, selected radios, tab underline) right of the canvas."""
    x0 = p.canvas[0] + p.canvas[2] + 2
    x, y, w, h = p.canvas
    seen = set()
    blobs = []
    for py in range(y, y + h):
        for px in range(x0, min(image.width, x0 + 400)):
            r, g, b = image.pixel(px, py)
            if (px, py) in seen or not (b > 180 and r < 120 and 90 < g < 170):
                continue
            stack, box = [(px, py)], [px, py, px, py]
            seen.add((px, py))
            while stack:
                cx, cy = stack.pop()
                box = [min(box[0], cx), min(box[1], cy), max(box[2], cx), max(box[3], cy)]
                for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                    if (nx, ny) in seen or not (x0 <= nx < image.width and y <= ny < y + h):
                        continue
                    r, g, b = image.pixel(nx, ny)
                    if b > 180 and r < 120 and 90 < g < 170:
                        seen.add((nx, ny))
                        stack.append((nx, ny))
            blobs.append(box)
    return blobs


def check_display_switches(p):
    # Each page's first control is its display check box: the topmost square blue mark.
    # The selected tab is the wide flat blue mark; the arrow keys then step through the tabs.
    hidden = {}
    image = p.picture
    for page, colour in (("material", "yellow"), ("pulse", "cyan"), ("measurement", "magenta")):
        blobs = blue_blobs(p, image)
        tabs = [b for b in blobs if b[2] - b[0] > 3 * (b[3] - b[1] + 1)]
        boxes = sorted((b for b in blobs if 8 <= b[2] - b[0] <= 24 and 8 <= b[3] - b[1] <= 24),
                       key=lambda b: b[1])
        expect(tabs and boxes, f"{page}: no tab or check box found in {blobs}")
        box = boxes[0]
        click_control((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
        image = p.changed(image)
        p.save(image, "hidden_" + page)
        hidden[page] = colour
        for graph in RECTS:
            for c in hidden.values():
                expect(p.count(image, graph, c) == 0, f"{c} still shown in {graph}")
        if page != "measurement":
            tab = tabs[0]
            click_control((tab[0] + tab[2]) // 2, tab[1] - 8)
            xdotool("key", "Right")
            p.settled(lambda im: blue_blobs(p, im)[:1] != [tab])
            time.sleep(0.5)  # let the new page finish drawing
            image = p.shot()
    # Axes, numbers and titles stay: the white of the picture is that of the default one.
    white = lambda im: sum(kind(im.pixel(x, y)) == "white"
                           for y in range(p.canvas[1], p.canvas[1] + p.canvas[3])
                           for x in range(p.canvas[0], p.canvas[0] + p.canvas[2]))
    before, after = white(p.picture), white(image)
    expect(after > 0.9 * before, f"white pixels went from {before} to {after}")


def check_time_domain_scan(p):
    # A deeper material makes the scan long enough to be seen under way: the lowest blue mark
    # of the Material page is the filled start of the depth slider, and a click jumps the thumb.
    image = p.picture
    depth = max(blue_blobs(p, image), key=lambda b: b[1])
    click_control(depth[0] + 60, (depth[1] + depth[3]) // 2)
    image = p.changed(image)
    # On the OCT page the "Time" choice sits at the left of the row of the selected "Spectral".
    tab = [b for b in blue_blobs(p, image) if b[2] - b[0] > 3 * (b[3] - b[1] + 1)][0]
    click_control((tab[0] + tab[2]) // 2, tab[1] - 8)
    xdotool("key", "Right")
    xdotool("key", "Right")
    time.sleep(0.7)
    marks = sorted((b for b in blue_blobs(p, p.shot()) if 8 <= b[2] - b[0] <= 24), key=lambda b: b[1])
    expect(len(marks) >= 2, f"OCT page controls not found: {marks}")
    check_box, spectral = marks[0], marks[1]
    click_control((check_box[0] + check_box[2]) // 2 + 2, (spectral[1] + spectral[3]) // 2)

    # In every frame taken while the scan runs (on a fast machine it may end before the first),
    # the points not yet measured are minus infinity in dB and draw nothing: no magenta runs
    # along the bottom of the graph, and none leaves its rectangle.
    x0, y0, x1, y1 = p.box("scatter", 3)
    deadline = time.time() + 60
    widths = []
    while time.time() < deadline:
        image = p.shot()
        columns = [x for x in range(x0, x1 + 1)
                   if any(kind(image.pixel(x, y)) == "magenta" for y in range(y0, y1 + 1))]
        bottom = sum(kind(image.pixel(x, y)) == "magenta" for x in range(x0, x1 + 1)
                     for y in range(y1 - 4, y1 + 1))
        expect(bottom == 0, f"magenta along the bottom of the scatter graph ({bottom} pixels)")
        for py in range(p.row(0.47) - 3, p.row(0.59) + 3):
            for px in range(p.canvas[0], p.canvas[0] + p.canvas[2]):
                expect(kind(image.pixel(px, py)) != "magenta", "magenta between the graphs")
        widths.append(max(columns) - min(columns) if columns else 0)
        if widths[-1] > 0.95 * (x1 - x0):
            break
    p.save(image, "time_domain")
    expect_no_spill(p, image)
    expect(widths and widths[-1] > 0.95 * (x1 - x0), f"the scan did not fill the graph: {widths}")


def kinds_of(p, image):
    """Each canvas pixel's kind, row by row from the top."""
    x, y, w, h = p.canvas
    return [[kind(image.pixel(x + c, y + r)) for c in range(w)] for r in range(h)]


def check_high_dpi(p):
    # At two device pixels to a pixel the picture is the one-to-one picture enlarged: glyphs of
    # 2 x 2 device pixels per font pixel, lines twice as wide, everything in its place.
    p.save(p.picture, "scale_1")
    one = kinds_of(p, p.picture)
    p.quit()
    q = Program(p.path, p.shots, scale=2)
    try:
        two_image = q.picture
        q.save(two_image, "scale_2")
        expect(q.canvas[2:] == (2 * p.canvas[2], 2 * p.canvas[3]),
               f"canvas {q.canvas} at scale 2, {p.canvas} at scale 1")
        expect_no_spill(q, two_image)
        two = kinds_of(q, two_image)
        q.quit()
    finally:
        q.close()
    # The measured curves carry fresh noise at each start; the rest is the same picture.
    for colour in ("white", "cyan", "yellow"):
        n1 = sum(row.count(colour) for row in one)
        n2 = sum(row.count(colour) for row in two)
        expect(3.3 * n1 < n2 < 4.7 * n1, f"{colour}: {n1} pixels at scale 1, {n2} at scale 2")
    # Halved again, the white of the axes and texts falls where it lies at scale 1, give or
    # take the one pixel by which a raster position may round differently.
    h, w = len(one), len(one[0])
    halved = [[sum(two[2 * r + i][2 * c + j] == "white" for i in (0, 1) for j in (0, 1)) >= 2
               for c in range(w)] for r in range(h)]
    white = [[one[r][c] == "white" for c in range(w)] for r in range(h)]

    def near(mask, r, c):
        return any(mask[rr][cc] for rr in range(max(r - 1, 0), min(r + 2, h))
                   for cc in range(max(c - 1, 0), min(c + 2, w)))

    for name, mask, other in (("scale 1", white, halved), ("scale 2", halved, white)):
        total = sum(map(sum, mask))
        found = sum(near(other, r, c) for r in range(h) for c in range(w) if mask[r][c])
        print(f"white at {name}: {found} of {total} pixels have a match")
        expect(found > 0.9 * total, f"white at {name}: only {found} of {total} pixels match")


CHECKS = {
    "high_dpi": check_high_dpi,
    "default_picture": check_default_picture,
    "move": check_move,
    "zoom": check_zoom,
    "display_switches": check_display_switches,
    "resize": check_resize,
    "time_domain_scan": check_time_domain_scan,
}


def main():
    program, check = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    p = Program(program, shots)
    try:
        CHECKS[check](p)
        p.quit()
    except Failure as failure:
        print(f"{check}: {failure}", file=sys.stderr)
        return 1
    finally:
        p.close()
    print(f"{check}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
