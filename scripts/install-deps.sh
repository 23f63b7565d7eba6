#!/usr/bin/env bash
# Installs what building, running and testing Tomoveil needs on Debian 12 (only what is missing).
# With the argument arm64, also what the arm64 cross build and its tests under qemu-user need.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libwxgtk3.2-dev libfftw3-dev libgl-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick
  python3 xfonts-base xfonts-75dpi pcf2bdf gettext wx3.2-i18n otf2bdf fonts-wqy-microhei
  libgtk-3-dev libgtk-3-bin help2man gzip man-db groff-base
  desktop-file-utils appstream libglib2.0-bin librsvg2-bin fonts-dejavu-core
  dpkg-dev file apt reuse
  libosmesa6-dev libpng-dev
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0
  locales
  emscripten node-acorn nodejs
  chromium chromium-driver python3-selenium python3-numpy python3-pil
)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ "${1:-}" = arm64 ]; then
  packages+=(g++-aarch64-linux-gnu libfftw3-dev:arm64 libgtest-dev:arm64 qemu-user)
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
