#!/usr/bin/env bash
# Installs what is missing, builds everything (the window, tomoveil-sim, the benchmark, the man
# pages and the tests) and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
exec build/app/tomoveil
