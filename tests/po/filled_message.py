"""An English message with values filled in, as a catalogue words it: for the tests that read a
program's message in another language and know only the English one."""
import re


def translated(messages, english):
    """The translation of english through messages (msgid to msgstr): its own entry, or the
    translation of the "%s" message it was filled from (of several that fit, the one with the
    most words of its own), each value put in turn where the translation has its "%s", and a
    value that is itself a message (a type name, "the end of the file") translated too."""
    if english in messages:
        return messages[english]
    best = None
    for msgid, msgstr in messages.items():
        if "%s" not in msgid:
            continue
        found = re.fullmatch("(.+?)".join(map(re.escape, msgid.split("%s"))), english, re.S)
        if found and (best is None or len(msgid) > len(best[0])):
            best = (msgid, msgstr, found.groups())
    if best is None:
        return english
    values = iter(messages.get(value, value) for value in best[2])
    return re.sub("%s", lambda _: next(values), best[1])
