#!/usr/bin/env bash
# Fuzzes the settings reader for a bounded time: builds the libFuzzer target with clang and its
# sanitizers in FUZZ_BUILD, seeds it with files the tool itself writes (the JSON of a few states,
# smaller copies of them, presets of NAME=VALUE lines) and with the kept regressions, and runs it.
# An input that crashes it is left in FUZZ_BUILD/crash-*; copy it into tests/fuzz/regressions/,
# where the normal tests replay it, once the fault is fixed.
# Usage: run.sh TOOL FUZZ_BUILD SECONDS
set -euo pipefail
tool=$1 build=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
CC=clang-14 CXX=clang++-14 cmake -S "$here/../.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOMOVEIL_FUZZ=ON -DTOMOVEIL_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target settings_fuzz

seeds=$build/seeds
rm -rf "$seeds" && mkdir -p "$seeds"
"$tool" --seed 1 --json "$seeds/default.json"
"$tool" --seed 2 refractiveIndex=1.25 linkCcdSpan=0 ccdSpan=50 spreadOver=1 --json "$seeds/linked.json"
"$tool" --seed 3 octType=0 materialDepth=100 --scan --json "$seeds/scan.json"
# The same states with each array cut to its first numbers, which the fuzzer mutates faster.
for json in "$seeds"/*.json; do
  sed -E 's/\[(-?[0-9.e+-]+|null)(, *(-?[0-9.e+-]+|null)){3,}/[\1, \3/g' "$json" >"${json%.json}_short.json"
done
printf 'wavelength=800\nbandwidth=150\n# a comment\nseed=7\nscan=0\n' >"$seeds/lines.txt"
printf 'linkCcdSpan=0\nccdSpan=10\nccdElements=2000\nrefractiveIndex=1,5\n' >"$seeds/links.txt"

mkdir -p "$build/corpus"
# The JSON seeds are large; the inputs the fuzzer makes stay within 64 KiB.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$build/tests/fuzz/settings_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
  -artifact_prefix="$build/" -print_final_stats=1 "$build/corpus" "$seeds" "$here/regressions"
