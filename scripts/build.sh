#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR) with the given CMake build type: every
# target, or only the targets named as arguments. NV_WERROR=ON in the environment (test.sh sets
# it) makes a compiler warning fail the build.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/deps.sh"
BUILD_DIR=${BUILD_DIR:-build}
TYPE=${BUILD_TYPE:-RelWithDebInfo}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$TYPE" -DNV_WERROR="${NV_WERROR:-OFF}" \
  ${CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" ${1:+--target "$@"}
