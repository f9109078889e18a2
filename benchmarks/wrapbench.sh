#!/usr/bin/env bash
# The whole program's cost from outside, measured by benchmarks/wrapbench/wrapbench.py
# on its test page, with the release build.
#
#   benchmarks/wrapbench.sh [compare|phases|idle|input|profile|costs] [OUTDIR [OPTION...]]
#
#   compare  (default) the program beside the floor shells of benchmarks/wrapbench
#            (GTK 4 with GL, GTK 4 with cairo, GTK 3) and Chromium's app mode,
#            interleaved in one run: time-to-load, memory, idle CPU, and the
#            ratios the program is held to.
#   phases   the program alone, with start-up marks: when each step begins,
#            from exec to the page's load event.
#   idle     the program alone with a 30 s idle window after a 10 s settle:
#            memory and idle CPU per process, figures to compare between
#            changes (no pass or fail: the machine is noisy).
#   input    typing, holding Backspace and scrolling (benchmarks/wrapbench/inputbench.py)
#            in the program, the cairo floor, the GTK 3 floor (whose web process
#            composites the page) and Chromium's app mode, and in the
#            program and the floor on the drawing path a GPU machine takes
#            (GSK_RENDERER=gl, the engine's defaults; here on llvmpipe):
#            send->keydown, send->frame, CPU per key, frames/s, and the bars the
#            program is held to. OPTIONs go to inputbench.py (e.g. --runs 2,
#            --phases).
#   profile  where the CPU goes while typing: perf's recordings of the window
#            process and of the web process, in the program and the cairo floor,
#            through the editor's auto-repeat phase, one run each, with perf's
#            report of each (OUTDIR/perf). Installs Debian's linux-perf when perf
#            is missing.
#   costs    the costs that grow with the work, in the program, Chromium's app
#            mode and the cairo floor, interleaved: USS and PSS of the whole
#            tree at 1k, 10k and 100k elements; the tree's CPU per key in a
#            300-line textarea, the 2,000-paragraph editor and a long note in
#            the notes application of the window tests (installed here as the
#            window tests install it), at 34 and 8 keys/s; CPU per scroll burst;
#            with the ratios round by round and their median. OPTIONs go to
#            inputbench.py (e.g. --runs 2, --phases, or another --cmd to set a
#            variant of the program beside it).
#
# The display and the cores come from the environment: WRAPBENCH_DISPLAY=:N
# starts the X server there (it must be free; otherwise the first free display
# from :90), WRAPBENCH_CPUS=LIST runs the X server and the programs on those
# cores (taskset), e.g. WRAPBENCH_CPUS=8-11 WRAPBENCH_DISPLAY=:151.
#
# The program runs as the test executable on a configuration whose start
# address is the test page; the executable size reported is the installed,
# stripped product. Installs Debian's Chromium when it is missing (compare
# input and costs modes). Results land in OUTDIR (default build/release/wrapbench-MODE).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bench=$root/benchmarks/wrapbench
mode=${1:-compare}
out=${2:-$root/build/release/wrapbench-$mode}
options=("${@:3}")
case $mode in compare | phases | idle | input | profile | costs) ;; *)
  echo "usage: $0 [compare|phases|idle|input|profile|costs] [OUTDIR [OPTION...]]" >&2
  exit 2
  ;;
esac
mkdir -p "$out"

source scripts/packages.sh
ensure_packages
if [[ $mode == compare || $mode == input || $mode == costs ]] && ! command -v chromium >/dev/null; then
  QUILLMERE_PACKAGES=(chromium)
  ensure_packages
fi
if [[ $mode == profile ]] && ! command -v perf >/dev/null; then
  QUILLMERE_PACKAGES=(linux-perf)
  ensure_packages
fi

cmake --preset release >/dev/null
cmake --build --preset release -j 4 --target quillmere quillmere_test_app quillmere_startup_marks
cmake --install build/release --prefix "$out/install" --strip >/dev/null
app=$root/build/release/tests/app/quillmere_test_app
product=$out/install/bin/quillmere
marks=$root/build/release/benchmarks/gtk/startup/libquillmere_startup_marks.so

# The embedded document with the test page as its start address.
prep="python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); \
d[\"app\"][\"windows\"][0][\"url\"] = sys.argv[2]; json.dump(d, open(sys.argv[3], \"w\"))' \
$root/src/assets/config.json {url} {rundir}/config.json"
# wrapbench wants {url} in the command; the program takes it from the document.
program="sh -c 'exec \"\$0\" \"\$1\"' $app {rundir}/config.json {url}"

# Other benchmarks may run on this machine: a port nobody holds.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
wrapbench=(python3 "$bench/wrapbench.py" --port "$port" --breakdown --json "$out/wrapbench.json")
floors=$root/build/release/floors
build_floors() {
  mkdir -p "$floors"
  g++ -std=c++17 -O2 "$bench/floor-shell.cpp" -o "$floors/floor-shell" \
    $(pkg-config --cflags --libs webkitgtk-6.0)
  g++ -std=c++17 -O2 "$bench/floor-shell-gtk3.cpp" -o "$floors/floor-shell-gtk3" \
    $(pkg-config --cflags --libs webkit2gtk-4.1)
  strip "$floors/floor-shell" "$floors/floor-shell-gtk3"
}
chromium='chromium --no-first-run --disable-background-networking --disable-component-update
  --disable-sync --user-data-dir={profile} --no-sandbox --window-size=1300,828 --app={url}'
case $mode in
  compare)
    build_floors
    "${wrapbench[@]}" --runs 5 --warmup 1 --settle 10 --idle 5 \
      --cmd quillmere="$program" --prep quillmere="$prep" --exe quillmere="$product" \
      --cmd floor-gl="$floors/floor-shell {url}" \
      --cmd floor-cairo="GSK_RENDERER=cairo $floors/floor-shell {url}" \
      --cmd floor-gtk3="$floors/floor-shell-gtk3 {url}" \
      --cmd chromium="${chromium//$'\n'/ }" --exe chromium=/usr/lib/chromium/chromium \
      >"$out/wrapbench.txt"
    ;;
  input)
    build_floors
    python3 "$bench/inputbench.py" --port "$port" --runs 3 --warmup 1 --settle 10 \
      --json "$out/wrapbench.json" \
      --cmd quillmere="$program" --prep quillmere="$prep" \
      --cmd floor-cairo="GSK_RENDERER=cairo $floors/floor-shell {url}" \
      --cmd floor-gtk3="$floors/floor-shell-gtk3 {url}" \
      --cmd chromium="${chromium//$'\n'/ }" \
      --cmd quillmere-gl="GSK_RENDERER=gl $program" --prep quillmere-gl="$prep" \
      --cmd floor-gl="GSK_RENDERER=gl $floors/floor-shell {url}" "${options[@]}" \
      2>"$out/wrapbench.txt"
    ;;
  profile)
    build_floors
    : >"$out/wrapbench.txt"
    for process in window web; do
      python3 "$bench/inputbench.py" --port "$port" --runs 1 --settle 10 --json "$out/wrapbench-$process.json" \
        --perf editor-repeat --perf-process "$process" --perf-out "$out/perf" \
        --cmd quillmere="$program" --prep quillmere="$prep" \
        --cmd floor-cairo="GSK_RENDERER=cairo $floors/floor-shell {url}" \
        2>>"$out/wrapbench.txt"
    done
    for data in "$out"/perf/*.data; do
      perf report -i "$data" --no-children --sort dso,sym --stdio -g none 2>/dev/null >"${data%.data}.txt"
    done
    mode=input json=$out/wrapbench-window.json
    ;;
  costs)
    build_floors
    notes_app=$root/build/release/notes_app
    tests/gui/notes_app/install.sh "$notes_app"
    python3 "$bench/inputbench.py" --port "$port" --runs 3 --warmup 1 --settle 10 --notes-app "$notes_app" \
      --json "$out/wrapbench.json" --phases editor-repeat,editor-typist,area-repeat,area-typist,\
editor-hold-backspace,list-scroll,nodes-1k,nodes-10k,nodes-100k,notes-repeat,notes-typist \
      --cmd quillmere="$program" --prep quillmere="$prep" \
      --cmd floor-cairo="GSK_RENDERER=cairo $floors/floor-shell {url}" \
      --cmd chromium="${chromium//$'\n'/ }" "${options[@]}" \
      2>"$out/wrapbench.txt"
    ;;
  phases)
    # The exec mark comes from the shell that then becomes the program.
    "${wrapbench[@]}" --runs 5 --warmup 1 --settle 3 --idle 1 --keep-rundirs \
      --cmd quillmere="STARTUP_MARKS_FILE={rundir}/marks.txt sh -c 'echo \"exec \$(date +%s%6N)\" \
>>\"\$STARTUP_MARKS_FILE\"; LD_PRELOAD=\"\$2\" exec \"\$0\" \"\$1\"' $app {rundir}/config.json $marks {url}" \
      --prep quillmere="$prep" --exe quillmere="$product" >"$out/wrapbench.txt"
    ;;
  idle)
    "${wrapbench[@]}" --runs 3 --warmup 1 --settle 10 --idle 30 \
      --cmd quillmere="$program" --prep quillmere="$prep" --exe quillmere="$product" \
      >"$out/wrapbench.txt"
    ;;
esac
python3 benchmarks/wrapbench_report.py "$mode" "${json:-$out/wrapbench.json}" | tee "$out/report.txt"
