#!/usr/bin/env bash
# The licence summary of the sources: REUSE-compliant, and every file it names by path still
# exists (a pattern that matches nothing would quietly drop that file's notice).
# Usage: licence_test.sh SOURCE_DIR
set -euo pipefail
. "$(dirname "$0")/common.sh"
cd "$1"
reuse lint >"$work/lint.log" || { cat "$work/lint.log" >&2; fail "reuse lint"; }
while read -r pattern; do
  [ "$pattern" = '*' ] || [ -n "$(git ls-files -- "$pattern")" ] ||
    fail ".reuse/dep5 names $pattern, which is not in the sources"
done < <(sed -n 's/^Files: //p' .reuse/dep5)
finish
