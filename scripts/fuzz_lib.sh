# Shared by scripts/fuzz.sh and scripts/test.sh: the clang tree with the fuzz
# targets and the sanitized tests, and runs of the three fuzz targets.

# clang++ and the libFuzzer runtime are both there.
fuzz_have_clang() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local rt
  rt=$(clang++ -print-runtime-dir 2>/dev/null)/libclang_rt.fuzzer-x86_64.a
  [ -f "$rt" ] || ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1
}

# Configures (once) and builds the clang tree: sanitized engine, the fuzz
# targets, and any further targets named after the tree.
fuzz_build() {
  local build="$1"; shift
  if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DGLOOM_FUZZ=ON >/dev/null
  fi
  cmake --build "$build" -j"$(nproc)" --target SceneFuzzer ClipFuzzer PictureFuzzer "$@"
}

# Seeds a corpus folder: the kept seeds of fuzz/corpus/<kind> and, for the
# scene, every small entity of the shipped scene.
fuzz_seed() {
  local build="$1" kind="$2" corpus="$1/fuzz-corpus/$2"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$kind"/* "$corpus"/
  case "$kind" in
    scene) /usr/bin/python3 fuzz/seed_scene.py Assets/PrototypeScene.json "$corpus" >/dev/null ;;
    clip) cp -n Assets/Animations/*.json "$corpus"/ ;;
  esac
}

# Runs one target for the given seconds; prints "<target>: <inputs> inputs,
# corpus <n>, <crashes>" and returns 1 when it crashed.
fuzz_run_one() {
  # Absolute paths: the targets change into the build tree as they start.
  local build target="$2" kind="$3" seconds="$4"
  build=$(cd "$1" && pwd); shift 4
  fuzz_seed "$build" "$kind"
  mkdir -p "$build/fuzz-artifacts"
  local log="$build/fuzz-artifacts/$target.log" status=0
  # Mesa and the window library keep allocations for the whole process: no
  # leak check. -close_fd_mask keeps the game's log lines off the terminal;
  # libFuzzer and the sanitizers still report on their own descriptor.
  ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}" \
  ALSOFT_DRIVERS=null TMPDIR=/dev/shm \
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -close_fd_mask=3 \
      -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$target-" "$@" \
      "$build/fuzz-corpus/$kind" >"$log" 2>&1 || status=$?
  local runs corpus
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus=$(ls "$build/fuzz-corpus/$kind" | wc -l)
  if [ "$status" -ne 0 ]; then
    echo "$target: ${runs:-?} inputs, corpus $corpus, CRASHED (status $status), see $log:"
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -5
    return 1
  fi
  echo "$target: ${runs:-?} inputs in ${seconds}s, corpus $corpus, no crash"
}

# Runs the three targets for the given seconds each (0 skips the picture
# loader), under Xvfb without a display.
fuzz_run_all() {
  local build="$1" scene="$2" clip="$3" picture="$4"
  local body
  body="$(declare -f fuzz_seed fuzz_run_one)
    failed=0
    fuzz_run_one '$build' SceneFuzzer scene $scene -dict=$PWD/fuzz/scene.dict -max_len=16384 || failed=1
    fuzz_run_one '$build' ClipFuzzer clip $clip -dict=$PWD/fuzz/scene.dict -max_len=4096 || failed=1
    [ $picture -gt 0 ] && { fuzz_run_one '$build' PictureFuzzer picture $picture -max_len=8192 || failed=1; }
    exit \$failed"
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x720x24 -noreset" bash -c "$body"
  else
    bash -c "$body"
  fi
}

# The picture loader, for a number of inputs from the kept seeds alone (a
# fresh corpus each time) and the given random seed: short and much the same
# run everywhere, for the test command.
fuzz_run_picture_fixed() {
  local build runs="$2" seed="${3:-1}"
  build=$(cd "$1" && pwd)
  local corpus="$build/fuzz-fixed/picture" log="$build/fuzz-artifacts/PictureFuzzer-fixed.log" status=0
  rm -rf "$corpus"; mkdir -p "$corpus" "$build/fuzz-artifacts"
  cp fuzz/corpus/picture/* "$corpus"/
  ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}" \
  ALSOFT_DRIVERS=null TMPDIR=/dev/shm \
    "$build/fuzz/PictureFuzzer" -seed="$seed" -runs="$runs" -timeout=60 -rss_limit_mb=3072 -close_fd_mask=3 \
      -max_len=8192 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/PictureFuzzer-fixed-" \
      "$corpus" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "PictureFuzzer (seed $seed, $runs inputs): CRASHED (status $status), see $log:"
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -5
    return 1
  fi
  echo "PictureFuzzer: $runs inputs from the kept seeds (seed $seed), no crash"
}
