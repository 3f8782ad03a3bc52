#!/usr/bin/env bash
# Fuzzes the scene loader, the clip reader and the picture loader with libFuzzer
# (clang, AddressSanitizer and UBSan) for the given minutes in all (default 30),
# half on the scene, a quarter on each of the others, under Xvfb when there is
# no display. The corpora grow in build-fuzz/fuzz-corpus/ from run to run;
# crashing inputs land in build-fuzz/fuzz-artifacts/. Exits 1 on a crash,
# 2 when clang or libFuzzer is missing.
#   bash scripts/fuzz.sh [minutes] [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-30}"
build="${2:-build-fuzz}"
source scripts/fuzz_lib.sh
fuzz_have_clang || { echo "fuzz: clang++ with the libFuzzer runtime is needed (scripts/deps.sh)" >&2; exit 2; }
fuzz_build "$build"
seconds=$(( minutes * 60 ))
fuzz_run_all "$build" $(( seconds / 2 )) $(( seconds / 4 )) $(( seconds / 4 ))
