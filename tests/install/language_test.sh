#!/usr/bin/env bash
# The staged programs find their catalogues under share/locale, away from the build tree: the
# window started with LANG=de_DE.UTF-8 is captioned in German, and tomoveil-sim --lang fr draws
# the French titles.
# Usage: language_test.sh BUILD_DIR (in an X server)
set -euo pipefail
build=$1
. "$(dirname "$0")/common.sh"
stage "$build" "$work/stage"
usr=$work/stage/usr
cd "$work"

env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 "$usr/bin/tomoveil" 2>"$work/stderr" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
window=$(timeout 60 xdotool search --sync --all --onlyvisible --pid "$pid" \
  --name '^Tomoveil OCT-Simulation$' | head -n1) || true
[ -n "$window" ] || fail "no window captioned in German: $(cat "$work/stderr")"

"$usr/bin/tomoveil-sim" --lang fr --svg "$work/figure.svg" >/dev/null
contains -F '>Spectres</text>' "$work/figure.svg" || fail "the installed tool's figure is not in French"
finish
