#!/usr/bin/env bash
# Builds the page: FFTW for WebAssembly (once, cached in build-web/fftw), then the simulation
# and the page through the project's CMake with emscripten's toolchain. The results are the
# folder build-web/page (any static web server) and the single file build-web/tomoveil.html.
# With --threads, also the core with WebAssembly threads (FFTW built again for shared memory),
# which the folder's page loads when it is served cross-origin isolated.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source web/emscripten-env.sh
out=${TOMOVEIL_WEB_BUILD:-$root/build-web}
fftw=$out/fftw
JOBS=${JOBS:-6} web/build-fftw.sh "$fftw"
# The host's fftw3.pc must not be found: only the WebAssembly build's.
export PKG_CONFIG_LIBDIR=$fftw/lib/pkgconfig
emcmake cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$fftw" >/dev/null
cmake --build "$out/cmake" -j "${JOBS:-6}"
rm -rf "$out/page" && cp -r "$out/cmake/page" "$out/page"
cp "$out/cmake/tomoveil.html" "$out/tomoveil.html"
if [ "${1:-}" = --threads ]; then
  JOBS=${JOBS:-6} web/build-fftw.sh "$out/fftw-threads" threads
  export PKG_CONFIG_LIBDIR=$out/fftw-threads/lib/pkgconfig
  emcmake cmake -S . -B "$out/cmake-threads" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$out/fftw-threads" -DTOMOVEIL_WEB_THREADS=ON >/dev/null
  cmake --build "$out/cmake-threads" -j "${JOBS:-6}" --target tomoveil_core
  cp "$out/cmake-threads/page"/core-threads*.js "$out/page/"
fi
