#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset) and runs each on its seeds.
#
#   scripts/fuzz.sh [SECONDS]             each target for SECONDS (15), as scripts/test.sh does
#   scripts/fuzz.sh --long [RUNS] [JOBS]  each target for RUNS executions in all (10 million),
#                                         shared out over JOBS parallel jobs (6)
#
# The short run starts from the seeds alone. The long run keeps its corpus in
# build/fuzz/corpus/TARGET, so a second long run goes on from the first, and
# prints each target's executions and the coverage (cov, ft) of its corpus.
# An input that fails is saved as build/fuzz/crash-* (or leak-*, timeout-*).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
targets=(config_fuzzer url_fuzzer page_message_fuzzer)

long=false
if [[ ${1:-} == --long ]]; then
  long=true
  runs=${2:-10000000}
  jobs=${3:-6}
else
  seconds=${1:-15}
fi

# The release's own clang (scripts/packages.sh).
source scripts/packages.sh
clang_version=$(fuzz_clang_version)
cmake --preset fuzz -DCMAKE_CXX_COMPILER="clang++-$clang_version" \
  -DCMAKE_C_COMPILER="clang-$clang_version" >/dev/null
cmake --build --preset fuzz -j 6 --target "${targets[@]}"

# Source lines in the sanitizers' reports.
export PATH="/usr/lib/llvm-$clang_version/bin:$PATH"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

seed() {
  mkdir -p "$2"
  case $1 in
    config_fuzzer) cp src/assets/config.json tests/fuzz/config_corpus/*.json "$2/" ;;
    url_fuzzer) python3 tests/fuzz/url_seeds.py tests/data/url "$2" ;;
    page_message_fuzzer) cp tests/fuzz/page_message_corpus/* "$2/" ;;
  esac
}

dictionary() {
  case $1 in
    config_fuzzer) echo "$root/tests/fuzz/config.dict" ;;
    url_fuzzer) echo "$root/tests/fuzz/url.dict" ;;
    page_message_fuzzer) echo "$root/tests/fuzz/page_message.dict" ;;
  esac
}

for target in "${targets[@]}"; do
  echo "== fuzzing: $target"
  fuzzer="$root/build/fuzz/tests/fuzz/$target"
  options=(-dict="$(dictionary "$target")" -artifact_prefix="$root/build/fuzz/")
  # Each target runs in an empty folder: a configuration's version text may
  # name a file in the working directory.
  mkdir "$work/$target"
  if ! $long; then
    seed "$target" "$work/$target/corpus"
    (cd "$work/$target" && "$fuzzer" "${options[@]}" -max_total_time="$seconds" corpus)
    continue
  fi
  corpus="$root/build/fuzz/corpus/$target"
  [[ -d $corpus ]] || seed "$target" "$corpus"
  (cd "$work/$target" &&
    "$fuzzer" "${options[@]}" -jobs="$jobs" -workers="$jobs" -runs=$(((runs + jobs - 1) / jobs)) \
      "$corpus" >/dev/null 2>&1) || {
    tail -n 40 "$work/$target"/fuzz-*.log
    exit 1
  }
  executions=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$work/$target"/fuzz-*.log |
    awk '{ sum += $1 } END { print sum }')
  coverage=$(cd "$work/$target" && "$fuzzer" -runs=0 "$corpus" 2>&1 |
    sed -n 's/.*INITED \(cov: [0-9]* ft: [0-9]* corp: [^ ]*\).*/\1/p')
  echo "$target: $executions executions over $jobs jobs; corpus $coverage"
done
