#!/usr/bin/env bash
# Builds Quellrun and runs the whole test suite twice: in the Release build
# and in a build with AddressSanitizer and UndefinedBehaviorSanitizer; then
# runs the fuzz targets. Every phase says how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
started=$SECONDS
timings=()

# took NAME SECONDS [REMARK]: prints a phase's wall time and keeps it for
# the table at the end.
took() {
  timings+=("$(printf '%-22s %4d s%s' "$1" "$2" "${3:+ $3}")")
  echo "== $1: $2 s"
}

# phase NAME COMMAND...: runs one phase and prints its wall time.
phase() {
  local name="$1" start=$SECONDS
  shift
  echo "== $name"
  "$@"
  took "$name" $((SECONDS - start))
}

# beside NAME COMMAND...: starts a phase that runs beside the phases that
# follow, its output kept aside until collect_beside shows it with its wall
# time and fails as it failed. One at a time.
beside() {
  beside_name="$1"
  shift
  beside_log="$(mktemp)"
  echo "== $beside_name: started beside the next phase"
  (
    start=$SECONDS
    rc=0
    "$@" || rc=$?
    echo "$((SECONDS - start))" >"$beside_log.seconds"
    exit $rc
  ) >"$beside_log" 2>&1 &
  beside_pid=$!
  trap 'stop_tree "$beside_pid"; rm -f "$beside_log" "$beside_log.seconds"' EXIT
}
collect_beside() {
  local rc=0
  wait "$beside_pid" || rc=$?
  echo "== $beside_name"
  cat "$beside_log"
  took "$beside_name" "$(cat "$beside_log.seconds")" "(beside the others)"
  rm -f "$beside_log" "$beside_log.seconds"
  return $rc
}
# stop_tree PID: ends a process and every process under it.
stop_tree() {
  local child
  for child in $(pgrep -P "$1"); do stop_tree "$child"; done
  kill "$1" 2>/dev/null || true
}

# count_cases FOLDER: adds up the test cases of the suites' XML results. A
# suite that crashed wrote none; ctest names it and the case it was running.
count_cases() {
  local folder="$1" suites files
  suites="$(cat "$folder"/*.suites | wc -l)"
  files=("$folder"/*.xml)
  [ -e "${files[0]}" ] || files=()
  awk -v suites="$suites" -v written="${#files[@]}" '
    /<testcase / { cases++; failed_here = 0; if (/result="skipped"/) skipped++ }
    /<failure/ { if (!failed_here) { failed++; failed_here = 1 } }
    END {
      printf "Test cases: %d passed, %d failed, %d skipped, in %d suites\n",
             cases - failed - skipped, failed, skipped, suites
      if (written < suites) printf "%d suites wrote no results (crashed or not run)\n", suites - written
    }' "${files[@]}" /dev/null
}

# run_tests BUILD: one ctest entry per suite (tests/AddTestSuites.cmake),
# then the count of the cases that passed and failed. The package's checks
# are a phase of their own. One suite more than there are cores runs at a
# time: some wait on SDL's real clock or on the game program they start.
run_tests() {
  local build="$1" rc=0
  rm -rf "$build/test-results"
  ctest --test-dir "$build" --output-on-failure -j"$((jobs + 1))" -LE package || rc=$?
  count_cases "$build/test-results"
  return $rc
}

phase "Dependencies" scripts/install-deps.sh

# configure BUILD ARGS...: every build uses Ninja, which keeps both cores busy
# across the targets' edges. A folder configured before with another
# generator (scripts/play.sh's default) is configured afresh.
configure() {
  local build="$1"
  shift
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  fi
  cmake -S . -B "$build" -G Ninja "$@" >/dev/null
}

# Both builds precompile the standard and GoogleTest headers that most files
# include, and compile the source files in batches: most of a file's compile
# is the headers and templates it shares with the others.
release_build() {
  configure build -DCMAKE_BUILD_TYPE=Release -DQR_PRECOMPILED_HEADERS=ON -DQR_UNITY_BUILD=ON
  cmake --build build -j"$jobs"
}
phase "Release build" release_build
phase "Release tests" run_tests build
# The package's checks are mostly one process at a time (packing, then
# lintian): they run beside the sanitizer build, which has both cores busy
# but for its start and its last files.
beside "Package checks" ctest --test-dir build --output-on-failure -j"$jobs" -L package

# The sanitizer build leaves out the benchmarks, which its tests do not run,
# and copies the Release build's Data and pictures: its tests make them
# afresh under the sanitizers and compare them with these byte for byte.
asan_build() {
  configure build-asan -DCMAKE_BUILD_TYPE=Debug -DQR_SANITIZE=ON -DQR_BUILD_BENCH=OFF \
    -DQR_PRECOMPILED_HEADERS=ON -DQR_UNITY_BUILD=ON -DQR_ASSETS_FROM="$PWD/build"
  cmake --build build-asan -j"$jobs"
}
phase "Sanitizer build" asan_build
collect_beside
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
phase "Sanitizer tests" run_tests build-asan

# Only what the fuzz targets read is compiled with the fuzzer's
# instrumentation; the Release build's simulator writes the seed saves and
# its Data seeds the picture reader.
fuzz_build() {
  configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQR_FUZZ=ON \
    -DQR_BUILD_TESTS=OFF -DQR_BUILD_BENCH=OFF -DQR_UNITY_BUILD=ON \
    -DQR_FUZZ_SIM="$PWD/build/quellrun-sim" -DQR_FUZZ_DATA="$PWD/build/Data"
  cmake --build build-fuzz -j"$jobs" --target fuzz_targets
}
phase "Fuzz build" fuzz_build
phase "Fuzz runs" ctest --test-dir build-fuzz --output-on-failure -j"$jobs" -R Fuzz

echo "== Phase times"
printf '%s\n' "${timings[@]}"
echo "== All phases: $((SECONDS - started)) s"
