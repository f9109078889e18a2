#!/usr/bin/env bash
# benchmarks/wrapbench.sh inside the Debian 13 root of the test command
# (scripts/debian-root.sh): the same modes, options and environment, on that
# system's GTK and WebKitGTK (the README's table gives their versions).
#
#   benchmarks/wrapbench-debian-13.sh [MODE [OUTDIR [OPTION...]]]
#
# What only the benchmarks need is installed into the kept root on demand, once,
# so the test command's root stays as its package list makes it: Chromium (as
# wrapbench.sh installs it on the host) and Mesa's Vulkan driver, which GTK's
# Vulkan renderer draws with when there is no GPU (GSK_RENDERER=vulkan). The
# release build and the results land in build/debian-13/release, the root's
# build/release (OUTDIR, when given, is read inside the root: a folder of this
# clone, since the root's /tmp goes with the run). Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."

# Read inside the root, where scripts/packages.sh installs whichever are missing.
export WRAPBENCH_ROOT_PACKAGES="chromium mesa-vulkan-drivers"
exec scripts/debian-root.sh bash -c '
  source scripts/packages.sh
  read -ra QUILLMERE_PACKAGES <<<"$WRAPBENCH_ROOT_PACKAGES"
  ensure_packages
  exec benchmarks/wrapbench.sh "$@"
' wrapbench "$@"
