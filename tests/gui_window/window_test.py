#!/usr/bin/env python3
"""Drives the real program from outside, through the accessibility interface (AT-SPI), the
keyboard and the mouse, and checks the controls as assistive technology and a user meet them.

Usage: window_test.py PROGRAM TOOL CHECK
Run inside an X server and a private session bus (dbus-run-session). TOOL is tomoveil-sim,
whose slider positions for the same control moves are what the window must end with.
"""
import json
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# An accessibility call waits 0.8 s for its answer by default: a sanitizer build on a loaded
# machine can take longer, and the test would fail for the machine, not the program.
Atspi.set_timeout(20000, 60000)

ELEMENTS = "CCD array elements:"
MATERIAL = "Material depth (microns):"
IMAGING = "Imaging depth (microns):"
SPAN = "CCD frequency span (THz):"
LINKED = (MATERIAL, IMAGING, ELEMENTS, SPAN)
TOOL_NAMES = {MATERIAL: "materialDepth", IMAGING: "imagingDepth", ELEMENTS: "ccdElements",
              SPAN: "ccdSpan"}
SLIDER_LABELS = ("Feature width (microns):", "Feature spacing factor:", "Feature strength (dB):",
                 "Material attenuation (dB/mm):", MATERIAL, "Wavelength (nm):", "Bandwidth (nm):",
                 "Measurement noise (dB):", IMAGING, ELEMENTS, SPAN)


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(done, seconds=10, step=0.05):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = done()
        if result:
            return result
        time.sleep(step)
    return done()


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=20)


def quit_program(process):
    """Presses Ctrl+Q in the program's window and waits for it to end with status 0. A key sent
    while a loaded server is busy can be lost, and the leak check at exit takes its time."""
    status = process.poll()
    for _ in range(3 if status is None else 0):
        subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid), "--name",
                        ".", "windowfocus", "--sync", "key", "ctrl+q"], check=False, timeout=20)
        try:
            status = process.wait(60)
            break
        except subprocess.TimeoutExpired:
            continue
    if status is None:
        raise Failure("the program did not end on Ctrl+Q")
    if status != 0:
        raise Failure("the program ended with status %d (a sanitizer's report is above)" % status)


class Window:
    """The running program as AT-SPI shows it."""

    def __init__(self, program, tool, arguments=()):
        self.tool = tool
        # The accessibility bus and its registry come up on the first call; a program that
        # looks for them while they start may miss them for good.
        Atspi.get_desktop(0).get_child_count()
        env = dict(os.environ)
        env.pop("NO_AT_BRIDGE", None)
        self.process = subprocess.Popen([program, *arguments], env=env)
        self.app = wait_for(self._find_application, 60, 0.2)
        if self.app is None:
            self.process.kill()
            raise Failure("the program never appeared on the accessibility bus")
        self.sliders = wait_for(self._find_sliders, 30, 0.2)
        expect(self.sliders, "the sliders never appeared with their names")

    def _find_application(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def _find_sliders(self):
        found = {node.get_name(): node for node in self.all("slider")}
        return found if all(label in found for label in SLIDER_LABELS) else None

    def all(self, role):
        return [node for node in walk(self.app) if node.get_role_name() == role]

    def quit(self):
        """Ends the program as a user does, with Ctrl+Q, so that its own exit runs (under
        AddressSanitizer the leak check too); fails unless it ends with status 0."""
        quit_program(self.process)

    def close(self):
        """Ends what a failed check left running."""
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def position(self, label):
        return round(Atspi.Value.get_current_value(self.sliders[label]))

    def positions(self):
        return {label: self.position(label) for label in LINKED}

    def settled_positions(self):
        # Every effect of one input is over once the positions hold still for a while.
        last = self.positions()
        stable_since = time.monotonic()
        end = stable_since + 10
        while time.monotonic() < end and time.monotonic() - stable_since < 0.5:
            time.sleep(0.05)
            now = self.positions()
            if now != last:
                last, stable_since = now, time.monotonic()
        return last

    def set_value(self, label, value):
        Atspi.Value.set_current_value(self.sliders[label], value)

    def reset_links(self):
        # With the links on, the material depth slider alone takes the chain back to its defaults.
        self.set_value(MATERIAL, 200)
        wait_for(lambda: self.position(IMAGING) == 200)
        self.set_value(MATERIAL, 250)
        expect(wait_for(lambda: self.positions() == self.expected()),
               "the links did not return to their defaults: %s" % self.positions())

    def show_page(self, caption):
        tabs = self.all("page tab list")[0]
        index = next(i for i in range(tabs.get_child_count())
                     if tabs.get_child_at_index(i).get_name() == caption)
        Atspi.Selection.select_child(tabs, index)
        page = tabs.get_child_at_index(index)
        expect(wait_for(lambda: page.get_state_set().contains(Atspi.StateType.SELECTED)),
               "page %s not shown" % caption)

    def focus(self, label, node=None):
        node = node or self.sliders[label]
        # Keys go to the window with the X input focus; the window manager that would give it
        # is missing in a bare X server. The search walks every window, and fails on one that
        # closes meanwhile (a dialog just dismissed): it is made again.
        for attempt in range(3):
            try:
                xdotool("search", "--sync", "--onlyvisible", "--pid", self.process.pid, "--name",
                        "Tomoveil OCT Simulation$", "windowfocus", "--sync")
                break
            except subprocess.CalledProcessError:
                if attempt == 2:
                    raise
                time.sleep(0.5)
        Atspi.Component.grab_focus(node)
        expect(wait_for(lambda: node.get_state_set().contains(Atspi.StateType.FOCUSED)),
               "%s never took the focus" % label)

    def press(self, key, done):
        # A key sent while a loaded server is still busy can be lost; one that arrived shows.
        for _ in range(3):
            xdotool("key", key)
            if wait_for(done, 5):
                return
        raise Failure("%s had no effect" % key)

    def screen_box(self, node):
        box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
        return box.x, box.y, box.width, box.height

    def expected(self, *moves):
        """The linked sliders' positions after the control moves NAME=VALUE, from the tool."""
        state = json.loads(subprocess.run([self.tool, *moves, "--json", "-"], check=True,
                                          capture_output=True, timeout=60).stdout)
        # A slider shows a written position that lies outside its range at the nearer end.
        return {label: min(max(state["sliders"].get(name, round(state[name] + 1e-9)),
                               round(Atspi.Value.get_minimum_value(self.sliders[label]))),
                           round(Atspi.Value.get_maximum_value(self.sliders[label])))
                for label, name in TOOL_NAMES.items()}


def check_element_value(window):
    # Positions whose element count the link takes 2 below: the reverse and forward rules do
    # not quite undo each other. The first three are worked by hand.
    by_hand = {183: (153, 180), 190: (160, 188), 207: (173, 204)}
    others = (182, 199, 319, 365, 443, 623, 701, 1001, 1755, 1833)
    for position in (*by_hand, *others):
        window.reset_links()
        window.set_value(ELEMENTS, position)
        got = window.settled_positions()
        want = window.expected("ccdElements=%d" % position)
        expect(got == want, "elements set to %d by AT-SPI: %s, not %s" % (position, got, want))
        if position in by_hand:
            depth, elements = by_hand[position]
            expect((got[MATERIAL], got[IMAGING], got[ELEMENTS]) == (depth, depth, elements),
                   "elements set to %d: %s" % (position, got))
        print("AT-SPI value %d: %s" % (position, got))



def check_element_keys(window):
    # Left keys from a resting (even) position: one onto positions that end 2 below, then
    # consecutive keys, each of which the window must take as the user's own move.
    window.show_page("OCT")
    for start, keys in ((208, ["Left"]), (184, ["Left"]), (192, ["Left"]), (366, ["Left"]),
                        (208, ["Left"] * 4)):
        window.reset_links()
        window.set_value(ELEMENTS, start)
        expect(window.settled_positions()[ELEMENTS] == start, "elements did not rest at %d" % start)
        window.focus(ELEMENTS)
        moves = ["ccdElements=%d" % start]
        for key in keys:
            before = window.positions()
            window.press(key, lambda: window.position(MATERIAL) != before[MATERIAL])
            window.settled_positions()
            moves.append("ccdElements=%d" % (before[ELEMENTS] - 1))
        got = window.settled_positions()
        want = window.expected(*moves)
        expect(got == want, "%s from %d: %s, not %s" % (keys, start, got, want))
        print("%s from %d: %s" % (" ".join(keys), start, got))


def drag_to(window, label, x):
    x0, y0, width, height = window.screen_box(window.sliders[label])
    # The trough lies below the value; a press on it moves the thumb there and starts a drag.
    y = y0 + height * 3 // 4
    xdotool("mousemove", x0 + width // 2, y)
    time.sleep(0.2)
    xdotool("mousedown", 1)
    for step in range(1, 9):
        xdotool("mousemove", x0 + width // 2 + (x - x0 - width // 2) * step // 8, y)
        time.sleep(0.05)
    time.sleep(0.2)
    xdotool("mouseup", 1)


def check_element_drag(window):
    # The thumb lands where the pointer leaves it; with the element link off nothing moves it
    # back, which shows the position a drag to each pixel reaches.
    window.show_page("OCT")
    link = next(node for node in window.all("toggle button")
                if node.get_name() == "Link to material depth (CCD array elements)")
    x0, _, width, _ = window.screen_box(window.sliders[ELEMENTS])
    Atspi.Action.do_action(link, 0)
    expect(wait_for(lambda: not link.get_state_set().contains(Atspi.StateType.CHECKED)),
           "the element link did not let go")
    reached = {}
    for x in range(x0 + width // 3, x0 + width // 3 + 14):
        window.set_value(ELEMENTS, 296)
        wait_for(lambda: window.position(ELEMENTS) == 296)
        drag_to(window, ELEMENTS, x)
        reached[x] = window.settled_positions()[ELEMENTS]
    Atspi.Action.do_action(link, 0)
    expect(wait_for(lambda: link.get_state_set().contains(Atspi.StateType.CHECKED)),
           "the element link did not come back")

    ends_below = [(x, p) for x, p in reached.items()
                  if window.expected("ccdElements=%d" % p)[ELEMENTS] == p // 2 * 2 - 2]
    expect(ends_below, "no drag ended on a position that the link takes 2 below: %s" % reached)
    for x, position in ends_below[:2]:
        window.reset_links()
        drag_to(window, ELEMENTS, x)
        got = window.settled_positions()
        want = window.expected("ccdElements=%d" % position)
        expect(got == want, "drag onto %d: %s, not %s" % (position, got, want))
        print("drag onto %d: %s" % (position, got))


def toggle(window, name):
    node = next(node for node in window.all("toggle button") if node.get_name() == name)
    pressed = node.get_state_set().contains(Atspi.StateType.CHECKED)
    Atspi.Action.do_action(node, 0)
    expect(wait_for(lambda: node.get_state_set().contains(Atspi.StateType.CHECKED) != pressed),
           "%s did not change" % name)


def check_linked_sliders(window):
    # The sliders that move others, by the accessibility value, a key and a drag, one move after
    # another: the window must end each where the tool puts it after the same moves.
    pages = {MATERIAL: "Material", IMAGING: "OCT", SPAN: "OCT"}
    moves = []

    def check(label, position, how):
        moves.append("%s=%d" % (TOOL_NAMES[label], position))
        got = window.settled_positions()
        want = window.expected(*moves)
        expect(got == want, "%s %s to %d: %s, not %s" % (label, how, position, got, want))
        print("%s %s to %d: %s" % (label, how, position, got))

    for label, position in ((MATERIAL, 183), (IMAGING, 207), (MATERIAL, 1001), (IMAGING, 183),
                            (SPAN, 150), (SPAN, 333)):
        if label == SPAN and "linkCcdSpan=0" not in moves:
            window.show_page("OCT")
            toggle(window, "Link to pulse wavelength")
            moves.append("linkCcdSpan=0")
        window.show_page(pages[label])
        window.set_value(label, position)
        check(label, position, "set")

        window.focus(label)
        window.press("Left", lambda: window.position(label) == position - 1)
        check(label, position - 1, "Left key")

        x0, _, width, _ = window.screen_box(window.sliders[label])
        before = window.position(label)
        drag_to(window, label, x0 + width * (2 if position < 500 else 1) // 3)
        expect(wait_for(lambda: window.position(label) != before), "%s: drag lost" % label)
        window.settled_positions()
        check(label, window.position(label), "dragged")


def relation_targets(node, kind):
    return [relation.get_target(i).get_name() for relation in node.get_relation_set()
            if relation.get_relation_type() == kind for i in range(relation.get_n_targets())]


def check_accessible_names(window):
    labels = {node.get_name() for node in window.all("label")}
    for label, slider in window.sliders.items():
        expect(label in labels, "slider named %r, which no label shows" % label)
        expect(relation_targets(slider, Atspi.RelationType.LABELLED_BY) == [label],
               "slider %r not labelled by its label" % label)
    texts = window.all("text")
    expect([node.get_name() for node in texts] == ["Refractive index:"],
           "text fields named %s" % [node.get_name() for node in texts])
    boxes = {node.get_name(): node for node in window.all("panel")
             if node.get_name() and any(inner.get_role_name() == "radio button"
                                        for inner in walk(node))}
    expect(set(boxes) == {"OCT type", "Spread over", "Noise model"},
           "radio boxes named %s" % list(boxes))
    for name, box in boxes.items():
        expect(relation_targets(box, Atspi.RelationType.LABELLED_BY) == [name],
               "radio box %r not labelled by its title" % name)

    # The two links share their visible text and are told apart by their group.
    links = [node for node in window.all("toggle button")
             if "Link to material depth" in node.get_name()]
    expect(len(links) == 2, "%d element link toggles" % len(links))
    for link, group in zip(links, ("Imaging depth", "CCD array elements")):
        text = link.get_name() + " " + link.get_description()
        expect(group in text, "the %s link says %r" % (group, text))
    divide = next(node for node in window.all("check box")
                  if node.get_name() == "Divide by pulse spectrum")
    expect("Spread over" not in relation_targets(divide, Atspi.RelationType.LABELLED_BY),
           "'Divide by pulse spectrum' labelled by 'Spread over'")
    spread = next(node for node in window.all("label") if node.get_name() == "Spread over")
    expect("Divide by pulse spectrum" not in relation_targets(spread, Atspi.RelationType.LABEL_FOR),
           "'Spread over' labels 'Divide by pulse spectrum'")

    canvas = [node for node in window.all("panel") if node.get_name() == "OCT graphs"]
    expect(len(canvas) == 1 and "scatter" in canvas[0].get_description(),
           "the graph canvas has no name and description")
    print("names, relations and the canvas description hold")


def horizontal_scroll_ranges(window):
    ranges = {}
    tabs = window.all("page tab list")[0]
    for i in range(tabs.get_child_count()):
        tab = tabs.get_child_at_index(i)
        window.show_page(tab.get_name())
        bars = [node for node in walk(tab) if node.get_role_name() == "scroll bar"
                and not node.get_state_set().contains(Atspi.StateType.VERTICAL)]
        ranges[tab.get_name()] = Atspi.Value.get_maximum_value(bars[0])
    return ranges


def check_scroll_range(window):
    # No page scrolls sideways while its controls fit the pane.
    ranges = horizontal_scroll_ranges(window)
    expect(all(extent == 0 for extent in ranges.values()), "pages scroll sideways: %s" % ranges)
    # Once the pane is narrower than the controls, each page does.
    canvas = next(node for node in window.all("panel") if node.get_name() == "OCT graphs")
    x, y, width, height = window.screen_box(canvas)
    sash = x + width + 3
    xdotool("mousemove", sash, y + height // 2)
    time.sleep(0.2)
    xdotool("mousedown", 1)
    for step in range(1, 9):
        xdotool("mousemove", sash + 15 * step, y + height // 2)
        time.sleep(0.05)
    xdotool("mouseup", 1)
    expect(wait_for(lambda: window.screen_box(canvas)[2] > width + 80), "the sash did not move")
    narrow = wait_for(lambda: (lambda r: r if all(v > 0 for v in r.values()) else None)(
        horizontal_scroll_ranges(window)), 5)
    expect(narrow, "a narrow pane does not scroll sideways: %s" % horizontal_scroll_ranges(window))
    print("sideways scroll ranges %s, in a narrow pane %s" % (ranges, narrow))


def check_tooltips(window):
    # What each control changes, in a sentence with the unit its label names.
    controls = [(name, slider.get_parent().get_description())
                for name, slider in window.sliders.items()]
    for role in ("check box", "toggle button", "text"):
        controls += [(node.get_name(), node.get_description()) for node in window.all(role)]
    controls += [(node.get_name(), node.get_description()) for node in window.all("panel")
                 if node.get_name() in ("OCT type", "Spread over", "Noise model")]
    expect(len(controls) == 11 + 7 + 5 + 3 + 1 + 3 + 4 + 3, "%d controls" % len(controls))
    for name, tip in controls:
        expect(tip.endswith(".") and len(tip) > 20, "%r has the tooltip %r" % (name, tip))
        if name.endswith("):"):
            unit = name[name.index("(") + 1:name.index(")")]
            expect(unit in tip, "%r: the tooltip %r names no %s" % (name, tip, unit))
    index = dict(controls)["Refractive index:"]
    for words in ("0.01", "3", "Enter"):
        expect(words in index, "the refractive index tooltip %r lacks %r" % (index, words))

    # A pointer resting on a slider shows its tooltip, in a small window of the program's own.
    def shown_windows():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(window.process.pid), "--name", ""],
                               capture_output=True, text=True, timeout=20)
        return set(found.stdout.split())

    window.show_page("OCT")
    before = shown_windows()
    x, y, width, height = window.screen_box(window.sliders[ELEMENTS])
    xdotool("mousemove", x + width // 2, y + height // 4)
    time.sleep(0.2)
    xdotool("mousemove", x + width // 2 + 2, y + height // 4)
    expect(wait_for(lambda: shown_windows() - before), "no tooltip over the elements slider")
    print("%d tooltips" % len(controls))


def status_fields(window):
    """The status line's two fields as a screen reader reads them."""
    bars = window.all("status bar")
    expect(len(bars) == 1, "%d status bars" % len(bars))
    labels = [node for node in walk(bars[0]) if node.get_role_name() == "label"]
    expect(len(labels) == 2, "the status bar holds %d labels" % len(labels))
    return labels


def check_limit_note(window):
    # The deepest material the element link sets, then an index that would need more samples
    # than the limit: the status line says so where a screen reader reads it.
    note = status_fields(window)[1].get_name
    window.show_page("OCT")
    toggle(window, "Link to pulse wavelength")
    for label, value in ((SPAN, 10), (ELEMENTS, 2000)):
        window.set_value(label, value)
        expect(wait_for(lambda: window.position(label) == value), "%s not at %d" % (label, value))
    expect(wait_for(lambda: window.position(MATERIAL) == 2000), "the depth did not follow")
    expect(note() == "", "a note before the limit: %r" % note())

    window.show_page("Material")
    index = next(node for node in window.all("text") if node.get_name() == "Refractive index:")
    window.focus("Refractive index:", index)
    Atspi.EditableText.set_text_contents(index, "3")
    window.press("Return", lambda: note())
    held = "Limit reached: material depth held at 10142 microns (187245 samples)"
    expect(note() == held, "the status bar reads %r" % note())

    window.set_value(MATERIAL, 1999)
    expect(wait_for(lambda: note() == ""), "the note stayed: %r" % note())
    print("the status bar read %r, then nothing" % held)


def check_actions(window):
    # Radio buttons in the order they are seen, and their accessibility action, which arrives
    # with no X event, running the scan that a click would: the progress shows and ends with
    # nothing else happening.
    window.show_page("OCT")
    boxes = {node.get_name(): node for node in window.all("panel")
             if node.get_name() in ("OCT type", "Spread over")}
    buttons = {name: [node for node in walk(box) if node.get_role_name() == "radio button"]
               for name, box in boxes.items()}
    order = {name: [node.get_name() for node in nodes] for name, nodes in buttons.items()}
    expect(order == {"OCT type": ["Time", "Spectral"], "Spread over": ["Length", "Freq"]},
           "radio buttons in the order %s" % order)
    progress = status_fields(window)[0].get_name
    expect(progress() == "", "progress before a scan: %r" % progress())
    time_button = buttons["OCT type"][0]
    Atspi.Action.do_action(time_button, 0)
    expect(wait_for(lambda: time_button.get_state_set().contains(Atspi.StateType.CHECKED)),
           "Time not chosen")
    expect(wait_for(lambda: progress().startswith("Time-domain OCT point")),
           "the scan did not start on the action: %r" % progress())
    done = wait_for(lambda: (lambda text: text if text.split()[3:4] == text.split()[5:6]
                             else None)(progress()), 60)
    expect(done, "the scan did not run to its end on its own: %r" % progress())
    print("radio buttons %s; the action on Time ran the scan: %r" % (order, done))


def check_real_time_scan(window):
    # "Scan in real time" checked, then Time: the status line counts the points up over
    # seconds, as a class watches them, many counts on the way, to the whole depth.
    window.show_page("OCT")
    box = next(node for node in window.all("check box") if node.get_name() == "Scan in real time")
    Atspi.Action.do_action(box, 0)
    expect(wait_for(lambda: box.get_state_set().contains(Atspi.StateType.CHECKED)),
           "Scan in real time not checked")
    progress = status_fields(window)[0].get_name
    time_button = next(node for node in window.all("radio button") if node.get_name() == "Time")
    Atspi.Action.do_action(time_button, 0)
    expect(wait_for(lambda: progress().startswith("Time-domain OCT point")),
           "the scan did not start: %r" % progress())
    started = time.monotonic()
    counts = []
    while time.monotonic() - started < 30:
        words = progress().split()
        if not counts or counts[-1] != words[3]:
            counts.append(words[3])
        if words[3] == words[5]:
            break
        time.sleep(0.1)
    took = time.monotonic() - started
    expect(counts[-1] == "1538", "the scan ended at %r" % progress())
    expect(took > 3, "the whole scan was over in %.1f s" % took)
    expect(len(counts) > 20, "the status line showed only %d counts: %s" % (len(counts), counts))
    print("the scan took %.1f s over %d counts shown" % (took, len(counts)))


def check_full_screen(window):
    # F11 gives the whole screen to the window, the graphs growing with it, and gives it back;
    # the View menu's item shows which.
    frame = window.all("frame")[0]
    canvas = next(node for node in window.all("panel") if node.get_name() == "OCT graphs")
    window.focus("OCT graphs", canvas)
    before = window.screen_box(frame), window.screen_box(canvas)
    screen = subprocess.run(["xdotool", "getdisplaygeometry"], check=True, capture_output=True,
                            text=True).stdout.split()
    item = next(node for node in window.all("check menu item") if node.get_name() == "Full Screen")
    # Without a window manager the toolkit covers the screen itself, a pixel or so beyond it.
    window.press("F11", lambda: all(shown >= int(side) for shown, side
                                    in zip(window.screen_box(frame)[2:], screen)))
    # The frame takes the screen first; its menu item and the graphs follow it a moment later.
    checked = lambda: item.get_state_set().contains(Atspi.StateType.CHECKED)  # noqa: E731
    expect(wait_for(checked), "Full Screen not checked")
    expect(wait_for(lambda: all(g > b for g, b in zip(window.screen_box(canvas)[2:],
                                                      before[1][2:]))),
           "the graphs stayed %s in full screen" % (window.screen_box(canvas),))
    window.press("F11", lambda: window.screen_box(frame)[2:] == before[0][2:])
    expect(wait_for(lambda: not checked()), "Full Screen still checked")
    print("F11: %s to the screen's %s and back" % (before[0][2:], screen))


def check_panel_text_size(window):
    # View > Text Size > 2x grows the panel's words as well as the graphs', and the panel widens
    # to hold them; 1x gives them back.
    window.show_page("Material")
    box = next(node for node in window.all("check box") if node.get_name() == "Display material")
    label = next(node for node in window.all("label") if node.get_name() == MATERIAL)
    plain = window.screen_box(box), window.screen_box(label)
    window.focus("OCT graphs", next(node for node in window.all("panel")
                                    if node.get_name() == "OCT graphs"))

    def text_size(key):
        xdotool("key", "alt+v")
        for k in ("s", key):
            time.sleep(0.3)
            xdotool("key", k)

    text_size("2")
    expect(wait_for(lambda: window.screen_box(label)[3] > 1.6 * plain[1][3]),
           "the label stayed %s at 2x" % (window.screen_box(label),))
    grown = window.screen_box(label)
    expect(grown[2] > 1.6 * plain[1][2], "the label is %s at 2x, %s at 1x" % (grown, plain[1]))
    expect(wait_for(lambda: window.screen_box(box)[0] < plain[0][0]),
           "the panel did not widen at 2x")
    # At 1x the words take their first size and the panel its first width (GTK, measuring the
    # controls again, may give a check box the pixel it asked for at start-up).
    text_size("1")
    back = lambda: (window.screen_box(box)[0], window.screen_box(label)[2:])
    expect(wait_for(lambda: back() == (plain[0][0], plain[1][2:])),
           "at 1x the panel is %s, not %s" % (back(), (plain[0][0], plain[1][2:])))
    print("the label %s at 1x, %s at 2x" % (plain[1][2:], grown[2:]))


def printed_picture(svg_path):
    """The picture a printed SVG page holds, as its pixels, and the page's size in points."""
    import base64
    import io
    from PIL import Image
    text = open(svg_path).read()
    page = re.search(r'<svg[^>]* width="([\d.]+)(?:pt)?" height="([\d.]+)(?:pt)?"', text)
    data = re.search(r'data:image/png;base64,([^"]+)"', text)
    expect(page and data, "no picture on the printed page")
    return (Image.open(io.BytesIO(base64.b64decode(data.group(1)))).convert("RGB"),
            (float(page.group(1)), float(page.group(2))))


def check_print(window):
    # Ctrl+P, then the toolkit's own dialog as a person uses it: Print to File as SVG. The page
    # holds the figure over its whole printable area, on white, with the curves' colours in it.
    window.focus("OCT graphs", next(node for node in window.all("panel")
                                    if node.get_name() == "OCT graphs"))
    window.press("ctrl+p", lambda: any(node.get_name() == "Print" for node in window.all("dialog")))
    to_file = next(node for node in window.all("table cell") if node.get_name() == "Print to File")
    x, y, width, height = window.screen_box(to_file)
    xdotool("mousemove", x + width // 2, y + height // 2, "click", "1")
    svg = wait_for(lambda: next((node for node in window.all("radio button")
                                 if node.get_name() == "SVG"), None))
    expect(svg, "Print to File offers no SVG")
    Atspi.Action.do_action(svg, 0)
    shown = wait_for(lambda: next((node.get_name() for node in window.all("push button")
                                   if node.get_name().endswith(".svg")), None))
    expect(shown, "the output file did not become SVG")
    # The button shows the path cut short; the file goes to the program's folder, this one's.
    target = os.path.join(os.getcwd(), os.path.basename(shown))
    if os.path.exists(target):
        os.remove(target)
    button = next(node for node in window.all("push button") if node.get_name() == "Print")
    Atspi.Action.do_action(button, 0)
    expect(wait_for(lambda: os.path.exists(target) and open(target).read().rstrip().endswith("</svg>"),
                    30), "nothing was printed to %s" % target)
    picture, page = printed_picture(target)
    os.remove(target)
    # Landscape on the page, which cairo keeps upright and turns; the picture fills it.
    expect(picture.width > 2000 and abs(picture.width / picture.height - max(page) / min(page))
           < 0.02, "a %dx%d picture on a %gx%g point page" % (picture.size + page))
    colours = picture.getcolors(1 << 24)
    ground = max(colours)[1]
    expect(ground == (255, 255, 255), "the page's ground is %s" % (ground,))
    expect(len(colours) > 10, "the printed picture has %d colours" % len(colours))
    print("printed a %dx%d picture on a %gx%g point page" % (picture.size + page))


def canvas_shot(window):
    """The canvas as the screen shows it, as the bytes of a PPM picture."""
    canvas = next(node for node in window.all("panel") if node.get_name() == "OCT graphs")
    x, y, width, height = window.screen_box(canvas)
    return subprocess.run(["import", "-window", "root", "-crop",
                           "%dx%d+%d+%d" % (width, height, x, y), "ppm:-"],
                          check=True, capture_output=True, timeout=30).stdout


def check_view_menu(window):
    # Each View item through the menu's mnemonics changes the picture; with all of them off
    # again the start-up picture is back, pixel for pixel.
    window.focus("OCT graphs", next(node for node in window.all("panel")
                                    if node.get_name() == "OCT graphs"))
    plain = canvas_shot(window)
    # Each key goes in once the menu it picks from is up: sent sooner, a loaded server loses it.
    items = {node.get_name(): node for node in walk(window.app)
             if node.get_role_name() in ("check menu item", "menu", "radio menu item")}

    def pick(keys, shown):
        for key, item in zip(["alt+v", *keys], shown):
            xdotool("key", key)
            expect(wait_for(lambda: items[item].get_state_set().contains(
                Atspi.StateType.SHOWING), 10), "%s did not show %s" % (key, item))
        xdotool("key", keys[-1])

    # Each on, then each off again.
    for keys, shown in ((["l"], ["Legend"]), (["r"], ["Readouts"]),
                        (["s", "2"], ["Text Size", "2\u00d7"]),
                        (["l"], ["Legend"]), (["r"], ["Readouts"]),
                        (["s", "1"], ["Text Size", "1\u00d7"])):
        before = canvas_shot(window)
        pick(keys, shown)
        expect(wait_for(lambda: canvas_shot(window) != before, 10),
               "View %s changed nothing on the screen" % "+".join(keys))
    expect(wait_for(lambda: canvas_shot(window) == plain, 5),
           "the start-up picture did not come back")
    print("legend, readouts and 2x text each changed the picture; all off gave it back")


def check_spectra_over_wavelength(window):
    # View > Spectra over Wavelength by its mnemonic: the spectra graph is drawn and described
    # over wavelength in nm, around the pulse's 650 nm; chosen again, the picture is back.
    canvas = canvas_node(window)
    window.focus("OCT graphs", canvas)
    spectra = lambda: (canvas.get_description().split("\n") + [""])[1]
    expect(wait_for(lambda: spectra().startswith("Spectra graph, frequency")),
           "described as %r" % spectra())
    plain = canvas_shot(window)
    item = next(node for node in window.all("check menu item")
                if node.get_name() == "Spectra over Wavelength")
    for checked in (True, False):
        xdotool("key", "alt+v")
        expect(wait_for(lambda: item.get_state_set().contains(Atspi.StateType.SHOWING), 10),
               "the View menu did not open")
        xdotool("key", "w")
        expect(wait_for(lambda: item.get_state_set().contains(Atspi.StateType.CHECKED) == checked),
               "Spectra over Wavelength is not %s" % ("checked" if checked else "clear"))
        if checked:
            over = wait_for(lambda: re.match(r"Spectra graph, wavelength ([\d.]+) to ([\d.]+) nm",
                                             spectra()))
            expect(over and float(over.group(1)) < 650 < float(over.group(2)),
                   "described as %r" % spectra())
            expect(wait_for(lambda: canvas_shot(window) != plain), "the picture did not change")
            print("described: %r" % spectra())
            # The keys' cursor reads the spectra at the wavelength the axis shows, mid-graph.
            x, y, width, height = window.screen_box(canvas)
            xdotool("mousemove", x + width * 54 // 100, y + height // 5)
            field = status_fields(window)[0].get_name
            read = lambda: re.match(r"Spectra at ([\d.]+) nm; pulse spectrum: -?[\d.]+ dB; ",
                                    field())
            window.press("2", lambda: True)
            window.press("Return", read)
            expect(float(over.group(1)) < float(read().group(1)) < float(over.group(2)),
                   "the cursor reads %r" % field())
            window.press("Escape", lambda: field() == "")
            xdotool("key", "1")  # the keys' attention back on the pulse graph, as it was
    expect(wait_for(lambda: canvas_shot(window) == plain), "the frequency picture did not return")
    expect(wait_for(lambda: spectra().startswith("Spectra graph, frequency")),
           "described as %r" % spectra())


def check_keyboard_canvas(window):
    # Without the pointer: Tab reaches the canvas, which then frames the graph with the
    # keyboard's attention; arrows and + move and zoom it, Space gives it back its range,
    # 2 and Ctrl+Tab pass the attention on. Nothing recomputes, so equal pictures are equal.
    canvas = next(node for node in window.all("panel") if node.get_name() == "OCT graphs")
    focused = lambda: canvas.get_state_set().contains(Atspi.StateType.FOCUSED)
    x, y, width, height = window.screen_box(canvas)
    xdotool("mousemove", x + width + 150, y + height - 5)
    window.show_page("Material")
    first = next(node for node in window.all("check box") if node.get_name() == "Display material")
    window.focus("Display material", first)
    for _ in range(40):
        if focused():
            break
        xdotool("key", "shift+Tab")
        time.sleep(0.1)
    expect(focused(), "Tab never reached the canvas")

    def after(key, differs_from):
        xdotool("key", key)
        expect(wait_for(lambda: canvas_shot(window) != differs_from, 5),
               "%s changed nothing on the screen" % key)
        time.sleep(0.3)
        return canvas_shot(window)

    framed = wait_for(lambda: canvas_shot(window), 5)
    moved = after("Right", framed)
    after("Up", moved)
    xdotool("key", "space")
    expect(wait_for(lambda: canvas_shot(window) == framed, 5),
           "Space did not give the pulse graph back its range")
    second = after("2", framed)
    zoomed = after("plus", second)
    after("minus", zoomed)
    xdotool("key", "space")
    expect(wait_for(lambda: canvas_shot(window) == second, 5),
           "Space did not give the spectra graph back its range")
    third = after("ctrl+Tab", second)
    expect(third != framed, "Ctrl+Tab framed the pulse graph again")
    xdotool("key", "1")
    expect(wait_for(lambda: canvas_shot(window) == framed, 5), "1 did not frame the pulse graph")
    print("Tab reached the canvas; arrows, +, -, Space, 2, Ctrl+Tab and 1 worked on the graphs")


def check_value_in_use(window):
    # ccdElements=2000 wavelength=500: the link uses more elements than the slider reaches; its
    # tooltip and accessible description say how many, and say nothing more once back in range.
    window.show_page("OCT")
    window.set_value(ELEMENTS, 2000)
    expect(wait_for(lambda: window.position(ELEMENTS) == 2000), "elements not at 2000")
    window.show_page("Pulse")
    window.set_value("Wavelength (nm):", 500)
    in_use = window.expected("ccdElements=2000", "wavelength=500")
    state = json.loads(subprocess.run([window.tool, "ccdElements=2000", "wavelength=500",
                                       "--json", "-"], check=True, capture_output=True,
                                      timeout=60).stdout)
    count = "In use: %d, beyond the slider's end." % state["ccdElements"]
    expect(state["ccdElements"] == 3392 and in_use[ELEMENTS] == 2000, "the tool gives %s" % in_use)
    slider = window.sliders[ELEMENTS]
    # GTK's scale describes itself by the value it draws; its box carries the tooltip.
    described = slider.get_parent().get_description
    expect(wait_for(lambda: count in described()), "the element slider's tooltip reads %r"
           % described())
    window.set_value("Wavelength (nm):", 650)
    expect(wait_for(lambda: "In use" not in described()), "the count stayed: %r" % described())
    print("the element slider at its end said %r" % count)


def dialog_shown(window, title):
    found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                            str(window.process.pid), "--name", "^%s$" % title],
                           capture_output=True, text=True, timeout=20)
    return found.stdout.split()


def open_file_dialog(window, keys, title):
    """Opens the dialog with its accelerator or menu keys and gives it the keyboard."""
    # A key sent before a loaded server has put the menu up is lost: three tries, each from a
    # closed menu.
    dialogs = None
    for attempt in range(3):
        if attempt:
            xdotool("key", "Escape")
        if keys.startswith("menu:"):
            # The menu item's accessibility action, as a screen reader user picks it.
            item = next(node for node in window.all("menu item")
                        if node.get_name().startswith(keys[len("menu:"):]))
            Atspi.Action.do_action(item, 0)
        else:
            for key in keys.split():
                xdotool("key", key)
                time.sleep(0.3)
        dialogs = wait_for(lambda: dialog_shown(window, title), 5)
        if dialogs:
            break
    expect(dialogs, "%s opened no dialog %r" % (keys, title))
    xdotool("windowfocus", "--sync", dialogs[0])
    time.sleep(0.5)


def accept_file_dialog(window, title, then=lambda: False):
    """Presses Enter until the dialog closes, or `then` (a question it raised) holds."""
    # The first Return may only take the completion GTK offers for a typed name; a loaded
    # machine under the sanitizers can take seconds to close the dialog on the second.
    for _ in range(3):
        xdotool("key", "Return")
        if wait_for(lambda: not dialog_shown(window, title) or then(), 10):
            return
    raise Failure("%s stayed open" % title)


def answer_file_dialog(window, keys, title, text, then=lambda: False):
    """Opens the dialog and types the file's name into it, then Enter."""
    open_file_dialog(window, keys, title)
    if "Open" in title:
        xdotool("key", "ctrl+l")
    put_file_name(window, title, text)
    accept_file_dialog(window, title, then)


def put_file_name(window, title, text):
    """Puts the name into the dialog's focused name field."""
    # The name goes into the focused field whole through AT-SPI: xdotool types a character now
    # and then into nothing on a loaded server, and a name one letter short is another file.
    field = wait_for(lambda: next(
        (node for node in walk(window.app) if node.get_role_name() == "text" and
         node.get_state_set().contains(Atspi.StateType.FOCUSED)), None), 10)
    expect(field, "%s has no focused name field" % title)
    Atspi.EditableText.set_text_contents(field, text)
    expect(wait_for(lambda: Atspi.Text.get_text(field, 0, -1) == text, 10),
           "the name field of %s reads %r" % (title, Atspi.Text.get_text(field, 0, -1)))


def alert_text(window):
    """The text of the message or question the window shows, or None."""
    alerts = [node for node in window.all("alert")]
    if not alerts:
        return None
    text = " ".join(node.get_name() for node in walk(alerts[0])
                    if node.get_role_name() == "label").strip()
    # Its labels come up empty and are named a moment later.
    return text or None


def check_file_dialogs(window):
    # The toolkit's own file dialogs worked with the keyboard: a name typed with its folder, then
    # a bare name, which lands in the folder the dialog remembers; a preset opened; a place that
    # cannot be written answered by a message with the reason.
    folder = subprocess.run(["mktemp", "-d"], capture_output=True, text=True).stdout.strip()
    canvas = next(node for node in window.all("panel") if node.get_name() == "OCT graphs")
    window.focus("OCT graphs", canvas)
    answer_file_dialog(window, "ctrl+s", "Save Settings", folder + "/first.json")
    expect(wait_for(lambda: os.path.exists(folder + "/first.json")), "nothing saved")
    window.focus("OCT graphs", canvas)
    answer_file_dialog(window, "ctrl+s", "Save Settings", "second.json")
    expect(wait_for(lambda: os.path.exists(folder + "/second.json")),
           "the bare name was not saved in the folder last used: %s" % os.listdir(folder))

    with open(folder + "/lecture.txt", "w") as preset:
        preset.write("# a lecture\nwavelength=800\nmaterialDepth=400\n")
    window.focus("OCT graphs", canvas)
    answer_file_dialog(window, "ctrl+o", "Open Settings", folder + "/lecture.txt")
    expect(wait_for(lambda: window.position(MATERIAL) == 400), "the preset was not opened")
    expect(window.positions() == window.expected("wavelength=800", "materialDepth=400"),
           "opened: %s" % window.positions())

    # The figure: its file, then its background and size, the canvas's by default.
    window.focus("OCT graphs", canvas)
    answer_file_dialog(window, "ctrl+shift+s", "Save Figure", folder + "/figure")
    figure = wait_for(lambda: dialog_shown(window, "Figure"), 10)
    expect(figure, "no dialog asked the figure's background and size")
    xdotool("windowfocus", "--sync", figure[0])
    xdotool("key", "Return")
    png = folder + "/figure.png"
    expect(wait_for(lambda: os.path.exists(png)), "no PNG: %s" % os.listdir(folder))
    size = subprocess.run(["identify", "-format", "%wx%h", png], capture_output=True, text=True,
                          timeout=20).stdout
    _, _, width, height = window.screen_box(canvas)
    expect(size == "%dx%d" % (width, height), "a %s figure of a %dx%d canvas" % (size, width,
                                                                               height))

    window.focus("OCT graphs", canvas)
    answer_file_dialog(window, "ctrl+s", "Save Settings", "/proc/settings.json")
    alerts = wait_for(lambda: [node for node in window.all("alert")], 10)
    expect(alerts, "no message about the unwritable place")
    texts = " ".join(node.get_name() for node in walk(alerts[0]) if node.get_role_name() == "label")
    expect("/proc/settings.json: " in texts, "the message reads %r" % texts)
    xdotool("key", "Return")
    expect(wait_for(lambda: not window.all("alert"), 10), "the message stayed")
    print("saved, saved again in the folder remembered, opened, and refused: %r" % texts)


def canvas_node(window):
    return next(node for node in window.all("panel") if node.get_name() == "OCT graphs")


def check_graph_descriptions(window):
    # The canvas's description says what each graph shows now, with numbers and the readouts
    # (which are not drawn), renewed once a change has settled.
    canvas = canvas_node(window)
    lines = lambda: canvas.get_description().split("\n")
    expect(wait_for(lambda: lines()[0].startswith("Pulse graph")), "described as %r" % lines())
    pulse, spectra, scatter = lines()[:3]
    expect("bandwidth in use 100 nm" in pulse, "the pulse graph: %r" % pulse)
    expect("CCD elements in use" in spectra, "the spectra graph: %r" % spectra)
    expect("axial resolution 4.259 microns" in scatter, "the scatter graph: %r" % scatter)
    peaks = lambda text: re.search(r"measured scatter: (\d+) peaks from ([\d.]+) to ([\d.]+) "
                                   r"microns, strongest (-?[\d.]+) dB", text)
    found = peaks(scatter)
    expect(found and int(found.group(1)) >= 3, "the scatter graph: %r" % scatter)
    expect(lines()[3].startswith("The OCT pulse at the top left"), "then %r" % lines()[3:])
    print("described: %r" % scatter)
    # Deeper material: more peaks, further down.
    window.set_value(MATERIAL, 600)
    deeper = wait_for(lambda: (lambda f: f if f and float(f.group(3)) > float(found.group(3))
                               else None)(peaks(lines()[2])))
    expect(deeper and int(deeper.group(1)) > int(found.group(1)),
           "after material depth 600: %r" % lines()[2])
    print("after material depth 600: %r" % lines()[2])


def check_effects(window):
    # The Effects page's roll-off, worked with the keyboard: the measured scatter's description
    # gains the -6 dB depth the tool gives for the same setting, and loses it again at 0.
    window.show_page("Effects")
    fill = "Element fill (%):"
    expect(window.position(fill) == 0, "element fill starts at %d" % window.position(fill))
    lines = lambda: canvas_node(window).get_description().split("\n")
    expect(wait_for(lambda: len(lines()) > 3 and lines()[0].startswith("Pulse graph")),
           "described as %r" % lines())
    scatter = lambda: lines()[2]
    expect("roll-off" not in scatter(), "at fill 0: %r" % scatter())
    window.focus(fill)
    window.press("End", lambda: window.position(fill) == 100)
    state = json.loads(subprocess.run([window.tool, "elementFill=100", "--json", "-"], check=True,
                                      capture_output=True, timeout=60).stdout)
    want = "roll-off to -6 dB at %.4g microns" % state["rollOffDepth"]
    expect(wait_for(lambda: want in scatter()), "at fill 100: %r, not %r" % (scatter(), want))
    print("at fill 100: %r" % scatter())
    window.press("Home", lambda: window.position(fill) == 0)
    expect(wait_for(lambda: "roll-off" not in scatter()), "back at 0: %r" % scatter())
    # The negative delays ticked with the space bar: the scatter graph then reaches above the
    # surface as far as the tool's measured scatter does, and back to 0 when cleared.
    box = next(node for node in window.all("check box") if node.get_name() == "Show negative delays")
    depth = lambda: re.search(r"Scatter graph, depth (-?[\d.]+) to",
                              canvas_node(window).get_description())
    start = lambda: float(depth().group(1)) if depth() else None
    expect(start() == 0, "the scatter graph starts at %r" % start())
    window.focus("Show negative delays", box)
    window.press("space", lambda: checked(box))
    state = json.loads(subprocess.run([window.tool, "negativeDelays=1", "--json", "-"], check=True,
                                      capture_output=True, timeout=60).stdout)
    want = float("%.3g" % (state["measureAxis"][0] * 1e6))
    expect(wait_for(lambda: start() == want), "ticked: from %r, not %r" % (start(), want))
    print("negative delays: the scatter graph from %r microns" % start())
    window.press("space", lambda: not checked(box))
    expect(wait_for(lambda: start() == 0), "cleared: from %r" % start())
    # Shot noise chosen by its letter: the sensitivity the tool gives joins the readouts.
    state = json.loads(subprocess.run([window.tool, "noiseModel=1", "--json", "-"], check=True,
                                      capture_output=True, timeout=60).stdout)
    want = "sensitivity %.4g dB" % state["sensitivity"]
    window.press("alt+s", lambda: want in scatter())
    expect("SNR of the strongest feature" in scatter(), "with shot noise: %r" % scatter())
    print("with shot noise: %r" % scatter())
    window.press("alt+u", lambda: "sensitivity" not in scatter())


def ppm_pixels(shot):
    """Width, height and the RGB bytes (the high byte of 16-bit samples) of a binary PPM."""
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", shot)
    expect(header, "not a PPM picture: %r" % shot[:20])
    width, height, top = (int(v) for v in header.groups())
    pixels = shot[header.end():]
    return width, height, pixels[::2] if top > 255 else pixels


def check_b_scan(window):
    # "Show B-scan" on the Effects page: the B-scan comes beside the three graphs, a grey-scale
    # image of speckle that the canvas's description names; undone, the picture is the one
    # before, pixel for pixel.
    lines = lambda: canvas_node(window).get_description().split("\n")
    b_scan = lambda: next((line for line in lines() if line.startswith("B-scan")), None)
    expect(wait_for(lambda: lines()[0].startswith("Pulse graph")), "described as %r" % lines())
    expect(not b_scan(), "described as %r" % lines())
    before = wait_for(lambda: canvas_shot(window), 5)
    window.show_page("Effects")
    box = next(node for node in window.all("check box") if node.get_name() == "Show B-scan")
    Atspi.Action.do_action(box, 0)
    expect(wait_for(lambda: box.get_state_set().contains(Atspi.StateType.CHECKED)),
           "Show B-scan not checked")
    described = wait_for(lambda: "256 lines measured" in (b_scan() or ""), 30)
    expect(described, "the B-scan is not described: %r" % lines())
    expect(b_scan().startswith("B-scan image, 256 lines across 1 mm"), "%r" % b_scan())
    print("described: %r" % b_scan())
    # The image's middle: grey levels only, and many of them.
    width, height, pixels = ppm_pixels(canvas_shot(window))
    grey = set()
    for y in range(int(height * 0.3), int(height * 0.7), 4):
        for x in range(int(width * 0.7), int(width * 0.9), 2):
            r, g, b = pixels[3 * (y * width + x):3 * (y * width + x) + 3]
            expect(r == g == b, "pixel %d,%d is %r, not grey" % (x, y, (r, g, b)))
            grey.add(r)
    expect(len(grey) > 50, "only %d grey levels in the image" % len(grey))
    print("the image shows %d grey levels" % len(grey))
    check_graphs_beside_b_scan(window)
    # Undone, the state is the one before with its seed, and so is the picture.
    window.focus("Element fill (%):")
    window.press("ctrl+z", lambda: not b_scan())
    expect(wait_for(lambda: not box.get_state_set().contains(Atspi.StateType.CHECKED)),
           "Show B-scan still checked after the undo")
    expect(wait_for(lambda: canvas_shot(window) == before, 10),
           "without the B-scan the picture differs from the one before")


def check_graphs_beside_b_scan(window):
    # Beside the B-scan the three graphs keep the left 60 % of the canvas: the pointer reads the
    # graph drawn under it and a drag moves that one, also where the bands of the whole canvas
    # would find another graph or none; over the B-scan nothing is read and nothing moves.
    canvas = canvas_node(window)
    x, y, width, height = window.screen_box(canvas)
    at = lambda across, down: (x + int(width * across), y + int(height * down))
    field = status_fields(window)[0].get_name
    for across, down, title in ((0.07, 0.2, "Pulse"), (0.40, 0.2, "Spectra"),
                                (0.07, 0.7, "Actual and measured scatter"), (0.80, 0.2, None),
                                (0.55, 0.7, "Actual and measured scatter"), (0.80, 0.7, None)):
        xdotool("mousemove", *at(across, down))
        if title:
            read = lambda: field().startswith(title + " at ")
        else:
            read = lambda: field() == ""
        expect(wait_for(read, 5), "at %.2f, %.2f the status reads %r" % (across, down, field()))
    print("beside the B-scan the pointer reads the graph under it")
    spectra = lambda: canvas.get_description().split("\n")[1]
    shown = spectra()
    still = canvas_shot(window)

    def drag(start, end):
        xdotool("mousemove", *at(*start))
        xdotool("mousedown", 1)
        for step in range(1, 5):
            xdotool("mousemove", *at(start[0] + (end[0] - start[0]) * step / 4,
                                    start[1] + (end[1] - start[1]) * step / 4))
            time.sleep(0.05)
        xdotool("mouseup", 1)

    drag((0.85, 0.3), (0.70, 0.6))
    time.sleep(0.5)
    expect(canvas_shot(window) == still, "a drag over the B-scan changed the picture")
    expect(spectra() == shown, "a drag over the B-scan moved the spectra: %r" % spectra())
    drag((0.40, 0.2), (0.50, 0.3))
    expect(wait_for(lambda: spectra() != shown, 5), "the drag did not move the spectra graph")
    print("dragged: %r" % spectra())
    window.press("space", lambda: spectra() == shown)
    xdotool("mousemove", x + width + 150, y + height - 5)


def check_dialog_by_action(window):
    # The menu item's accessibility action (a switch or voice-control user's click) returns at
    # once; the dialog it opens is then read and worked through the accessibility interface.
    item = next(node for node in walk(window.app) if node.get_role_name() == "menu item"
                and node.get_name().startswith("Save Settings"))
    started = time.monotonic()
    Atspi.Action.do_action(item, 0)
    expect(time.monotonic() - started < 5, "the action held the call until the dialog closed")
    windows = lambda: [window.app.get_child_at_index(i) for i in range(window.app.get_child_count())]
    dialog = wait_for(lambda: next((node for node in windows() if node
                                    and node.get_name() == "Save Settings"), None), 15)
    expect(dialog, "no dialog through AT-SPI")
    buttons = wait_for(lambda: {node.get_name(): node for node in walk(dialog)
                                if node.get_role_name() == "push button"})
    expect("Cancel" in buttons and "Save" in buttons, "the dialog's buttons: %s" % list(buttons))
    Atspi.Action.do_action(buttons["Cancel"], 0)
    expect(wait_for(lambda: not dialog_shown(window, "Save Settings")), "Cancel left it open")
    print("the action returned in %.2f s; the dialog's buttons: %s"
          % (time.monotonic() - started, sorted(buttons)))


def check_pointer_and_focus(window):
    # The pointer passing over the graphs leaves the typing in the index field alone; Tab to the
    # graphs frames the graph with the pointer over them as without; a drag and Space over a
    # graph leave no frame: the picture is the one before.
    canvas = canvas_node(window)
    x, y, width, height = window.screen_box(canvas)
    resolution = lambda: re.search(r"axial resolution ([\d.]+)", canvas.get_description())
    first = wait_for(resolution)
    expect(first, "no axial resolution in %r" % canvas.get_description())
    index = next(node for node in window.all("text") if node.get_name() == "Refractive index:")
    window.focus("Refractive index:", index)
    Atspi.EditableText.set_text_contents(index, "")
    for step in range(1, 6):
        xdotool("mousemove", x + width * step // 6, y + height * step // 6)
        time.sleep(0.05)
    # At rest over the canvas between the top graphs, where no graph reads the pointer.
    xdotool("mousemove", x + width * 54 // 100, y + height // 5)
    xdotool("type", "1.4")
    xdotool("key", "Return")
    expect(wait_for(lambda: Atspi.Text.get_text(index, 0, -1) == "1.4"),
           "the field reads %r" % Atspi.Text.get_text(index, 0, -1))
    expect(index.get_state_set().contains(Atspi.StateType.FOCUSED), "the field lost the focus")
    expect(wait_for(lambda: resolution().group(1) != first.group(1)),
           "the index was not taken: %r" % canvas.get_description())
    start = wait_for(lambda: canvas_shot(window), 5)
    # Tab on to the graphs, the pointer over them.
    focused = lambda: canvas.get_state_set().contains(Atspi.StateType.FOCUSED)
    for _ in range(40):
        if focused():
            break
        xdotool("key", "Tab")
        time.sleep(0.1)
    expect(focused(), "Tab never reached the canvas")
    framed = wait_for(lambda: (lambda shot: shot if shot != start else None)(canvas_shot(window)),
                      5)
    expect(framed, "Tab brought the focus to the graphs with no frame")
    # A mouse user's drag and Space over the pulse graph.
    xdotool("mousemove", x + width // 4, y + height // 4)
    xdotool("mousedown", 1)
    for step in range(1, 6):
        xdotool("mousemove", x + width // 4 + 8 * step, y + height // 4 + 4 * step)
        time.sleep(0.05)
    xdotool("mouseup", 1)
    expect(wait_for(lambda: canvas_shot(window) not in (start, framed), 5), "the drag moved nothing")
    xdotool("key", "space")
    if not wait_for(lambda: canvas_shot(window) == start, 5):
        for name, shot in (("start", start), ("framed", framed), ("after", canvas_shot(window))):
            with open("/tmp/pa/%s.ppm" % name, "wb") as out:
                out.write(shot)
        raise Failure("after a drag and Space the picture is not the start-up one")
    # The wheel alone changes nothing; with Ctrl it zooms the graph under the pointer.
    xdotool("click", "--repeat", "2", "4")
    time.sleep(0.5)
    expect(canvas_shot(window) == start, "the wheel alone changed the picture")
    xdotool("keydown", "ctrl", "click", "--repeat", "2", "4", "keyup", "ctrl")
    expect(wait_for(lambda: canvas_shot(window) != start, 5), "Ctrl and the wheel zoomed nothing")
    xdotool("key", "space")
    expect(wait_for(lambda: canvas_shot(window) == start, 5), "Space did not restore the zoom")
    print("typing kept its field; Tab framed the graphs; drag and Space gave the start-up "
          "picture; Ctrl and the wheel zoomed")


def check_point_and_read(window):
    # The pointer over the scatter graph reads the curves there and the nearest peak in the
    # status line and the canvas's description; leaving the graphs ends it. Without the pointer,
    # Enter on the graphs puts a cursor on the graph the keys work on, the arrows move it along,
    # Escape takes it away.
    canvas = canvas_node(window)
    x, y, width, height = window.screen_box(canvas)
    field = status_fields(window)[0].get_name
    peak = re.compile(r"^Actual and measured scatter at ([\d.]+) microns; actual scatter: -?[\d.]+ dB; "
                      r"measured scatter: -?[\d.]+ dB; nearest peak at ([\d.]+) microns, -?[\d.]+ dB, "
                      r"([\d.]+) microns wide at -3 dB\.$")
    read = []
    for share in (0.3, 0.6):
        xdotool("mousemove", x + int(width * (0.09 + 0.9 * share)), y + int(height * 0.8))
        found = wait_for(lambda: (lambda m: m if m and m.groups() not in read else None)(
            peak.match(field())))
        expect(found, "over the scatter graph the status line reads %r" % field())
        read.append(found.groups())
        expect(wait_for(lambda: canvas.get_description().startswith(field() + "\n")),
               "the description begins %r" % canvas.get_description()[:120])
    expect(float(read[0][0]) < float(read[1][0]), "the pointer's depths: %s" % read)
    xdotool("mousemove", x + width * 54 // 100, y + height // 5)
    expect(wait_for(lambda: field() == ""), "off the graphs the status line reads %r" % field())

    window.focus("OCT graphs", canvas)
    xdotool("mousemove", x + width * 54 // 100, y + height // 5)
    window.press("3", lambda: True)
    window.press("Return", lambda: peak.match(field()))
    centre = peak.match(field()).group(1)
    window.press("Right", lambda: peak.match(field()) and peak.match(field()).group(1) != centre)
    expect(float(peak.match(field()).group(1)) > float(centre), "Right moved the cursor back")
    window.press("Escape", lambda: field() == "")
    print("read %s; the keys' cursor from %s microns on" % (read, centre))


def check_save_questions(window):
    # A save never replaces a file without asking about the name it writes: a name typed without
    # its extension, Export Data's JSON; the typed extension says the type; a device as the name
    # is refused; the proposed export name is taken at once, every time.
    folder = subprocess.run(["mktemp", "-d"], capture_output=True, text=True).stdout.strip()
    lecture = os.path.join(folder, "lecture.json")
    with open(lecture, "w") as kept:
        kept.write("precious")
    canvas = next(node for node in window.all("panel") if node.get_name() == "OCT graphs")
    asked = lambda: alert_text(window)

    for keys, title, name in (("ctrl+s", "Save Settings", folder + "/lecture"),
                              ("menu:Export Data", "Export Data", lecture)):
        window.focus("OCT graphs", canvas)
        answer_file_dialog(window, keys, title, name, asked)
        question = wait_for(asked, 10)
        expect(question and "lecture.json" in question and "replace" in question,
               "%s over lecture.json asked %r" % (title, question))
        # Enter takes the question's default, which keeps the file and goes back to the dialog.
        xdotool("key", "Return")
        expect(wait_for(lambda: dialog_shown(window, title), 10),
               "declining to replace did not go back to %s" % title)
        xdotool("key", "Escape")
        expect(wait_for(lambda: not dialog_shown(window, title), 10), "%s stayed open" % title)
        with open(lecture) as kept:
            expect(kept.read() == "precious", "%s replaced the file it asked about" % title)
    window.focus("OCT graphs", canvas)
    answer_file_dialog(window, "ctrl+s", "Save Settings", folder + "/lecture", asked)
    expect(wait_for(asked, 10), "no question the second time")
    xdotool("key", "alt+r")
    expect(wait_for(lambda: open(lecture).read().startswith("{"), 10),
           "Replace did not write the settings")

    # The SVG named, the PNG filter chosen: an SVG, under the name typed.
    window.focus("OCT graphs", canvas)
    answer_file_dialog(window, "ctrl+shift+s", "Save Figure", folder + "/handout.svg")
    figure = wait_for(lambda: dialog_shown(window, "Figure"), 10)
    expect(figure, "no dialog asked the figure's background and size")
    xdotool("windowfocus", "--sync", figure[0])
    xdotool("key", "Return")
    handout = os.path.join(folder, "handout.svg")
    expect(wait_for(lambda: os.path.exists(handout)), "no handout.svg: %s" % os.listdir(folder))
    with open(handout) as svg:
        expect("<svg" in svg.read(1000), "handout.svg is not an SVG")
    expect(not os.path.exists(handout + ".png"), "handout.svg.png written")

    # The name proposed is one the dialog takes with Enter alone, a folder of tables each time.
    for tables in ("tables", "tables-2"):
        window.focus("OCT graphs", canvas)
        open_file_dialog(window, "menu:Export Data", "Export Data")
        accept_file_dialog(window, "Export Data")
        expect(wait_for(lambda: os.path.exists(os.path.join(folder, tables, "pulse.csv")), 10),
               "Enter on the proposed name exported no %s: %s" % (tables, os.listdir(folder)))
    # Last, as it leaves the dialogs in /dev.
    window.focus("OCT graphs", canvas)
    answer_file_dialog(window, "ctrl+s", "Save Settings", "/dev/full", asked)
    refusal = wait_for(asked, 10)
    expect(refusal and "/dev/full: " in refusal, "the device as a name gave %r" % refusal)
    xdotool("key", "Return")
    expect(wait_for(lambda: not window.all("alert"), 10), "the message stayed")
    expect(not os.path.exists("/dev/full.json"), "/dev/full.json written")

    print("asked about lecture.json twice and kept it, replaced it when told; wrote handout.svg "
          "as SVG; refused %r; exported tables and tables-2 with Enter" % refusal)


def check_file_at_start(program, tool):
    # `tomoveil FILE`, as a double click starts it: the file's state with its name in the title;
    # a refused or missing file says why over the window at its defaults, under the plain title.
    folder = subprocess.run(["mktemp", "-d"], capture_output=True, text=True).stdout.strip()
    lecture = os.path.join(folder, "lecture.tomoveil")
    subprocess.run([tool, "wavelength=800", "materialDepth=400", "--seed", "1", "--json", lecture],
                   check=True, timeout=60)
    with open(os.path.join(folder, "bad.txt"), "w") as bad:
        bad.write("materialDepth=400\nbandwidth=9999\n")
    plain = "Tomoveil OCT Simulation"
    for name, title, depth, message in (
            ("lecture.tomoveil", "lecture.tomoveil \u2013 " + plain, 400, None),
            ("bad.txt", plain, 250, "bad.txt:2: bandwidth"),
            ("missing.tomoveil", plain, 250, "missing.tomoveil: ")):
        window = Window(program, tool, [os.path.join(folder, name)])
        try:
            if message:
                alerts = wait_for(lambda: window.all("alert"), 15)
                expect(alerts, "%s: no message" % name)
                texts = " ".join(node.get_name() for node in walk(alerts[0])
                                 if node.get_role_name() == "label")
                expect(message in texts, "%s: the message reads %r" % (name, texts))
                xdotool("key", "Return")
                expect(wait_for(lambda: not window.all("alert"), 10), "the message stayed")
            frame = window.all("frame")[0]
            expect(wait_for(lambda: frame.get_name() == title),
                   "%s: the title is %r" % (name, frame.get_name()))
            expect(window.position(MATERIAL) == depth, "%s: material depth %d" % (
                name, window.position(MATERIAL)))
            if not message:
                expect(window.positions() == window.expected("wavelength=800", "materialDepth=400"),
                       "%s opened as %s" % (name, window.positions()))
            print("%s: %r" % (name, frame.get_name()))
            window.quit()
        finally:
            window.close()


def lesson_window(window, title):
    """The lesson's own window once it shows, by its title, with the texts of its labels."""
    name = "Lesson \u2013 " + title
    children = lambda: [window.app.get_child_at_index(i)
                        for i in range(window.app.get_child_count())]
    shown = wait_for(lambda: next((node for node in children() if node
                                   and node.get_name() == name), None), 15)
    expect(shown, "no window %r among %s" % (name, [n.get_name() for n in children() if n]))
    labels = {node.get_name(): node for node in walk(shown) if node.get_role_name() == "label"}
    return shown, labels


def check_lesson_menu(window):
    # Lessons > a shipped lesson, by Alt+O and a click: its settings as the tool applies them,
    # its texts in a window of their own (at the graphs' text size), its name in the title; the
    # whole lesson is one step of Edit > Undo.
    window.focus("OCT graphs", canvas_node(window))
    xdotool("key", "alt+o")
    title = "Axial resolution and bandwidth"
    item = wait_for(lambda: next((node for node in walk(window.app)
                                  if node.get_role_name() == "menu item"
                                  and node.get_name() == title
                                  and node.get_state_set().contains(Atspi.StateType.SHOWING)),
                                 None), 10)
    expect(item, "Alt+O showed no lesson %r" % title)
    x, y, width, height = window.screen_box(item)
    xdotool("mousemove", str(x + width // 2), str(y + height // 2), "click", "1")
    _, labels = lesson_window(window, title)
    for text in ("What to do", "What to watch", "Question",
                 "What axial resolution do the readouts give at 50 nm?"):
        expect(text in labels, "the lesson's window lacks %r: %s" % (text, sorted(labels)))
    frame = window.all("frame")[0]
    expect(wait_for(lambda: frame.get_name().startswith("axial-resolution.tomoveil-lesson \u2013")),
           "the title is %r" % frame.get_name())
    expect(window.position("Bandwidth (nm):") == 50, "bandwidth %d" % window.position(
        "Bandwidth (nm):"))
    expect(window.settled_positions() == window.expected("bandwidth=50"),
           "the lesson opened as %s" % window.positions())

    question = labels["Question"]
    plain = window.screen_box(question)[3]
    window.focus("OCT graphs", canvas_node(window))
    for key in ("alt+v", "s", "2"):
        xdotool("key", key)
        time.sleep(0.3)
    grown = lambda: lesson_window(window, title)[1]["Question"]
    expect(wait_for(lambda: window.screen_box(grown())[3] > 1.6 * plain, 10),
           "the lesson's text stayed %d pixels high at 2x" % plain)

    window.focus("OCT graphs", canvas_node(window))
    window.press("ctrl+z", lambda: window.position("Bandwidth (nm):") == 100)
    expect(window.settled_positions() == window.expected(), "one undo left %s" % window.positions())
    print("%r: bandwidth 50, its texts shown and grown at 2x; one undo gave the defaults" % title)


def check_lesson_at_start(program, tool):
    # `tomoveil FILE` with a teacher's lesson, as a double click on it starts the window: its
    # settings, its texts and its name in the title.
    folder = subprocess.run(["mktemp", "-d"], capture_output=True, text=True).stdout.strip()
    lesson = os.path.join(folder, "lecture.tomoveil-lesson")
    with open(lesson, "w") as teacher:
        teacher.write("lesson.title=Deeper material\n"
                      "lesson.task=Move the material depth.\n"
                      "lesson.watch=The measured depth follows it.\n"
                      "lesson.question=How deep is the measured scatter?\n"
                      "lesson.answer=measuredDepth 397.3\n"
                      "materialDepth=400\n")
    window = Window(program, tool, [lesson])
    try:
        _, labels = lesson_window(window, "Deeper material")
        for text in ("Move the material depth.", "The measured depth follows it.",
                     "How deep is the measured scatter?"):
            expect(text in labels, "the lesson's window lacks %r: %s" % (text, sorted(labels)))
        frame = window.all("frame")[0]
        expect(wait_for(lambda: frame.get_name() ==
                        "lecture.tomoveil-lesson \u2013 Tomoveil OCT Simulation"),
               "the title is %r" % frame.get_name())
        expect(window.settled_positions() == window.expected("materialDepth=400"),
               "the lesson opened as %s" % window.positions())
        print("lecture.tomoveil-lesson: %r, its texts shown" % frame.get_name())
        window.quit()
    finally:
        window.close()


class StartedWindow(Window):
    """The program started with the environment as it is, whatever language it then speaks."""

    def __init__(self, program):
        Atspi.get_desktop(0).get_child_count()
        env = dict(os.environ)
        env.pop("NO_AT_BRIDGE", None)
        self.process = subprocess.Popen([program], env=env)
        self.app = wait_for(self._find_application, 60, 0.2)
        expect(self.app, "the program never appeared on the accessibility bus")
        expect(wait_for(lambda: self.all("frame") and self.all("radio menu item"), 30, 0.2),
               "no menus")


def check_language_menu(window):
    # View > Language in an English session: German chosen, the message names the next start,
    # and the next start is German, with German checked in the menu; the choice is kept in the
    # user's configuration folder.
    program = window.process.args[0]
    window.quit()
    config = subprocess.run(["mktemp", "-d"], capture_output=True, text=True).stdout.strip()
    os.environ.update({"XDG_CONFIG_HOME": config, "LANG": "C.UTF-8"})
    for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
        os.environ.pop(name, None)
    first = StartedWindow(program)
    try:
        items = {node.get_name(): node for node in first.all("radio menu item")}
        expect("English" in items and "Deutsch" in items, "the languages: %s" % sorted(items))
        expect(items["English"].get_state_set().contains(Atspi.StateType.CHECKED),
               "English is not checked in an English session")
        Atspi.Action.do_action(items["Deutsch"], 0)
        alert = wait_for(lambda: first.all("alert"), 10)
        expect(alert, "choosing German said nothing")
        words = " ".join(node.get_name() for node in walk(alert[0])
                         if node.get_role_name() == "label")
        expect("next start" in words, "the message reads %r" % words)
        xdotool("key", "Return")
        expect(wait_for(lambda: not first.all("alert"), 10), "the message stayed")
        expect(first.all("frame")[0].get_name() == "Tomoveil OCT Simulation",
               "the window changed its language before its next start")
        first.quit()
    finally:
        first.close()
    second = StartedWindow(program)
    try:
        title = second.all("frame")[0].get_name()
        expect(title == "Tomoveil OCT-Simulation", "the next start's title is %r" % title)
        checked = [node.get_name() for node in second.all("radio menu item")
                   if node.get_state_set().contains(Atspi.StateType.CHECKED)]
        expect("Deutsch" in checked, "checked after the restart: %s" % checked)
        second.quit()
    finally:
        second.close()
    expect(os.listdir(config), "nothing kept in %s" % config)
    print("German chosen, said to come at the next start, and come: %r" % title)


def menu_item(window, name):
    return next(node for node in walk(window.app)
                if node.get_role_name().endswith("menu item") and node.get_name() == name)


def checked(node):
    return node.get_state_set().contains(Atspi.StateType.CHECKED)


def clipboard_text():
    gi.require_version("Gdk", "3.0")
    gi.require_version("Gtk", "3.0")
    from gi.repository import Gdk, Gtk
    return Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).wait_for_text()


def check_view_at_start(program, tool):
    # A file's view (legend, text size, spectra over wavelength, held curves, a zoomed graph)
    # shows in the View menu and the picture, goes into the settings saved and the link copied,
    # and the window's next start keeps the legend, the text size and the spectra's axis, not the
    # held curves or the zoom.
    folder = subprocess.run(["mktemp", "-d"], capture_output=True, text=True).stdout.strip()
    lecture = os.path.join(folder, "lecture.txt")
    zoom = "view.scatterGraph=1e-05,0.0002,-60,0"
    with open(lecture, "w") as preset:
        preset.write("seed=5\nwavelength=800\nview.legend=1\nview.textSize=2\n"
                     "view.spectraOverWavelength=1\nview.held=bandwidth=50\n%s\n" % zoom)
    os.environ["TOMOVEIL_PAGE_URL"] = "http://127.0.0.1:8000/tomoveil.html#seed=1"
    window = Window(program, tool, [lecture])
    try:
        expect(wait_for(lambda: checked(menu_item(window, "Legend"))), "Legend not checked")
        expect(checked(menu_item(window, "2\u00d7")) and not checked(menu_item(window, "Readouts"))
               and checked(menu_item(window, "Spectra over Wavelength")),
               "the text size, readouts or spectra's axis are not the file's")
        Atspi.Action.do_action(menu_item(window, "Copy Link to Page"), 0)
        want = ("http://127.0.0.1:8000/tomoveil.html#seed=5&wavelength=800&view.legend=1"
                "&view.textSize=2&view.spectraOverWavelength=1&view.held=bandwidth%3D50"
                "&view.scatterGraph=1e-05%2C2e-04%2C-60%2C0")
        link = wait_for(lambda: clipboard_text() == want, 10) or clipboard_text()
        expect(link is True, "the link copied is %r" % link)
        window.focus("OCT graphs", canvas_node(window))
        saved = os.path.join(folder, "saved.json")
        answer_file_dialog(window, "ctrl+s", "Save Settings", saved)
        expect(wait_for(lambda: os.path.exists(saved)), "nothing saved")
        view = json.load(open(saved))["view"]
        expect(view == {"legend": True, "readouts": False, "textSize": 2,
                        "spectraOverWavelength": True, "held": ["bandwidth=50"],
                        "pulseGraph": [], "spectraGraph": [],
                        "scatterGraph": [1e-05, 0.0002, -60, 0]},
               "saved the view %s" % view)
        Atspi.Action.do_action(menu_item(window, "Quit"), 0)
        expect(wait_for(lambda: window.process.poll() is not None, 15), "Quit left it running")
    finally:
        window.close()
    window = Window(program, tool)
    try:
        expect(wait_for(lambda: checked(menu_item(window, "Legend"))), "the legend was forgotten")
        expect(checked(menu_item(window, "2\u00d7")), "the text size was forgotten")
        expect(checked(menu_item(window, "Spectra over Wavelength")),
               "the spectra's axis was forgotten")
        window.focus("OCT graphs", canvas_node(window))
        answer_file_dialog(window, "ctrl+s", "Save Settings", os.path.join(folder, "next.json"))
        expect(wait_for(lambda: os.path.exists(os.path.join(folder, "next.json"))), "not saved")
        view = json.load(open(os.path.join(folder, "next.json")))["view"]
        expect(view["scatterGraph"] == [] and view["held"] is None and view["legend"]
               and view["spectraOverWavelength"],
               "the next start's view: %s" % view)
    finally:
        window.close()
    print("the file's view shown, copied in %r, saved, and kept but for its zoom" % want)


def main():
    program, tool, check = sys.argv[1:4]
    window = None
    try:
        # A check with "_at_start" starts the program itself, with its arguments.
        if check.endswith("_at_start"):
            globals()["check_" + check](program, tool)
            print("ok")
            return 0
        window = Window(program, tool)
        globals()["check_" + check](window)
        window.quit()
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    finally:
        if window:
            window.close()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
