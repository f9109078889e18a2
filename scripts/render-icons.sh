#!/usr/bin/env bash
# Renders the PNG icons a configuration document lists from its SVG icon.
# Usage: scripts/render-icons.sh ICON.svg PNG_DIR
# The PNGs are checked in beside the document; run this after changing the SVG.
set -euo pipefail
svg="$1"
out="$2"
mkdir -p "$out"
render() { rsvg-convert --width "$1" --height "$1" "$svg" --output "$out/$2"; }
render 32 32x32.png
render 128 128x128.png
render 256 128x128@2x.png
render 512 icon.png
