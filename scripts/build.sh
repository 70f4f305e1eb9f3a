#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR) with the given CMake build type. Warnings
# fail the build (NV_WERROR=OFF in the environment builds on through them).
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/deps.sh"
BUILD_DIR=${BUILD_DIR:-build}
TYPE=${BUILD_TYPE:-RelWithDebInfo}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$TYPE" -DNV_WERROR="${NV_WERROR:-ON}" \
  ${CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
