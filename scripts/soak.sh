#!/usr/bin/env bash
# Soaks the game: scripts/soak.sh [BUILD_DIR] [MINUTES] [SEED]. Runs the soak tool of that build
# (default build/, 3 game minutes, seed 7); with a sanitizer build, any finding fails the run too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer_env.sh
build=${1:-build}
"$build/tools/soak/soak" --minutes "${2:-3}" --seed "${3:-7}" --game-data "$build/data"
