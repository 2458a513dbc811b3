#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly + WebGL 2) in build-web/: vellaria.html, .js,
# .wasm and .data (the scenes, walkthroughs and fonts). Installs what it needs on Debian 12 and
# builds the libraries for WebAssembly once (kept in build-web/deps while the build tree is).
#   bash scripts/web.sh          build
#   bash scripts/web.sh --test   build, then run the headless tests under node and the browser test
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh web
jobs=${VELLARIA_JOBS:-$(nproc)}
out=${VELLARIA_WEB_BUILD:-build-web}
export VELLARIA_WEB_BUILD=$out
# Debian's emscripten finds node's acorn module through NODE_PATH.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
bash scripts/web_deps.sh "$out/deps" "$jobs"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLARIA_WERROR=$werror >/dev/null
cmake --build "$out" -j "$jobs"
if [ "${1:-}" = "--test" ]; then
  # Under node there is no GL context and no child process: those tests are left out by label.
  ctest --test-dir "$out" --output-on-failure -j "$jobs" -LE 'gl|process|files'
  bash scripts/browser_test.sh
fi
cat <<MSG
web: built $out/vellaria.html
web: serve it with   python3 -m http.server -d $out 8000
web: and open        http://localhost:8000/vellaria.html
MSG
