#!/usr/bin/env bash
# Installs the build into a staging root and checks that no installed program or module defines
# a function of a library it runs with: a definition of its own would take the library's place
# for every library of the process (the C library's sincos once did, with a reduction meant only
# for the core's own arguments). The data that copy relocations place in a program and the
# vague-linkage copies of C++ library templates (mangled, weak) are the tool chain's, not ours.
# Usage: symbols_test.sh BUILD_DIR
set -euo pipefail
build=$1
. "$(dirname "$0")/common.sh"
stage "$build" "$work/stage"
usr=$work/stage/usr

# Functions a file defines for the dynamic linker: strong (T), indirect (i), and weak (W) ones
# but for mangled C++ names.
defined_functions() {
  nm -D --defined-only "$1" | awk '$2 == "T" || $2 == "i" || ($2 == "W" && $3 !~ /^_Z/) {print $3}' |
    sed 's/@.*//' | LC_ALL=C sort -u
}
# Every dynamic symbol the shared libraries it needs define.
library_symbols() {
  ldd "$1" | awk '/=> \// {print $3}' | while read -r library; do
    nm -D --defined-only "$library" | awk '{print $NF}' | sed 's/@.*//'
  done | LC_ALL=C sort -u
}

checked=0
while read -r file; do
  file -b "$file" | contains '^ELF' || continue
  checked=$((checked + 1))
  defined_functions "$file" >"$work/ours"
  clashes=$(LC_ALL=C comm -12 "$work/ours" <(library_symbols "$file") | tr '\n' ' ')
  [ -z "$clashes" ] || fail "${file#"$usr"/} defines its libraries' $clashes"
done < <(find "$usr/bin" "$usr/libexec" -type f)
[ $checked -gt 0 ] || fail "no installed program or module found"
finish
