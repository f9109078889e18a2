#!/usr/bin/env bash
# Renders the PNG icons a configuration document lists from its SVG icon.
# The PNGs are checked in beside the document; run this after changing the SVG.
# Usage: scripts/render-icons.sh [ICON.svg PNG_DIR NAME:PIXELS...]
# Without arguments it renders Quillmere's own. The test app's were made with
#   scripts/render-icons.sh tests/package/second_app/icons/icon.svg \
#     tests/package/second_app/png 32x32.png:32 128x128.png:128
set -euo pipefail
cd "$(dirname "$0")/.."
if (($# == 0)); then
  set -- src/assets/icons/icon.svg src/assets/png \
    32x32.png:32 128x128.png:128 128x128@2x.png:256 icon.png:512
fi
svg="$1"
out="$2"
shift 2
mkdir -p "$out"
for icon in "$@"; do
  rsvg-convert --width "${icon#*:}" --height "${icon#*:}" "$svg" --output "$out/${icon%%:*}"
done
