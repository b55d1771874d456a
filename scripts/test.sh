#!/usr/bin/env bash
# Builds Quellrun and runs the whole test suite twice: in the Release build
# and in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== Release build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Sanitizer build (ASan + UBSan)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQR_SANITIZE=ON -DQR_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== Fuzz targets (clang + libFuzzer, ASan + UBSan)"
# The Release build's simulator writes the seed saves, so only what the
# targets read is compiled again with the fuzzer's instrumentation.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQR_FUZZ=ON \
  -DQR_BUILD_TESTS=OFF -DQR_BUILD_BENCH=OFF -DQR_FUZZ_SIM="$PWD/build/quellrun-sim" >/dev/null
cmake --build build-fuzz -j"$jobs" --target slotfile_fuzz replay_reader_fuzz
ctest --test-dir build-fuzz --output-on-failure -R Fuzz
