#!/usr/bin/env bash
# Builds the game, tools and tests with AddressSanitizer + UndefinedBehaviorSanitizer into
# build-asan/ and runs the whole test suite there. Any sanitizer finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer_env.sh
BUILD_DIR=build-asan BUILD_TYPE=RelWithDebInfo CMAKE_ARGS="-DNV_SANITIZE=ON" scripts/build.sh
# The window checks run in the plain build (./test.sh), on its virtual display: the GL drivers
# they load are not built with the sanitizers.
cd build-asan && ctest --output-on-failure -j"$(nproc)" -E '^(WindowParity|WindowStart|WindowQuit|ScreenBlend|SoftWindowTest)\.'

