#!/usr/bin/env bash
# Draws the game's icon at every hicolor size with the game's renderer (build/app/vellaria-icons)
# into dist/icons/, where they are kept. Run it after the tractor model changes.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target vellaria-icons
rm -rf dist/icons
./build/app/vellaria-icons dist/icons
