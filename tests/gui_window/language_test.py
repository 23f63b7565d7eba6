#!/usr/bin/env python3
"""The window started in a language of its catalogues and read from outside as a student meets
it: the window title, menus, tabs, control texts and tooltips through AT-SPI are the catalogue's,
no control reaches past its page, no toggle button cuts its text and no label, check box or
radio button runs its text into its right edge on a screenshot, and the graphs' titles on a
screenshot are the ones the tool draws with --lang; GTK's own file chooser speaks the language
too, and the settings it saves are the same bytes as in English.

Usage: language_test.py PROGRAM TOOL PO_DIR LANGUAGE SHOTS
LANGUAGE is en or a catalogue's (de, fr, es, cs, id, it, ja, ko, nl, pl, pt_BR, ru, tr, uk, vi, zh_CN); the program starts with LANG set to
that language's locale. Run inside an X server and a private session bus (dbus-run-session).
"""
import gettext
import json
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "po"))
from catalogue_json import entries  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "po"))
from filled_message import translated  # noqa: E402
import window_test  # noqa: E402
from window_test import Failure, expect, wait_for, walk, xdotool  # noqa: E402
from gi.repository import Atspi  # noqa: E402

# An accessibility call waits 0.8 s for its answer by default: a sanitizer build on a loaded
# machine can take longer, and the test would fail for the machine, not the program.
Atspi.set_timeout(20000, 60000)

LOCALES = {"en": "C.UTF-8", "de": "de_DE.UTF-8", "fr": "fr_FR.UTF-8", "es": "es_ES.UTF-8",
           "id": "id_ID.UTF-8", "it": "it_IT.UTF-8", "ja": "ja_JP.UTF-8",
           "ko": "ko_KR.UTF-8", "nl": "nl_NL.UTF-8", "vi": "vi_VN.UTF-8", "tr": "tr_TR.UTF-8", "cs": "cs_CZ.UTF-8", "pl": "pl_PL.UTF-8",
           "pt_BR": "pt_BR.UTF-8", "ru": "ru_RU.UTF-8", "uk": "uk_UA.UTF-8",
           "zh_CN": "zh_CN.UTF-8"}

# The texts of each page, in English, as the panel shows them.
PAGES = {
    "Material": ["Display material", "Refractive index:", "Feature width (microns):",
                 "Feature spacing factor:", "Feature strength (dB):",
                 "Material attenuation (dB/mm):", "Material depth (microns):"],
    "Pulse": ["Display pulse", "Wavelength (nm):", "Bandwidth (nm):"],
    "OCT": ["Display OCT measurement", "OCT type", "&Time", "&Spectral",
            "Measurement noise (dB):", "Time-Domain OCT", "Imaging depth (microns):",
            "Link to material depth", "CCD array elements:", "CCD frequency span (THz):",
            "Link to pulse wavelength", "Spread over", "&Length", "&Freq",
            "Divide by pulse spectrum"],
    "Effects": ["Spectrometer", "Element fill (%):", "Optical resolution (%):", "Dispersion",
                "Material dispersion (fs²/mm):", "Compensated depth (microns):",
                "Detector signal", "DC and autocorrelation terms",
                "Reference depth (microns):", "Show negative delays",
                "Noise", "Noise model", "&Uniform", "&Shot", "Source power (µW):",
                "Reference reflectivity (%):", "Exposure time (µs):"],
}
CONTROL_ROLES = ("label", "check box", "radio button", "toggle button", "slider", "text")


def shown(text):
    """A text as the toolkit shows it: without the mnemonic's '&' ("(&F)" keeps "(F)")."""
    return text.replace("&", "")


def shown_number(tr, text):
    """A number as the window shows it in the catalogue's language: with its decimal sign."""
    return text.replace(".", ",") if tr("decimal sign") == "," else text


class Catalogue:
    def __init__(self, po_dir, language):
        self.messages = {}
        if language != "en":
            self.messages = {msgid: msgstr for msgid, msgstr, _ in
                             entries(os.path.join(po_dir, language + ".po"))}
        self.language = language

    def __call__(self, english):
        return shown(self.messages.get(english, english) if self.messages else english)

    def english_left(self, text):
        """Whether a shown text is an English one that this catalogue translates otherwise."""
        return any(shown(msgid) == text and shown(msgstr) != text
                   for msgid, msgstr in self.messages.items())


def box(node):
    e = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    return e.x, e.y, e.width, e.height


def screenshot_band(x, y, width, height):
    """The RGB bytes of a rectangle of the screen."""
    return subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                           "-depth", "8", "rgb:-"], check=True, capture_output=True,
                          timeout=30).stdout


def picture_band(png, width, height):
    return subprocess.run(["convert", png, "-crop", "%dx%d+0+0" % (width, height), "-depth", "8",
                           "rgb:-"], check=True, capture_output=True, timeout=30).stdout


class Window(window_test.Window):
    """The running program as AT-SPI shows it, started in a language."""

    def __init__(self, program, language):
        Atspi.get_desktop(0).get_child_count()
        env = {k: v for k, v in os.environ.items()
               if k not in ("NO_AT_BRIDGE", "LANGUAGE", "LC_ALL", "LC_MESSAGES")}
        env["LANG"] = LOCALES[language]
        self.process = subprocess.Popen([program], env=env)
        self.app = wait_for(self._find_application, 60, 0.2)
        if self.app is None:
            self.process.kill()
            raise Failure("the program never appeared on the accessibility bus")
        expect(wait_for(lambda: len(self.all("page tab")) == len(PAGES), 30, 0.2),
               "not %d tabs" % len(PAGES))

    def all(self, role, under=None):
        return [node for node in walk(under or self.app) if node.get_role_name() == role]

    def show_page(self, index):
        tabs = self.all("page tab list")[0]
        Atspi.Selection.select_child(tabs, index)
        tab = tabs.get_child_at_index(index)
        expect(wait_for(lambda: tab.get_state_set().contains(Atspi.StateType.SELECTED)),
               "page %s not shown" % tab.get_name())
        pane = tab.get_child_at_index(0)
        expect(wait_for(lambda: pane.get_state_set().contains(Atspi.StateType.SHOWING)),
               "page %s never showed" % tab.get_name())
        time.sleep(0.5)  # the layout of a page shown for the first time
        return pane


def check_menus_and_title(window, tr, problems):
    frame = window.all("frame")[0]
    if frame.get_name() != tr("Tomoveil OCT Simulation"):
        problems.append("window title %r" % frame.get_name())
    menus = [node.get_name() for node in window.all("menu")]
    if menus[0] != tr("F&ile") or menus[-1] != tr("&Help"):
        problems.append("menus %s" % menus)
    problems += ["menu %r left in English" % name for name in menus if tr.english_left(name)]
    items = [node.get_name() for node in window.all("menu item")]
    for english in ("&Quit", "&Help", "&About", "&Reset to Defaults"):
        if tr(english) not in items:
            problems.append("no menu item %r among %s" % (tr(english), items))
    problems += ["menu item %r left in English" % name for name in items if tr.english_left(name)]


def check_page(window, index, english_caption, tr, problems, shots):
    pane = window.show_page(index)
    caption = window.all("page tab")[index].get_name()
    if caption != tr(english_caption):
        problems.append("tab %r, not %r" % (caption, tr(english_caption)))
    nodes = [node for node in walk(pane) if node.get_role_name() in CONTROL_ROLES]
    names = {node.get_name() for node in nodes}
    for english in PAGES[english_caption]:
        want = tr(english)
        if not any(name == want or name.startswith(want + " (") for name in names):
            problems.append("%s: no control reads %r" % (caption, want))
    for node in nodes:
        name, description = node.get_name(), node.get_description()
        if tr.english_left(name) or (description and tr.english_left(description)):
            problems.append("%s: %r (%r) left in English" % (caption, name, description))
    # The index field writes the language's decimal sign.
    for field in [node for node in nodes if node.get_role_name() == "text"]:
        value = Atspi.Text.get_text(field, 0, -1)
        if value != shown_number(tr, "1.0"):
            problems.append("%s: the refractive index field reads %r" % (caption, value))
    # Nothing reaches past the page's right edge, so nothing needs the page scrolled sideways.
    px, _, pwidth, _ = box(pane)
    for node in nodes + [n for n in walk(pane) if n.get_role_name() == "panel" and n.get_name()]:
        x, _, width, _ = box(node)
        if x < px or x + width > px + pwidth:
            problems.append("%s: %r spans x %d..%d, outside the page's %d..%d" %
                            (caption, node.get_name(), x, x + width, px, px + pwidth))
    for bar in window.all("scroll bar", pane):
        _, _, width, height = box(bar)
        if width > height and bar.get_state_set().contains(Atspi.StateType.SHOWING):
            problems.append("%s scrolls sideways" % caption)
    check_toggle_texts(window, pane, caption, problems, shots)
    check_text_ends(window, pane, caption, problems, shots)


def check_text_ends(window, pane, caption, problems, shots):
    """No label, check box or radio button shows its text running into its right edge on the
    screen, where the toolkit cuts a text given less room than it needs."""
    _, page_y, _, page_height = box(pane)
    for node in walk(pane):
        if node.get_role_name() not in ("label", "check box", "radio button") or \
                not node.get_name().strip():
            continue
        parent = node.get_parent()
        if parent is not None and parent.get_name() == node.get_name():
            continue  # a group's caption, which its frame's line meets
        if re.fullmatch(r"[-−\d.,]+", node.get_name().strip()):
            continue  # a slider's number, boxed as tight as its last digit
        x, y, width, height = box(node)
        if width < 3 or y < page_y or y + height > page_y + page_height:
            continue  # scrolled out of the page's view
        rgb = screenshot_band(x, y, width, height)
        ink = {column for row in range(height // 4, height * 3 // 4) for column in range(width)
               if sum(rgb[3 * (row * width + column):3 * (row * width + column) + 3]) < 330}
        if ink and max(ink) >= width - 1:
            problems.append("%s: %s %r runs into its right edge (ink to %d of %d)" %
                            (caption, node.get_role_name(), node.get_name(), max(ink), width))
            if shots:
                subprocess.run(["import", "-window", "root", "-crop",
                                "%dx%d+%d+%d" % (width, height, x, y),
                                os.path.join(shots, "text-%d-%d.png" % (x, y))], check=False)


def check_toggle_texts(window, pane, caption, problems, shots):
    """A toggle button's text keeps clear of the button's sides on the screen."""
    for node in window.all("toggle button", pane):
        x, y, width, height = box(node)

        def ink_columns():
            rgb = screenshot_band(x, y, width, height)
            return {column for row in range(height // 4, height * 3 // 4)
                    for column in range(width)
                    if sum(rgb[3 * (row * width + column):3 * (row * width + column) + 3]) < 330}
        # A loaded server may paint the page a moment after it is shown.
        ink = wait_for(ink_columns, 10, 0.3) or set()
        if not ink:
            problems.append("%s: toggle %r shows no text" % (caption, node.get_name()))
        elif min(ink) < 6 or max(ink) > width - 7:
            problems.append("%s: toggle %r cuts its text (ink from %d to %d of %d)" %
                            (caption, node.get_name(), min(ink), max(ink), width))
            if shots:
                subprocess.run(["import", "-window", "root", "-crop",
                                "%dx%d+%d+%d" % (width, height, x, y),
                                os.path.join(shots, "toggle-%d.png" % x)], check=False)


def mnemonic(node):
    """The letter of a node's mnemonic, lower case, as GTK gives it to assistive technology: the
    first field of a menu item's key binding, the "<Alt>x" of a menu or a control; "" for none."""
    try:
        action = node.get_action_iface()
        binding = action.get_key_binding(0) if action and action.get_n_actions() else ""
    except Exception:  # a node without actions
        return ""
    first = (binding or "").split(";")[0]
    return first.replace("<Alt>", "").lower()


def clashes(nodes):
    """The mnemonics that more than one of the nodes answers to, with the nodes' names."""
    by_key = {}
    for node in nodes:
        key = mnemonic(node)
        if key:
            by_key.setdefault(key, []).append(node.get_name())
    return {key: names for key, names in by_key.items() if len(names) > 1}


def check_mnemonics(window, problems):
    """No Alt letter answers to two things reachable at once: the menu bar's menus and the
    controls of the page shown; and no letter twice among the items of one open menu."""
    bar = window.all("menu bar")[0]
    menus = [bar.get_child_at_index(i) for i in range(bar.get_child_count())]
    for menu in window.all("menu"):
        items = [menu.get_child_at_index(i) for i in range(menu.get_child_count())]
        for key, names in clashes(items).items():
            problems.append("menu %r: %r is the mnemonic of %s" % (menu.get_name(), key, names))
    for index in range(len(PAGES)):
        pane = window.show_page(index)
        controls = [node for node in walk(pane) if node.get_role_name() in CONTROL_ROLES]
        for key, names in clashes(menus + controls).items():
            problems.append("page %d: Alt+%s opens or reaches each of %s" % (index + 1, key, names))


def check_graph_titles(window, tool, language, tr, problems, shots):
    canvas = next(node for node in window.all("panel") if node.get_name() == tr("OCT graphs"))
    x, y, width, height = box(canvas)
    # The band above the two upper graphs holds their titles and nothing else.
    band = int(0.03 * height) - 2
    with tempfile.TemporaryDirectory() as folder:
        def tool_band(words):
            png = os.path.join(folder, words + ".png")
            subprocess.run([tool, "--lang", words, "--size", "%dx%d" % (width, height), "--png",
                            png], check=True, timeout=60)
            return picture_band(png, width, band)
        expected, english = tool_band(language), tool_band("en")
    drawn = wait_for(lambda: (lambda b: b if b == expected else None)(
        screenshot_band(x, y, width, band)), 15, 0.3)
    if drawn is None:
        problems.append("the graphs' titles on the screen are not the tool's %s ones" % language)
        if shots:
            subprocess.run(["import", "-window", "root", "-crop",
                            "%dx%d+%d+%d" % (width, height, x, y),
                            os.path.join(shots, "canvas.png")], check=False)
    if language != "en" and expected == english:
        problems.append("the tool's %s titles are the English ones" % language)


def check_progress(window, tr, problems):
    """A time-domain scan, chosen through the radio button's action, counts in the language."""
    window.show_page(2)
    button = next(node for node in window.all("radio button") if node.get_name() == tr("&Time"))
    Atspi.Action.do_action(button, 0)
    bar = window.all("status bar")[0]
    field = [node for node in walk(bar) if node.get_role_name() == "label"][0]
    pattern = re.escape(tr("Time-domain OCT point %i of %i")).replace("%i", r"\d+")
    if not wait_for(lambda: re.fullmatch(pattern, field.get_name()), 20, 0.2):
        problems.append("the status line reads %r" % field.get_name())


def shown_windows(window):
    """The program's windows on the X server and their titles (AT-SPI names a dialog by its
    role)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                            str(window.process.pid)],
                           capture_output=True, text=True, timeout=20).stdout
    return {wid: subprocess.run(["xdotool", "getwindowname", wid], capture_output=True, text=True,
                                timeout=20).stdout.rstrip("\n") for wid in found.split()}


def window_titles(window):
    return list(shown_windows(window).values())


def titled(window, title):
    """The program's windows of the title; xdotool's own --name misreads a regular expression of
    characters beyond ASCII."""
    return [wid for wid, name in shown_windows(window).items() if name == title]


def open_instructions(window):
    """Presses F1 until the instructions' dialog shows, and returns it (None if it never does)."""
    frame = window.all("frame")[0]
    for _ in range(3):
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                        str(window.process.pid), "--name", ".", "windowfocus", "--sync", "key",
                        "F1"],
                       check=False, timeout=20)
        dialog = wait_for(lambda: next((node for node in walk(window.app)
                                        if node.get_role_name() in ("alert", "dialog")
                                        and node is not frame), None), 5)
        if dialog:
            return dialog
    return None


def check_instructions(window, tr, problems):
    """F1 shows the instructions of the catalogue in a dialog of the catalogue's caption."""
    dialog = open_instructions(window)
    if not dialog:
        problems.append("F1 showed no dialog")
        return
    if tr("Tomoveil instructions") not in window_titles(window):
        problems.append("no window is captioned %r: %s" % (tr("Tomoveil instructions"),
                                                          window_titles(window)))
    texts = [node.get_name().strip() for node in walk(dialog) if node.get_role_name() == "label"]
    english = tr.messages and next(m for m in tr.messages if m.startswith("Instructions for"))
    want = (tr.messages[english] if english else "Instructions for using Tomoveil").strip()
    # The model's notes follow the instructions in the same text.
    notes = tr.messages and next((m for m in tr.messages if m.startswith("The model's numbers")),
                                 None)
    if notes:
        want = (tr.messages[english] + "\n" + tr.messages[notes]).strip()
    if not any(text == want or (not english and text.startswith(want)) for text in texts):
        problems.append("the instructions read %r" % texts)
    # Then every key and those that read a graph, in the same language.
    keys = next((m for m in tr.messages or () if m.startswith("Keys\n") and "Ctrl+Q" in m), None)
    reading = next((m for m in tr.messages or () if m.startswith("The mouse resting over")), None)
    want_keys = (tr.messages[keys] + "\n" + tr.messages[reading] if keys and reading
                 else "Keys\n").strip()
    if not any(text == want_keys or (not keys and text.startswith(want_keys)) for text in texts):
        problems.append("the keys read %r" % texts)
    subprocess.run(["xdotool", "key", "Return"], check=False, timeout=20)


def check_about(window, tr, problems):
    """Help > About dates the revision as the language writes a date."""
    item = next((node for node in window.all("menu item") if node.get_name() == tr("&About")),
                None)
    if item is None:
        problems.append("no menu item %r" % tr("&About"))
        return
    frame = window.all("frame")[0]
    Atspi.Action.do_action(item, 0)

    def about_texts():
        dialog = next((node for node in walk(window.app)
                       if node.get_role_name() in ("alert", "dialog", "frame")
                       and node is not frame and node.get_name() != frame.get_name()), None)
        return [node.get_name() for node in walk(dialog) if node.get_role_name() == "label"] \
            if dialog else []

    def dated_texts():
        texts = about_texts()
        return texts if any(tr("Rev. 17/12/2019") in text for text in texts) else None

    # The dialog can reach the accessibility tree before its labels do: wait for the date itself.
    if not wait_for(dated_texts, 30):
        problems.append("About reads %r, not the date %r" % (about_texts(), tr("Rev. 17/12/2019")))
    xdotool("key", "Escape")
    wait_for(lambda: len(window.all("frame")) == 1, 5)


def toolkit_word(language, text):
    """A stock button's text of GTK's own, as its installed catalogue gives it in the language
    (Russian words a stock label otherwise than the same text without its context)."""
    if language == "en":
        return text.replace("_", "")
    words = gettext.translation("gtk30", "/usr/share/locale", languages=[language])
    return words.pgettext("Stock label", text).replace("_", "")


def type_index(window, tr, text, problems):
    """Types the refractive index into its field and Enter; a refused text would be undone."""
    window.show_page(0)
    field = next(node for node in window.all("text") if node.get_name() == tr("Refractive index:"))
    xdotool("windowfocus", "--sync", titled(window, tr("Tomoveil OCT Simulation"))[0])
    Atspi.Component.grab_focus(field)
    wait_for(lambda: field.get_state_set().contains(Atspi.StateType.FOCUSED))
    Atspi.EditableText.set_text_contents(field, text)
    xdotool("key", "Return")
    time.sleep(0.5)
    if Atspi.Text.get_text(field, 0, -1) != text:
        problems.append("the index field refused %r" % text)


def check_toolkit_texts_and_file(window, tool, language, tr, problems):
    """GTK's file chooser speaks the language too, and the settings it saves are the tool's bytes
    of the same state: no number in a file changes with the language. The index field takes a
    decimal comma and a point alike; the file keeps the point."""
    type_index(window, tr, "1,25" if shown_number(tr, ".") == "." else "1.25", problems)
    type_index(window, tr, shown_number(tr, "1.38"), problems)
    folder = tempfile.mkdtemp()
    title = tr("Save Settings")
    xdotool("windowfocus", "--sync", titled(window, tr("Tomoveil OCT Simulation"))[0])
    xdotool("key", "ctrl+s")
    dialogs = wait_for(lambda: titled(window, title), 10)
    if not dialogs:
        problems.append("Ctrl+S opened no dialog %r: %s" % (title, window_titles(window)))
        return
    buttons = wait_for(lambda: {node.get_name() for node in walk(window.app)
                                if node.get_role_name() == "push button"} or None, 10) or set()
    for english in ("_Cancel", "_Save"):
        if toolkit_word(language, english) not in buttons:
            problems.append("the file chooser has no button %r: %s" %
                            (toolkit_word(language, english), sorted(buttons)))
    xdotool("windowfocus", "--sync", dialogs[0])
    time.sleep(0.5)
    saved = folder + "/state.json"
    window_test.put_file_name(window, title, saved)
    for _ in range(3):
        xdotool("key", "Return")
        if wait_for(lambda: not titled(window, title), 10):
            break
    if not wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved) > 0):
        problems.append("the settings were not saved")
        return
    time.sleep(0.5)
    with open(saved, "rb") as f:
        written = f.read()
    seed = json.loads(written)["seed"]
    subprocess.run([tool, "--seed", str(seed), "refractiveIndex=1.38", "--json",
                    folder + "/tool.json"], check=True,
                   timeout=60, env={"PATH": os.environ.get("PATH", ""), "LC_ALL": "C"})
    with open(folder + "/tool.json", "rb") as f:
        if f.read() != written:
            problems.append("the saved settings are not the tool's bytes of the same state: %s"
                            % written[-300:])


def check_file_messages(window, tr, problems):
    """A refused file in a folder of accented name: the message names it whole, in the
    catalogue's words, the settings reader's as well as the window's own."""
    folder = os.path.join(tempfile.mkdtemp(), "aula_Jo\u00e3o")
    os.mkdir(folder)
    pipe = os.path.join(folder, "pipe")
    os.mkfifo(pipe)
    with open(os.path.join(folder, "a.txt"), "w") as preset:
        preset.write("bandwidth=5000\n")
    title = tr("Open Settings")
    for name, message in (
            ("pipe", pipe + ": " + tr("is a FIFO, not a file")),
            ("a.txt", folder + "/a.txt:1: " + translated(
                tr.messages, "bandwidth takes a whole number from 10 to 400, not '5000'"))):
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                        str(window.process.pid), "--name", ".", "windowfocus", "--sync", "key",
                        "ctrl+o"], check=False, timeout=20)
        dialogs = wait_for(lambda: titled(window, title), 10)
        if not dialogs:
            problems.append("Ctrl+O opened no dialog %r: %s" % (title, window_titles(window)))
            return
        xdotool("windowfocus", "--sync", dialogs[0])
        time.sleep(0.5)
        xdotool("key", "ctrl+l")
        # Put into the location field whole through AT-SPI: a key for the accent, which the
        # keyboard map lacks, is lost now and then when xdotool types it on a busy machine.
        field = wait_for(lambda: next(
            (node for node in walk(window.app) if node.get_role_name() == "text" and
             node.get_state_set().contains(Atspi.StateType.FOCUSED)), None), 10)
        if not field:
            problems.append("Ctrl+L gave no location field")
            return
        Atspi.EditableText.set_text_contents(field, os.path.join(folder, name))
        time.sleep(0.3)
        for _ in range(3):
            xdotool("key", "Return")
            if wait_for(lambda: not titled(window, title), 10):
                break
        shown_text = wait_for(lambda: window_test.alert_text(window), 10)
        if shown_text != message:
            problems.append("opening %s showed %r, not %r" % (name, shown_text, message))
        xdotool("key", "Return")
        if not wait_for(lambda: not window.all("alert"), 10):
            problems.append("the message about %s stayed" % name)
            return


def checked(window, language, checks):
    """Runs checks(problems) on the window, then quits and closes it and prints what failed;
    the exit status."""
    problems = []
    try:
        checks(problems)
        window.quit()
    except Failure as failure:
        problems.append(str(failure))
    finally:
        window.close()
    for problem in problems:
        print("FAILED:", problem)
    print("%s: %d problems" % (language, len(problems)))
    return 1 if problems else 0


def main():
    program, tool, po_dir, language, shots = sys.argv[1:6]
    os.makedirs(shots, exist_ok=True)
    tr = Catalogue(po_dir, language)
    window = Window(program, language)

    def checks(problems):
        check_menus_and_title(window, tr, problems)
        check_mnemonics(window, problems)
        for index, caption in enumerate(PAGES):
            check_page(window, index, caption, tr, problems, shots)
        check_graph_titles(window, tool, language, tr, problems, shots)
        check_instructions(window, tr, problems)
        check_toolkit_texts_and_file(window, tool, language, tr, problems)
        check_about(window, tr, problems)
        check_file_messages(window, tr, problems)
        check_progress(window, tr, problems)
    return checked(window, language, checks)


if __name__ == "__main__":
    sys.exit(main())
