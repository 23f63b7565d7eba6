#!/usr/bin/env bash
# Installs what building and running Tomoveil needs on Debian 12 (only what is missing).
# Usage: install-deps.sh [--tests] [arm64]
#   --tests  also what the tests, the benchmarks and the page's build and browser tests need
#   arm64    also what the arm64 cross build and its tests under qemu-user need
set -euo pipefail

tests=no arm64=no
for argument in "$@"; do
  case $argument in
    --tests) tests=yes ;;
    arm64) arm64=yes ;;
    *) echo "usage: $0 [--tests] [arm64]" >&2; exit 2 ;;
  esac
done

# Building: the compilers, the libraries, the catalogues (msgfmt), the man pages and the PNG
# drawing of tomoveil-sim; running: the toolkit's own catalogues and gtk-launch.
packages=(
  build-essential cmake ninja-build pkg-config
  libwxgtk3.2-dev libfftw3-dev libgl-dev libgtk-3-dev
  gettext help2man gzip
  libosmesa6-dev libpng-dev
  wx3.2-i18n libgtk-3-bin
)
if [ $tests = yes ]; then
  packages+=(
    libgtest-dev python3
    xvfb xauth xdotool x11-utils imagemagick
    dbus at-spi2-core python3-gi gir1.2-atspi-2.0
    xfonts-base xfonts-75dpi pcf2bdf otf2bdf fonts-wqy-microhei
    man-db groff-base desktop-file-utils appstream libglib2.0-bin librsvg2-bin fonts-dejavu-core
    shared-mime-info xdg-utils
    dpkg-dev file apt reuse locales
    clang-14 libclang-rt-14-dev
    emscripten node-acorn nodejs
    chromium chromium-driver python3-selenium python3-numpy python3-pil
  )
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ $arm64 = yes ]; then
  packages+=(g++-aarch64-linux-gnu libfftw3-dev:arm64 qemu-user)
  [ $tests = yes ] && packages+=(libgtest-dev:arm64)
  # The arm64 libraries come through multiarch; the package lists are read again below.
  dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
