#!/usr/bin/env bash
# The tool's man page as man renders it: its sections in their order, the parts of the help as
# subsections of the description, and each example command on a line of its own.
# Usage: man_page_test.sh PAGE.1.gz
set -euo pipefail
page=$(MANWIDTH=200 man -l "$1" 2>/dev/null)
fail() { echo "FAILED: $*" >&2; printf '%s\n' "$page" >&2; exit 1; }

headings=$(printf '%s\n' "$page" | grep -E '^[A-Z][A-Z ]+$' | tr '\n' ' ')
[ "$headings" = "NAME SYNOPSIS DESCRIPTION OPTIONS EXAMPLES SEE ALSO " ] ||
  fail "sections: $headings"
section_of() {  # the section a line matching $1 stands in
  printf '%s\n' "$page" | awk -v pattern="$1" '/^[A-Z][A-Z ]+$/ { section = $0 }
    $0 ~ pattern { print section; exit }'
}
for part in "Page Material:" "Page OCT, group Spectral OCT:" "Links " "Limits:" "Output:" \
            "Exit status:"; do
  [ "$(section_of "^   $part")" = DESCRIPTION ] || fail "'$part' is not a subsection of DESCRIPTION"
done
[ "$(section_of '^       --from FILE$')" = OPTIONS ] || fail "--from is not under OPTIONS"
for command in "tomoveil-sim octType=0 --scan --seed 1 --json scan.json" \
               "tomoveil-sim --from scan.json --svg scan.svg"; do
  printf '%s\n' "$page" | grep -qxE " +\\\$ $command" || fail "'$command' not on a line of its own"
done
! printf '%s\n' "$page" | grep -q '":"' || fail "a heading broken by its quotes"
echo ok
