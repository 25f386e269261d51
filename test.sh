#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the
# Qt-free libraries again with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs their tests; then fuzzes the readers of project files and inventories for a short while.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export LC_ALL=C
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPM_PURE_ONLY=ON -DPM_SANITIZE=ON
cmake --build build-san -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-san --output-on-failure -j "$JOBS"

# The readers under libFuzzer (the project file, the project-data block, the inventory): every
# input of each corpus once, then a short pass of all of them side by side from a fixed seed
# for a fixed time (FUZZ_SECONDS, 30 by default). Only a crash, a sanitizer report, a leak or an
# input running over 20 s (a hang) fails it; the input that did is kept in build-fuzz/.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DPM_FUZZ=ON
cmake --build build-fuzz -j "$JOBS"
fuzz_work=$(mktemp -d)
trap 'rm -rf "$fuzz_work"' EXIT
fuzz_options=(-timeout=20 -rss_limit_mb=2048 -max_len=4096 -artifact_prefix=build-fuzz/)
# run_fuzzer TARGET ARGS...: runs one target, its log in the work folder.
run_fuzzer() {
  local target=$1
  shift
  if ! "build-fuzz/fuzz/$target" "${fuzz_options[@]}" "$@" >"$fuzz_work/$target.log" 2>&1; then
    tail -n 60 "$fuzz_work/$target.log" >&2
    echo "test.sh: the fuzz target $target failed" >&2
    return 1
  fi
  echo "$target: $(tail -n 1 "$fuzz_work/$target.log")"
}
run_fuzzer project_file_fuzz fuzz/corpus/*
run_fuzzer project_block_fuzz fuzz/corpus-block/*
run_fuzzer inventory_fuzz fuzz/corpus-inventory/*
# target:seed folders; each target grows a corpus of its own in the work folder.
passes=("project_file_fuzz:fuzz/corpus examples tests/data" "project_block_fuzz:fuzz/corpus-block"
        "inventory_fuzz:fuzz/corpus-inventory examples/inventories")
pids=()
for pass in "${passes[@]}"; do
  target=${pass%%:*}
  read -r -a seeds <<<"${pass#*:}"
  mkdir "$fuzz_work/corpus-$target"
  run_fuzzer "$target" -seed=1 -max_total_time="${FUZZ_SECONDS:-30}" "$fuzz_work/corpus-$target" "${seeds[@]}" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
