#!/usr/bin/env python3
"""The window in a pseudo-language whose every text is twice as long as the English and accented
(tests/po/pseudo_catalogue.py), read from outside through AT-SPI: the menu bar fits the window,
no control of any page reaches past the page or into another control, no page scrolls sideways,
no toggle button cuts its text, and the instructions' texts stay inside their dialog. A longer
translation to come meets the same room.

Usage: pseudo_locale_test.py PROGRAM TEMPLATE SHOTS
Run inside an X server and a private session bus (dbus-run-session). The program is copied beside
a locale folder of its own holding the pseudo-catalogue "eo", so that the build's stays as it is.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "po"))
import language_test  # noqa: E402
import pseudo_catalogue  # noqa: E402
from language_test import CONTROL_ROLES, PAGES, box, check_toggle_texts, checked  # noqa: E402
from window_test import Failure, wait_for, walk, xdotool  # noqa: E402
from gi.repository import Atspi  # noqa: E402

LANGUAGE = "eo"


class Window(language_test.Window):
    """The copied program started in the pseudo-language."""

    def __init__(self, program):
        Atspi.get_desktop(0).get_child_count()
        env = {k: v for k, v in os.environ.items() if k not in ("NO_AT_BRIDGE", "LC_ALL")}
        # LANGUAGE counts only beside a locale other than plain C: any installed one serves.
        env.update(LANG="de_DE.UTF-8", LANGUAGE=LANGUAGE)
        self.process = subprocess.Popen([program], env=env)
        self.app = wait_for(self._find_application, 60, 0.2)
        if self.app is None:
            self.process.kill()
            raise Failure("the program never appeared on the accessibility bus")
        if not wait_for(lambda: len(self.all("page tab")) == len(PAGES), 30, 0.2):
            raise Failure("not %d tabs" % len(PAGES))


def installed(program, template, folder):
    """The program copied into folder/bin with the pseudo-catalogue in folder/locale."""
    messages = os.path.join(folder, "locale", LANGUAGE, "LC_MESSAGES")
    os.makedirs(messages)
    os.makedirs(os.path.join(folder, "bin"))
    po = os.path.join(folder, LANGUAGE + ".po")
    pseudo_catalogue.write(template, po)
    subprocess.run(["msgfmt", "-o", os.path.join(messages, "tomoveil.mo"), po], check=True)
    copy = os.path.join(folder, "bin", "tomoveil")
    shutil.copy2(program, copy)
    return copy


def inside(inner, outer):
    x, y, width, height = inner
    ox, oy, owidth, oheight = outer
    return ox <= x and x + width <= ox + owidth and oy <= y and y + height <= oy + oheight


def overlap(a, b):
    return (min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0]) > 0 and
            min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1]) > 0)


def check_menu_bar(window, problems):
    frame = box(window.all("frame")[0])
    bar = window.all("menu bar")[0]
    for i in range(bar.get_child_count()):
        menu = bar.get_child_at_index(i)
        if not inside(box(menu), frame):
            problems.append("menu %r at %s reaches past the window %s" %
                            (menu.get_name(), box(menu), frame))


def check_page(window, index, problems, shots):
    pane = window.show_page(index)
    caption = window.all("page tab")[index].get_name()
    page = box(pane)
    nodes = [node for node in walk(pane) if node.get_role_name() in CONTROL_ROLES and
             node.get_state_set().contains(Atspi.StateType.SHOWING)]
    boxes = [(node.get_name(), box(node)) for node in nodes]
    for name, extents in boxes:
        if extents[0] < page[0] or extents[0] + extents[2] > page[0] + page[2]:
            problems.append("%s: %r spans x %d..%d, outside the page's %d..%d" %
                            (caption, name, extents[0], extents[0] + extents[2], page[0],
                             page[0] + page[2]))
    for i, (name, extents) in enumerate(boxes):
        for other, other_extents in boxes[i + 1:]:
            if overlap(extents, other_extents):
                problems.append("%s: %r %s and %r %s overlap" %
                                (caption, name, extents, other, other_extents))
    for bar in window.all("scroll bar", pane):
        _, _, width, height = box(bar)
        if width > height and bar.get_state_set().contains(Atspi.StateType.SHOWING):
            problems.append("%s scrolls sideways" % caption)
    # A page that scrolls shows each toggle when it takes the focus, which then goes back to the
    # page's tab, so that no focus ring is taken for the text.
    tab = window.all("page tab")[index]
    for toggle in window.all("toggle button", pane):
        Atspi.Component.grab_focus(toggle)
        wait_for(lambda: inside(box(toggle)[:2] + (1, box(toggle)[3]), page), 5)
        Atspi.Component.grab_focus(tab)
        time.sleep(0.3)
        check_toggle_texts(window, toggle, caption, problems, shots)


def check_instructions(window, problems):
    """F1's dialog holds its texts, however long."""
    dialog = language_test.open_instructions(window)
    if not dialog:
        problems.append("F1 showed no dialog")
        return
    outer = box(dialog)
    for node in walk(dialog):
        if node.get_role_name() in ("label", "push button") and not inside(box(node), outer):
            problems.append("the instructions' %s %r at %s reaches past the dialog %s" %
                            (node.get_role_name(), node.get_name()[:40], box(node), outer))
    xdotool("key", "Return")


def main():
    program, template, shots = sys.argv[1:4]
    os.makedirs(shots, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        window = Window(installed(program, template, folder))

        def checks(problems):
            title = window.all("frame")[0].get_name()
            if title != pseudo_catalogue.pseudo("Tomoveil OCT Simulation"):
                problems.append("the window is titled %r, not in the pseudo-language" % title)
            check_menu_bar(window, problems)
            for index in range(len(PAGES)):
                check_page(window, index, problems, shots)
            check_instructions(window, problems)
            if problems:
                subprocess.run(["import", "-window", "root", os.path.join(shots, "window.png")],
                               check=False)
        return checked(window, LANGUAGE, checks)


if __name__ == "__main__":
    sys.exit(main())
