#!/usr/bin/env bash
# The unit tests that matter most for bad input and memory (base: the log and
# file reading; ecs: the scene loader; audio) built with clang under ASan and UBSan in
# build-fuzz, run through CTest, then the hundred scene reloads of the menus
# tests (RepeatedRestartTest), then a short fuzz run of the scene loader, the
# clip reader and the picture loader. Part of scripts/test.sh where clang is
# installed. Any sanitizer report fails the run.
#   bash scripts/sanitize.sh [fuzz seconds, default 120] [test names regex]
# GLOOM_SANITIZE_RELOADS=0 leaves the reloads out.
#   bash scripts/sanitize.sh all
# runs the whole CTest suite instead, end-to-end runs included, in its own
# clang tree build-asan (sanitized, no fuzz targets); every report of every
# process, the games the end-to-end scripts start among them, lands in
# build-asan/sanitizer-reports and fails the run. Not part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."

# Leaks are checked, except those of the GL driver, the window library and X.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

if [ "${1:-}" = all ]; then
  build=build-asan
  command -v clang++ >/dev/null 2>&1 || { echo "sanitize: clang++ is needed (scripts/deps.sh)" >&2; exit 2; }
  if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DGLOOM_SANITIZE=ON >/dev/null
  fi
  cmake --build "$build" -j"$(nproc)"
  # A game that ends on a report must not pass for one that ended on bad
  # input (status 1), so reports go to files and are judged here.
  reports="$PWD/$build/sanitizer-reports"
  rm -rf "$reports"; mkdir -p "$reports"
  export ASAN_OPTIONS="log_path=$reports/report" UBSAN_OPTIONS="print_stacktrace=1:log_path=$reports/report"
  # deps_complete judges the packages of the gcc tree; clang is the optional
  # extra the README names, and this tree is built with it.
  status=0
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x720x24 -noreset" \
      ctest --test-dir "$build" --output-on-failure -E '^deps_complete$' || status=$?
  else
    ctest --test-dir "$build" --output-on-failure -E '^deps_complete$' || status=$?
  fi
  if [ -n "$(ls -A "$reports")" ]; then
    for f in "$reports"/*; do echo "== $f"; head -40 "$f"; done
    echo "sanitize: $(ls "$reports" | wc -l) sanitizer report(s), in $reports"
    status=1
  fi
  exit "$status"
fi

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
# The picture loader by inputs rather than time, from its kept seeds alone:
# 600 000 such inputs (30 random seeds) ran clean after the last decoder
# fault was guarded; longer runs from a growing corpus are scripts/fuzz.sh.
if [ "$fuzz_seconds" -gt 0 ]; then
  fuzz_run_all "$build" $(( fuzz_seconds * 2 / 3 )) $(( fuzz_seconds / 3 )) 0
  picture_runs="${GLOOM_SANITIZE_PICTURE_RUNS:-10000}"
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x720x24 -noreset" \
      bash -c "$(declare -f fuzz_run_picture_fixed); fuzz_run_picture_fixed $build $picture_runs"
  else
    fuzz_run_picture_fixed "$build" "$picture_runs"
  fi
fi
