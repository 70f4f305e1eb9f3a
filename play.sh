#!/usr/bin/env bash
# Builds the game and what it loads (not the tests, tools or benchmarks) and starts it. Extra
# arguments go to the game.
#
# It builds in build-play/, not in the build/ of ./test.sh: this build goes on through compiler
# warnings and the tests' treats them as errors, so in one folder each command would rebuild
# everything the other had built.
set -euo pipefail
cd "$(dirname "$0")"
BUILD_DIR=build-play NV_WERROR=OFF scripts/build.sh nova-vanguard nv_data
exec build-play/nova-vanguard "$@"
