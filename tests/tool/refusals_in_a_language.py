#!/usr/bin/env python3
"""The table of settings files every reader refuses, read by the tool in a class's language
(--lang, before or after --from): each message is the catalogue's wording of the table's English
one, the line and status as in English, and nothing written.

Usage: refusals_in_a_language.py TOOL TABLE PO_DIR LANGUAGE
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "po"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "po"))
from catalogue_json import entries  # noqa: E402
from filled_message import translated  # noqa: E402


def main():
    tool, table, po_dir, language = sys.argv[1:]
    tool = os.path.abspath(tool)
    messages = {msgid: msgstr for msgid, msgstr, _ in entries(os.path.join(po_dir, language + ".po"))}
    with open(table, encoding="utf-8") as f:
        cases = json.load(f)["cases"]
    problems = []
    folder = tempfile.mkdtemp()
    for number, case in enumerate(cases):
        # Each character up to U+00FF is one byte of the file.
        with open(os.path.join(folder, "case.txt"), "wb") as f:
            f.write(case["bytes"].encode("latin-1"))
        order = (["--lang", language, "--from", "case.txt"] if number % 2 else
                 ["--from", "case.txt", "--lang", language])
        run = subprocess.run([tool, *order, "--json", "out.json"], cwd=folder, capture_output=True,
                             timeout=60, env={"PATH": os.environ.get("PATH", ""), "LC_ALL": "C"})
        shown = run.stderr.decode("utf-8").split("\n")[0]
        wanted = "tomoveil-sim: case.txt:%s: %s" % (case["line"],
                                                    translated(messages, case["message"]))
        if translated(messages, case["message"]) == case["message"]:
            problems.append("%s: the catalogue has no wording of %r" % (case["name"],
                                                                        case["message"]))
        if run.returncode != 2 or shown != wanted:
            problems.append("%s: status %d, %r, not %r" % (case["name"], run.returncode, shown,
                                                           wanted))
        if os.path.exists(os.path.join(folder, "out.json")):
            problems.append("%s: out.json written" % case["name"])
    for problem in problems:
        print(problem)
    print("%d cases in %s, %d problems" % (len(cases), language, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
