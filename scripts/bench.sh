#!/usr/bin/env bash
# Builds the game (build/) and prints the table of speed and memory figures (bench/figures.cpp).
# Not part of the tests. Extra arguments go to bench_figures, e.g. scripts/bench.sh --mission 15.
# The Google Benchmark programs beside it (build/bench/bench_frame_bench, ...) run on their own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/bench/bench_figures "$@"
