#!/usr/bin/env bash
# The unit tests that matter most for bad input and memory (base: the log and
# file reading; ecs: the scene loader; audio) built with clang under ASan and UBSan in
# build-fuzz, run through CTest, then the hundred scene reloads of the menus
# tests (RepeatedRestartTest), then a short fuzz run of the scene loader and
# the clip reader. Part of scripts/test.sh where clang is installed. Any
# sanitizer report fails the run.
#   bash scripts/sanitize.sh [fuzz seconds, default 120] [test names regex]
# GLOOM_SANITIZE_RELOADS=0 leaves the reloads out.
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds="${1:-120}"
tests="${2:-base|ecs|audio}"
build=build-fuzz
source scripts/fuzz_lib.sh
fuzz_have_clang || { echo "sanitize: clang++ with the libFuzzer runtime is needed (scripts/deps.sh)" >&2; exit 2; }
targets=()
for name in ${tests//|/ }; do targets+=("test_$name"); done
reloads="${GLOOM_SANITIZE_RELOADS:-1}"
[ "$reloads" = 0 ] || targets+=(test_menus)
fuzz_build "$build" "${targets[@]}"

export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
# Leaks are checked, except those of the GL driver, the window library and X.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
run_ctest() { ctest --test-dir "$1" --output-on-failure -R "^($2)\$"; }
# Every slot, list and hook after each of a hundred reloads, with play between.
# Its log lines go to a file; the memory figures and the result are printed.
run_reloads() {
  local out="$1/test-output-reloads.txt" status=0
  (cd "$1" && XDG_CACHE_HOME="$PWD/test-cache" ./tests/test_menus --gtest_brief=1 --gtest_filter='RepeatedRestartTest.*') \
    >"$out" 2>&1 || status=$?
  grep -a -E '^\[ reloads \]|^\[  (PASSED|FAILED) ' "$out"
  [ "$status" -eq 0 ] || { grep -a -E -A12 'Failure|ERROR: |runtime error' "$out" | head -60; echo "reloads: see $out"; }
  return "$status"
}
run_all() {
  run_ctest "$1" "$2" || return 1
  [ "$3" = 0 ] || run_reloads "$1"
}
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x720x24 -noreset" \
    bash -c "$(declare -f run_ctest run_reloads run_all); run_all $build '$tests' $reloads"
else
  run_all "$build" "$tests" "$reloads"
fi
# The picture loader is left to scripts/fuzz.sh: stb_image 2.27 still has
# faults the fuzzer finds within minutes (see the README), which would make
# this run fail at random.
if [ "$fuzz_seconds" -gt 0 ]; then
  fuzz_run_all "$build" $(( fuzz_seconds * 2 / 3 )) $(( fuzz_seconds / 3 )) 0
fi
