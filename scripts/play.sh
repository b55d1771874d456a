#!/usr/bin/env bash
# Builds Quellrun (Release) and starts it. Extra arguments go to the game,
# e.g. scripts/play.sh --window
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target quellrun quellrun_assets quellrun_tutorial_pictures
exec build/quellrun "$@"
