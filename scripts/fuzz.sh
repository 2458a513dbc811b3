#!/usr/bin/env bash
# Builds the loaders' fuzz targets (clang, libFuzzer, ASan, UBSan) in build-fuzz/ and runs each for
# a fixed number of inputs, starting from the real files: the scenes and project files of the
# game and the tests, the scenario files and walkthroughs, a store and a settings file.
#   bash scripts/fuzz.sh [RUNS] [TARGET...]     RUNS per target (default 20000)
# Exits non-zero when a target finds a crash, a leak, undefined behaviour or a broken invariant; the
# input that did it is kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20000}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(json store settings scene scenario)
jobs=${VELLARIA_JOBS:-$(nproc)}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLARIA_FUZZ=ON \
  -DVELLARIA_DESKTOP=OFF -DVELLARIA_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seed() { # seed KIND FILE...: copied under numbered names (many files share a name)
  local kind=$1 n=0
  shift
  mkdir -p "$work/seeds/$kind"
  for f in "$@"; do
    cp "$f" "$work/seeds/$kind/$((n++))-$(basename "$f")"
  done
}
mapfile -t json < <(find assets tests -name '*.json' -size -256k | sort)
mapfile -t scripts < <(find assets tests -name '*.scn' | sort)
seed scene "${json[@]}"
seed json "${json[@]}" fuzz/seeds/store/* fuzz/seeds/settings/*
seed store fuzz/seeds/store/*
seed settings fuzz/seeds/settings/*
seed scenario "${scripts[@]}"
mkdir -p build-fuzz/findings
for t in "${targets[@]}"; do
  mkdir -p "$work/new/$t"
  echo "== fuzz_$t: $runs inputs =="
  len=65536
  [ "$t" = scenario ] && len=512 # scenario lines are short
  build-fuzz/fuzz/fuzz_"$t" -runs="$runs" -max_len=$len -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/findings/"$t"- "$work/new/$t" "$work/seeds/$t" 2>&1 |
    grep -E '^(Done|INFO: -max_len|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' ||
    true
  if [ "${PIPESTATUS[0]}" -ne 0 ]; then
    echo "fuzz_$t found a fault; the input is in build-fuzz/findings/" >&2
    exit 1
  fi
done
