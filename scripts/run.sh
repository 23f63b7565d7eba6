#!/usr/bin/env bash
# Installs what building and running need, builds the programs (the window, tomoveil-sim, the
# man pages and the catalogues; no tests, which scripts/test.sh builds) and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DBUILD_TESTING=OFF >/dev/null
cmake --build build
exec build/app/tomoveil
