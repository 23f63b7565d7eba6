#!/usr/bin/env bash
# Renders the icons Tomoveil256.png, Tomoveil128.png, Tomoveil64.png, Tomoveil48.png and
# Tomoveil32.png beside this script (the three smallest are the window icons, all are installed):
# "TD + SPECT" over a larger "OCT", near-black letters with a thick orange outline on a
# transparent background. Needs ImageMagick 6 and fonts-dejavu-core; the output carries no
# time stamps, so a re-run reproduces the committed files.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
ink='#141414'
outline='#ff8c00'

# Drawn at 256 pixels and scaled down, so the outline stays in proportion at every size.
render() {
  local size=$1
  convert -size 256x256 xc:none -font "$font" -gravity north \
    -stroke "$outline" -strokewidth 22 -fill "$outline" \
    -pointsize 32 -annotate +0+38 'TD + SPECT' -pointsize 96 -annotate +0+104 'OCT' \
    -stroke none -fill "$ink" \
    -pointsize 32 -annotate +0+38 'TD + SPECT' -pointsize 96 -annotate +0+104 'OCT' \
    -filter Lanczos -resize "${size}x${size}" -strip \
    -define png:exclude-chunks=date,time PNG32:"Tomoveil${size}.png"
}

for size in 256 128 64 48 32; do render "$size"; done
