#!/usr/bin/env bash
# Builds everything and runs every test; then the same tests built with the address and
# undefined-behaviour sanitizers, and a short soak of the sanitized game under random input.
set -euo pipefail
cd "$(dirname "$0")"
# Every check runs here: one whose data or tool is missing fails instead of skipping.
export NV_REQUIRE_ALL=1
# A new compiler warning fails the run.
export NV_WERROR=ON
scripts/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)")
scripts/sanitize.sh
scripts/soak.sh build-asan 30 7
