#!/usr/bin/env bash
# Builds everything and runs every test. Under CI (CI=true) it also checks the Debian package,
# builds the game for the browser and runs its tests (headless ones under node, the page in
# Chromium), and builds and runs the tests once with AddressSanitizer and UndefinedBehaviorSanitizer,
# after a fuzz pass of the loaders (a fixed number of inputs each; VELLARIA_FUZZ_RUNS sets it, 0
# skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VELLARIA_JOBS:-$(nproc)} # VELLARIA_JOBS caps the parallel build and test jobs
ci=false
[ "${CI:-}" = "true" ] && ci=true
# The browser build (scripts/web.sh) and its tests run under CI, or when VELLARIA_WEB=1.
web=false
if $ci || [ "${VELLARIA_WEB:-}" = "1" ]; then
  web=true
  bash scripts/deps.sh web
else
  bash scripts/deps.sh
fi
# The generated scene files, walkthroughs and scenario files must be what their scripts write.
bash scripts/make_scenes.sh --check
if $ci; then
  # CI holds the code to the committed style and to a build without warnings.
  bash scripts/check_format.sh
fi
if $web; then
  # The browser build's libraries take minutes to build for WebAssembly (kept while build-web/
  # is): side by side with the desktop build.
  mkdir -p build-web/deps
  bash scripts/web_deps.sh build-web/deps "$jobs" >build-web/deps/build.log 2>&1 &
  web_deps=$!
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLARIA_BENCH=ON -DVELLARIA_WERROR=$ci >/dev/null
cmake --build build -j "$jobs"
# Rendering tests need a display: use a private Xvfb when none is set.
run_ctest() {
  local dir=$1
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  else
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  fi
}
run_ctest build
# Under CI (as root) the Debian package is also installed, run and removed.
if $ci; then bash scripts/check_package.sh; fi
if $web; then
  echo "== Browser build (WebAssembly) =="
  if ! wait "$web_deps"; then
    cat build-web/deps/build.log >&2
    exit 1
  fi
  bash scripts/web.sh --test
fi
if $ci || [ "${VELLARIA_SANITIZE:-}" = "1" ]; then
  if [ "${VELLARIA_FUZZ_RUNS:-20000}" != 0 ]; then
    echo "== fuzz pass of the loaders =="
    bash scripts/deps.sh fuzz
    bash scripts/fuzz.sh "${VELLARIA_FUZZ_RUNS:-20000}"
  fi
  echo "== AddressSanitizer + UndefinedBehaviorSanitizer build =="
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLARIA_SANITIZE=ON -DVELLARIA_BENCH=OFF -DVELLARIA_WERROR=$ci >/dev/null
  cmake --build build-asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run_ctest build-asan
fi
