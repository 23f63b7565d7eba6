#!/usr/bin/env bash
# Installs what is missing, builds Tomoveil and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target tomoveil
exec build/app/tomoveil
