#!/usr/bin/env bash
# Downloads Debian's FFTW source package into $1 through a deb-src list of our own, leaving the
# system's apt configuration untouched: the system's Debian sources with Types: deb-src, read
# into lists and cache folders of our own (no root needed).
set -euo pipefail
dest=$1
mkdir -p "$dest/lists/partial" "$dest/cache/archives/partial"
# apt's download user must reach the folders (a mktemp folder is private).
chmod -R a+rwX "$dest"
sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$dest/deb-src.sources"
apt_opts=(-o Dir::Etc::sourcelist="$dest/deb-src.sources" -o Dir::Etc::sourceparts=/nonexistent
  -o Dir::State::Lists="$dest/lists" -o Dir::Cache="$dest/cache")
apt-get "${apt_opts[@]}" update -qq
cd "$dest"
apt-get "${apt_opts[@]}" source --download-only fftw3
