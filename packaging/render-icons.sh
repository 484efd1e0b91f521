#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG icons from data/icons/kestrova.svg. The PNGs are committed,
# so the build needs no SVG renderer; run this (needs rsvg-convert from
# librsvg2-bin and ImageMagick's convert) only after editing the SVG.
# kestrova.ico, the Windows program's and installer's icon, holds four of
# the sizes.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" kestrova.svg --output "kestrova-$size.png"
done
convert kestrova-16.png kestrova-32.png kestrova-48.png kestrova-256.png kestrova.ico
