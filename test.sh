#!/usr/bin/env bash
# Builds everything and runs every test; then the same tests built with the address and
# undefined-behaviour sanitizers, and a short soak of the sanitized game under random input.
# The tests run on a virtual X display (xvfb-run), where the window check opens its windows.
set -euo pipefail
cd "$(dirname "$0")"
# Every check runs here: one whose data or tool is missing fails instead of skipping.
export NV_REQUIRE_ALL=1
# A new compiler warning fails the run.
export NV_WERROR=ON
scripts/format_check.sh
scripts/build.sh
(cd build && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)")
scripts/sanitize.sh
scripts/soak.sh build-asan 30 7
