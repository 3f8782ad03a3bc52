#!/usr/bin/env bash
# Builds and runs every test through CTest, under Xvfb when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
run_ctest() { ctest --test-dir build --output-on-failure "$@"; }
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x720x24 -noreset" bash -c "$(declare -f run_ctest); run_ctest $*"
else
  run_ctest "$@"
fi
# Where clang is installed: the unit tests that matter most under AddressSanitizer
# and UBSan, and two minutes of fuzzing (GLOOM_SANITIZE_TESTS=0 skips them).
source scripts/fuzz_lib.sh
if [ "${GLOOM_SANITIZE_TESTS:-1}" = 0 ]; then
  echo "Sanitized tests and fuzzing skipped (GLOOM_SANITIZE_TESTS=0)."
elif fuzz_have_clang; then
  bash scripts/sanitize.sh 120
else
  echo "No clang with libFuzzer: sanitized tests and fuzzing skipped."
fi
