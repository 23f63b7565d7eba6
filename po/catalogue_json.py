#!/usr/bin/env python3
"""Reads the gettext catalogues (.po) and writes them as one JavaScript file for the browser
page: TOMOVEIL_CATALOGUES maps each language to its name and its messages (English text to
translation), the same messages the window's catalogues carry.

Usage: catalogue_json.py OUTPUT.js LANGUAGE.po...
"""
import json
import os
import re
import sys

# Each language's own name, for the page's chooser.
NAMES = {"en": "English", "cs": "Čeština", "de": "Deutsch", "es": "Español", "fr": "Français",
         "id": "Bahasa Indonesia", "it": "Italiano", "ja": "日本語", "ko": "한국어", "nl": "Nederlands",
         "pl": "Polski", "pt_BR": "Português (Brasil)", "ru": "Русский", "tr": "Türkçe",
         "uk": "Українська", "vi": "Tiếng Việt", "zh_CN": "简体中文"}


def unquote(text):
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), text)


def entries(path):
    """The (msgid, msgstr, fuzzy) of every message of a .po or .pot file, header excluded."""
    found = []
    with open(path, encoding="utf-8") as f:
        blocks = f.read().split("\n\n")
    for block in blocks:
        lines = [line for line in block.strip().split("\n") if line]
        if not lines or all(line.startswith("#~") for line in lines):
            continue
        fuzzy = any(line.startswith("#,") and "fuzzy" in line for line in lines)
        fields, key = {}, None
        for line in lines:
            if line.startswith("#"):
                continue
            m = re.match(r'^(msgid|msgstr|msgctxt|msgid_plural|msgstr\[\d+\])?\s*"(.*)"$', line)
            if not m:
                raise ValueError("%s: cannot read %r" % (path, line))
            key = m.group(1) or key
            fields[key] = fields.get(key, "") + unquote(m.group(2))
        if fields.get("msgid", "") == "":
            continue
        found.append((fields["msgid"], fields.get("msgstr", ""), fuzzy))
    return found


def main():
    output, catalogues = sys.argv[1], {}
    for path in sys.argv[2:]:
        language = os.path.splitext(os.path.basename(path))[0]
        messages = {msgid: msgstr for msgid, msgstr, fuzzy in entries(path) if msgstr and not fuzzy}
        catalogues[language] = {"name": NAMES.get(language, language), "messages": messages}
    text = json.dumps(catalogues, ensure_ascii=False, sort_keys=True, indent=0)
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Generated from po/*.po by po/catalogue_json.py; do not edit.\n")
        f.write("const TOMOVEIL_CATALOGUES = " + text + ";\n")


if __name__ == "__main__":
    main()
