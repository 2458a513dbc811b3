#!/usr/bin/env bash
# Builds everything and runs every test. Under CI (CI=true) it also builds and runs the tests once
# with AddressSanitizer and UndefinedBehaviorSanitizer, after a fuzz pass of the loaders (a fixed
# number of inputs each; VELLARIA_FUZZ_RUNS sets it, 0 skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# The generated scene files, walkthroughs and scenario files must be what their scripts write.
bash scripts/make_scenes.sh --check
jobs=${VELLARIA_JOBS:-$(nproc)} # VELLARIA_JOBS caps the parallel build and test jobs
ci=false
if [ "${CI:-}" = "true" ]; then
  ci=true
  # CI holds the code to the committed style and to a build without warnings.
  bash scripts/check_format.sh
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
