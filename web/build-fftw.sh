#!/usr/bin/env bash
# Builds FFTW 3 (double precision, static, simd128 codelets) for WebAssembly from Debian's source
# package into the prefix $1, unless a build of the same source and flags is already there.
# Usage: build-fftw.sh PREFIX [threads]
set -euo pipefail
prefix=$(realpath -m "$1")
variant=${2:-single}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/emscripten-env.sh"

cflags="-O3 -msimd128"
configure_flags=(--disable-fortran --disable-openmp --disable-threads --disable-shared
  --enable-static --enable-generic-simd128)
# The twiddle factors' sines and cosines (kernel/trig.c, FFTW's only calls of them) from the
# core's own Sin and Cos, which the page links in, instead of musl's, whose last bits differ:
# the page's transforms then round as the core's functions do on every browser. Given to make
# alone, so that configure's probes of the C library see its own names.
twiddles="-Dsin=Sin -Dcos=Cos"
# The threads are the simulation's own; the library needs only to be compiled for shared memory.
[ "$variant" = threads ] && cflags+=" -pthread"
stamp="fftw3 3.3.10 $prefix $(emcc --version | sed -n 1p) $cflags ${configure_flags[*]} $twiddles"
if [ -f "$prefix/lib/libfftw3.a" ] && [ "$(cat "$prefix/stamp" 2>/dev/null)" = "$stamp" ]; then
  exit 0
fi

work=$(mktemp -d)
chmod 755 "$work"  # for apt's download user
trap 'rm -rf "$work"' EXIT
"$here/fetch-fftw-source.sh" "$work/src" >/dev/null
tar -xzf "$work/src"/fftw3_3.3.10.orig.tar.gz -C "$work"
mkdir "$work/build"
cd "$work/build"
# No --host: the package's config.sub predates the wasm32 triple; emconfigure sets the compilers.
emconfigure ../fftw-3.3.10/configure --prefix="$prefix" "${configure_flags[@]}" CFLAGS="$cflags" \
  >configure.log 2>&1 || { tail -40 configure.log; exit 1; }
# The library alone: FFTW's test bench and wisdom tool, programs of their own, have no Sin or Cos.
sed -i -e '/^SUBDIRS = /,/ m4$/{s/ tests / /;s/ tools / /}' Makefile
emmake make -j"${JOBS:-6}" CPPFLAGS="$twiddles" >make.log 2>&1 || { tail -40 make.log; exit 1; }
rm -rf "$prefix"
emmake make install >/dev/null
echo "$stamp" >"$prefix/stamp"
