#!/usr/bin/env bash
# Installs what is missing, checks formatting, builds with warnings as errors
# and runs every test: the ci preset in full, the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages

# Every window test runs its own X server and web engine: one per core at most.
jobs=$(($(nproc) < 8 ? $(nproc) : 8))

echo "== formatting"
git ls-files -z '*.cpp' '*.hpp' | xargs -0 -r clang-format --dry-run -Werror

echo "== ci build and tests"
cmake --preset ci
cmake --build --preset ci
ctest --preset ci -j "$jobs"

echo "== sanitizer build and unit tests"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$jobs"

echo "== fuzzing the configuration parser"
cmake --preset fuzz
cmake --build --preset fuzz --target config_fuzzer
# Seeds: the embedded document and a few broken ones. The fuzzer runs in an
# empty directory because a version text may name a file there.
root="$PWD"
fuzz_dir="$(mktemp -d)"
trap 'rm -rf "$fuzz_dir"' EXIT
mkdir "$fuzz_dir/corpus"
cp src/assets/config.json tests/fuzz/config_corpus/*.json "$fuzz_dir/corpus/"
(cd "$fuzz_dir" && "$root/build/fuzz/tests/fuzz/config_fuzzer" -max_total_time=20 \
  -dict="$root/tests/fuzz/config.dict" -artifact_prefix="$root/build/fuzz/" corpus)
