#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs them for N seconds each.
# Usage: scripts/fuzz.sh <target|all> [seconds]   e.g. scripts/fuzz.sh record 300, scripts/fuzz.sh all 300
# Targets are fuzz/<target>_fuzz.cpp. Seeds come from fuzz/corpus/<target>/ and a dictionary from
# fuzz/<target>.dict when there is one; the growing corpus and any crash files stay in
# build-fuzz/ (corpus-<target>/, artifacts-<target>/). "all" ends with one line per target.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh <target|all> [seconds]}
seconds=${2:-60}
if [ "$target" = all ]; then
  targets=()
  for f in fuzz/*_fuzz.cpp; do t=$(basename "$f" _fuzz.cpp); targets+=("$t"); done
else
  [ -f "fuzz/${target}_fuzz.cpp" ] || { echo "fuzz: no fuzz/${target}_fuzz.cpp" >&2; exit 2; }
  targets=("$target")
fi
scripts/deps.sh
command -v clang++ >/dev/null || { echo "fuzz: clang++ is needed" >&2; exit 2; }

BUILD=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNV_FUZZ=ON -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build "$BUILD" $(printf -- '--target fuzz_%s ' "${targets[@]}") -j"$(nproc)"

summary=()
failed=0
for t in "${targets[@]}"; do
  corpus="$BUILD/corpus-$t"
  artifacts="$BUILD/artifacts-$t/"
  mkdir -p "$corpus" "$artifacts"
  args=(-max_total_time="$seconds" -artifact_prefix="$artifacts" -print_final_stats=1)
  [ -f "fuzz/$t.dict" ] && args+=(-dict="fuzz/$t.dict")
  seeds=()
  [ -d "fuzz/corpus/$t" ] && seeds=("fuzz/corpus/$t")
  start=$(date +%s)
  if "$BUILD/fuzz/fuzz_$t" "${args[@]}" "$corpus" "${seeds[@]}" 2>"$BUILD/fuzz-$t.log"; then
    result="clean"
  else
    result="FAILED (see $BUILD/fuzz-$t.log and $artifacts)"
    failed=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/fuzz-$t.log" | grep -o '[0-9]*$' || echo "?")
  summary+=("$t: $(( $(date +%s) - start )) s, $runs runs, $(ls "$corpus" | wc -l) corpus files, $result")
done
printf 'fuzz: %s\n' "${summary[@]}"
exit $failed
