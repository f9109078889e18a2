#!/bin/bash
# run-baseline.sh - build the floor shells and measure them against the programs a user might pick
# instead, in one interleaved wrapbench.py invocation each.
#   bash run-baseline.sh [main|steady|all] [OUTDIR]      (default: all, OUTDIR=build/wrapbench-baseline)
# Needs (Debian): libwebkitgtk-6.0-dev libgtk-4-dev libwebkit2gtk-4.1-dev xvfb dbus-daemon dbus-bin
#                 xdotool surf epiphany-browser chromium   (+ x11-apps imagemagick for --screenshot)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
what=${1:-all}
out=${2:-$here/../../build/wrapbench-baseline}
floors=$out/floors
mkdir -p "$floors"

g++ -std=c++17 -O2 -Wall "$here/floor-shell.cpp" -o "$floors/floor-shell" $(pkg-config --cflags --libs webkitgtk-6.0)
strip "$floors/floor-shell"
g++ -std=c++17 -O2 -Wall "$here/floor-shell-gtk3.cpp" -o "$floors/floor-shell-gtk3" $(pkg-config --cflags --libs webkit2gtk-4.1)
strip "$floors/floor-shell-gtk3"

# GNOME Web's application mode wants a web-app profile directory: org.gnome.Epiphany.WebApp_<id> with a .app marker
# (and a desktop file, else it only warns). Made fresh before each run, untimed.
EPI_PREP='P={profile}/org.gnome.Epiphany.WebApp_wrapbench; mkdir -p "$P" && touch "$P/.app" && printf "[Desktop Entry]\nName=Wrapbench\nType=Application\nExec=epiphany --application-mode --profile=%s %s\nStartupWMClass=org.gnome.Epiphany.WebApp_wrapbench\n" "$P" {url} > "$P/org.gnome.Epiphany.WebApp_wrapbench.desktop"'
CHROMIUM='chromium --no-first-run --disable-background-networking --disable-component-update --disable-sync --user-data-dir={profile} --no-sandbox --window-size=1300,828 --app={url}'
# The programs a user might pick instead, after the floors in both runs.
others=(
  --cmd minibrowser='/usr/lib/x86_64-linux-gnu/webkitgtk-6.0/MiniBrowser {url}'
  --cmd surf='surf {url}'
  --cmd epiphany='epiphany --application-mode --profile={profile}/org.gnome.Epiphany.WebApp_wrapbench {url}'
  --prep epiphany="$EPI_PREP"
  --cmd chromium="$CHROMIUM" --exe chromium=/usr/lib/chromium/chromium
)

if [[ $what == main || $what == all ]]; then
  # wrapbench's defaults: 5 runs after 1 warmup, settle 3 s, idle 3 s.
  python3 "$here/wrapbench.py" --runs 5 --warmup 1 --breakdown --screenshot "$out/shots-main" --json "$out/main.json" \
    --cmd floor="$floors/floor-shell {url}" \
    "${others[@]}" \
    | tee "$out/main.txt"
fi

if [[ $what == steady || $what == all ]]; then
  # Steady state: settle 10 s, so the idle window misses WebKitGTK's overlay-scrollbar fade-out after load
  # (software GL on a GPU-less box). Adds the floor on GTK4's cairo renderer and the GTK3/WebKitGTK 4.1 floor.
  python3 "$here/wrapbench.py" --runs 3 --warmup 1 --settle 10 --idle 5 --breakdown --json "$out/steady.json" \
    --cmd floor="$floors/floor-shell {url}" \
    --cmd floor-cairo="GSK_RENDERER=cairo $floors/floor-shell {url}" \
    --cmd floor-gtk3="$floors/floor-shell-gtk3 {url}" \
    "${others[@]}" \
    | tee "$out/steady.txt"
fi
