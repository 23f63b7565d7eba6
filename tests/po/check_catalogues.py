#!/usr/bin/env python3
"""Checks the translations: the template holds every marked text of the sources and nothing
else, each catalogue translates every message of the template (none empty, none fuzzy) and
passes msgfmt --check, and each catalogue uses the terms its README table chose.

Usage: check_catalogues.py SOURCE_DIR CHECK   (CHECK: template, complete or terms)
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po"))
from catalogue_json import entries  # noqa: E402

LANGUAGES = ["de", "fr", "es", "pt_BR", "zh_CN", "it", "nl", "id", "ru", "uk", "ja", "ko", "pl", "cs", "tr", "vi"]


def check_template(source_dir):
    with tempfile.TemporaryDirectory() as tmp:
        fresh = os.path.join(tmp, "fresh.pot")
        subprocess.run(["cmake", "-DSOURCE_DIR=" + source_dir, "-DOUTPUT=" + fresh, "-P",
                        os.path.join(source_dir, "po", "extract.cmake")], check=True)
        extracted = {e[0] for e in entries(fresh)}
    committed = {e[0] for e in entries(os.path.join(source_dir, "po", "tomoveil.pot"))}
    problems = ["the sources hold a text the template lacks: %r" % t
                for t in sorted(extracted - committed)]
    problems += ["the template holds a text no source marks: %r" % t
                 for t in sorted(committed - extracted)]
    return problems


def check_complete(source_dir):
    template = [e[0] for e in entries(os.path.join(source_dir, "po", "tomoveil.pot"))]
    problems = []
    for language in LANGUAGES:
        path = os.path.join(source_dir, "po", language + ".po")
        run = subprocess.run(["msgfmt", "--check", "--check-accelerators=&",
                              "--output-file=/dev/null", path], capture_output=True, text=True)
        if run.returncode:
            problems.append("%s: msgfmt --check: %s" % (language, run.stderr.strip()))
        messages = {msgid: (msgstr, fuzzy) for msgid, msgstr, fuzzy in entries(path)}
        for msgid in template:
            if msgid not in messages:
                problems.append("%s lacks %r" % (language, msgid))
            elif not messages[msgid][0]:
                problems.append("%s leaves %r empty" % (language, msgid))
            elif messages[msgid][1]:
                problems.append("%s marks %r fuzzy" % (language, msgid))
        for msgid in messages:
            if msgid not in template:
                problems.append("%s holds %r, which the template lacks" % (language, msgid))
        problems += check_decimal_sign(language, messages)
    return problems


def check_decimal_sign(language, messages):
    """The catalogue names its decimal sign, and every number its texts write uses it."""
    sign = messages.get("decimal sign", ("",))[0]
    if sign not in (",", "."):
        return ["%s translates 'decimal sign' as %r, not ',' or '.'" % (language, sign)]
    other = "." if sign == "," else ","
    return ["%s writes %r in %r, with a decimal sign other than %r" % (language, number, msgstr,
                                                                         sign)
            for msgstr, _ in messages.values()
            # a date's "17.12.2019" is no decimal number
            for number in re.findall(r"(?<![\d.,])\d+%s\d+(?![.,]?\d)" % re.escape(other),
                                     msgstr)]


def term_table(source_dir):
    """The README's rows: English term, then one cell per language in LANGUAGES order."""
    with open(os.path.join(source_dir, "po", "README.md"), encoding="utf-8") as f:
        text = f.read()
    table = text.split("## Terms", 1)[1]
    rows = []
    for line in table.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) == len(LANGUAGES) + 1 and cells[0] not in ("English", "---"):
            rows.append(cells)
    return rows


def shortened(source_dir):
    """The README's messages that a language may word without every term, by language."""
    with open(os.path.join(source_dir, "po", "README.md"), encoding="utf-8") as f:
        text = f.read()
    section = text.split("## Shortened labels", 1)[1].split("\n## ", 1)[0]
    found = {}
    for line in section.splitlines():
        m = re.match(r"^- (\w+): (.*)$", line)
        if m:
            found[m.group(1)] = {msgid.strip() for msgid in m.group(2).split(";")}
    return found


def check_terms(source_dir):
    rows = term_table(source_dir)
    exempt = shortened(source_dir)
    problems = [] if len(rows) >= 10 else ["the README's table of terms has %d rows" % len(rows)]
    for i, language in enumerate(LANGUAGES):
        messages = entries(os.path.join(source_dir, "po", language + ".po"))
        for row in rows:
            english, chosen = row[0], row[i + 1]
            pattern = re.compile(r"\b%s\b" % re.escape(english), re.IGNORECASE)
            for msgid, msgstr, _ in messages:
                if msgid in exempt.get(language, ()):
                    continue
                if pattern.search(msgid) and chosen.lower() not in msgstr.replace("&", "").lower():
                    problems.append("%s: %r does not say %r for %r" %
                                    (language, msgstr, chosen, english))
    return problems


def main():
    source_dir, check = sys.argv[1], sys.argv[2]
    problems = {"template": check_template, "complete": check_complete,
                "terms": check_terms}[check](source_dir)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
