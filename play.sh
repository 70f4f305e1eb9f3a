#!/usr/bin/env bash
# Builds the game and what it loads (not the tests, tools or benchmarks) and starts it. Extra
# arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh nova-vanguard nv_data
exec build/nova-vanguard "$@"
