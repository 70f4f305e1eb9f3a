#!/usr/bin/env bash
# Builds the game (build/) and prints the table of speed and memory figures (bench/figures.cpp).
# Not part of the tests. Extra arguments go to bench_figures, e.g. scripts/bench.sh --mission 15.
# The Google Benchmark programs beside it (build/bench/bench_frame_bench, ...) run on their own.
# Then the window's figures per renderer (scripts/bench_window.sh, under xvfb-run; a few minutes).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
build/bench/bench_figures "$@"
echo
echo "In a window (scripts/bench_window.sh, 30 s of each screen):"
scripts/bench_window.sh 30
