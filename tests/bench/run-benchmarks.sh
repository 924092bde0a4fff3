#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them, the window-drawing ones on a
# private Xvfb. Usage: tests/bench/run-benchmarks.sh [benchmark name ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBOLMARINDO_TESTS=OFF -DBOLMARINDO_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)"
source tests/bench/private-display.sh
names=("$@")
[ ${#names[@]} -gt 0 ] || names=($(ls build-bench/tests/bench/ | grep '_bench$'))
for name in "${names[@]}"; do
  echo "== $name"
  QT_QPA_PLATFORM=xcb "build-bench/tests/bench/$name" --benchmark_min_time=0.2
done
