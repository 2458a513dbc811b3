#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target vellaria
exec ./build/app/vellaria "$@"
