#!/usr/bin/env bash
# Installs what is missing (the test tools too), builds everything and runs every test: once in a
# plain build where a warning is an error, then once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the test (leaks too, but for the system
# libraries in tests/leak_suppressions.txt). GUI tests start private Xvfb servers of their own
# (tests/with_xvfb.sh). The settings reader is fuzzed for a minute (tests/fuzz/run.sh). An arm64
# cross build without the window runs its tests under qemu-user. Then the page is built to
# WebAssembly and tested in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests arm64
# The locale tests read and write numbers under a locale that writes a decimal comma, and the
# window and the tool run in the locale of each language the catalogues serve.
for name in cs_CZ de_DE fr_FR es_ES id_ID it_IT ja_JP ko_KR nl_NL pl_PL pt_BR ru_RU tr_TR uk_UA vi_VN zh_CN; do
  if ! locale -a | grep -qx "$name.utf8"; then
    $([ "$(id -u)" -eq 0 ] || echo sudo) localedef -i "$name" -f UTF-8 "$name.UTF-8"
  fi
done

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DBUILD_TESTING=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
tests/fuzz/run.sh build/tools/tomoveil-sim build-fuzz 60
# Dynamic TLS is not tracked through __tls_get_addr: the tracked list came to hold a bogus range
# (0x1daa-0x1800002eac) that LeakSanitizer's tracer, scanning it at the exit of a window test,
# crashed on ("Tracer caught signal 11", in 1 of 6 runs of 30 restarts; none in 180 restarts
# without the tracking). A block of dynamic TLS is a heap block that the thread's own TLS reaches
# all the same, so nothing it holds is reported as a leak.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$PWD/tests/leak_suppressions.txt:print_suppressions=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DTOMOVEIL_SANITIZE=ON
run_suite build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DTOMOVEIL_GUI=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The page: built to WebAssembly with and without threads (FFTW's builds cached in build-web/),
# then tested in headless Chromium against the native tool of the plain build.
scripts/build-web.sh --threads
npm ci --prefix web/tests --no-audit --no-fund --loglevel=error  # axe-core, for the audit
TOMOVEIL_SIM=build/tools/tomoveil-sim /usr/bin/python3 -m unittest discover -s web/tests -v
