#!/usr/bin/env python3
"""A pseudo-catalogue for the layout tests: every message of the template twice as long and
accented, with Latin-1 letters that every font of the window, the page and the graphs holds, its
placeholders, mnemonic, line breaks and file patterns kept. A text that a longer translation
would cut off or push into its neighbour shows here before a real translation does it.

Usage: pseudo_catalogue.py TEMPLATE OUTPUT.po
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po"))
from catalogue_json import entries  # noqa: E402

ACCENTED = str.maketrans("aeiouycnAEIOUYCN", "áéîõüÿçñÅÉÎÕÜÝÇÑ")
# Kept as they are: a placeholder and the letter a mnemonic marks.
KEPT = re.compile(r"(%(?:\.\d+)?[a-z%]|&.)")


def accented(text):
    return "".join(part if KEPT.fullmatch(part) else part.translate(ACCENTED)
                   for part in KEPT.split(text))


def longer_line(line):
    """The line accented, then its words once more without placeholders or mnemonic."""
    core = line.strip()
    if not core.strip(",.%;:"):
        return line
    again = re.sub(r"\s+", " ", KEPT.sub(lambda m: m.group(0)[1:] if m.group(0)[0] == "&" else "",
                                          core)).strip()
    lead, trail = line[:len(line) - len(line.lstrip())], line[len(line.rstrip()):]
    return lead + accented(core) + (" " + again.translate(ACCENTED) if again else "") + trail


def pseudo(msgid):
    if msgid == "decimal sign":
        return "."
    if "|*" in msgid:  # a file dialog's filter: descriptions and patterns in turn
        return "|".join(longer_line(part) if i % 2 == 0 else part
                        for i, part in enumerate(msgid.split("|")))
    return "\n".join(longer_line(line) for line in msgid.split("\n"))


def quoted(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")


def write(template, output):
    """Writes the pseudo-catalogue of the template as a .po file, checked by msgfmt."""
    lines = ['msgid ""', 'msgstr ""', quoted("Content-Type: text/plain; charset=UTF-8\n"),
             quoted("Plural-Forms: nplurals=2; plural=(n != 1);\n"), ""]
    for msgid, _, _ in entries(template):
        if msgid:
            lines += ["msgid " + quoted(msgid), "msgstr " + quoted(pseudo(msgid)), ""]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    subprocess.run(["msgfmt", "--check-format", "--check-accelerators=&", "-o", "/dev/null",
                    output], check=True)


if __name__ == "__main__":
    write(*sys.argv[1:3])
