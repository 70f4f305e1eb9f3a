#!/usr/bin/env bash
# Builds one libFuzzer target with clang into build-fuzz/ and runs it for N seconds.
# Usage: scripts/fuzz.sh <target> [seconds]   e.g. scripts/fuzz.sh record 300
# Seeds come from fuzz/corpus/<target>/; the growing corpus and any crash files stay in
# build-fuzz/ (corpus-<target>/, artifacts-<target>/).
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh <target> [seconds]}
seconds=${2:-60}
[ -f "fuzz/${target}_fuzz.cpp" ] || { echo "fuzz: no fuzz/${target}_fuzz.cpp" >&2; exit 2; }
scripts/deps.sh
command -v clang++ >/dev/null || { echo "fuzz: clang++ is needed" >&2; exit 2; }

BUILD=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNV_FUZZ=ON -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build "$BUILD" --target "fuzz_${target}" -j"$(nproc)"

corpus="$BUILD/corpus-${target}"
artifacts="$BUILD/artifacts-${target}/"
mkdir -p "$corpus" "$artifacts"
seeds=()
[ -d "fuzz/corpus/${target}" ] && seeds=("fuzz/corpus/${target}")
exec "$BUILD/fuzz/fuzz_${target}" -max_total_time="$seconds" -artifact_prefix="$artifacts" \
  -print_final_stats=1 "$corpus" "${seeds[@]}"
