#!/usr/bin/env bash
# Builds the Debian package build/vellaria_VERSION_ARCH.deb (CPack; dependencies by dpkg-shlibdeps).
# It only makes the file: install it with `sudo apt install ./build/vellaria_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${VELLARIA_JOBS:-$(nproc)}" --target vellaria vellaria_man
(cd build && cpack -G DEB)
ls build/vellaria_*.deb
