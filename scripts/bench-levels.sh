#!/usr/bin/env bash
# The benchmark of record: every level that has a walkthrough, in both play modes, drawn in a
# window at 1280 x 720 as fast as frames come (`vellaria --bench-level`), beside the reference cube
# program in the same run; with the default rasteriser threads and with LP_NUM_THREADS=2. Each
# figure is the median of RUNS runs; runs are interleaved (cubes, then every level, round after
# round) so that a busy spell of the machine spreads over all rows. The machine's load (uptime) is
# noted at the start of every round. Writes a Markdown table to OUT and prints it.
#
#   bash scripts/bench-levels.sh                 # RUNS=5, THREADS="default 2", OUT=bench-levels.md
#   RUNS=3 LEVELS="1 2" THREADS=default bash scripts/bench-levels.sh
#   DRAW_EVERY=25 bash scripts/bench-levels.sh   # one game frame in 25 drawn: a shorter run
#
# DRAW_EVERY=K (default 1) passes --draw-every K: every frame of the walkthrough still runs, one
# in K is drawn, and each drawn frame's time (swap to swap) includes the K - 1 undrawn ones
# (a headless frame costs well under a millisecond). CUBE_FRAMES sets the cube program's frames.
#
# Needs a build (build/app/vellaria, build/bench/reference_cubes) and an X display; without
# DISPLAY it starts its own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-5}
threads=${THREADS:-"default 2"}
out=${OUT:-bench-levels.md}
size=${SIZE:-1280x720}
draw=${DRAW_EVERY:-1}
cube_frames=${CUBE_FRAMES:-1200}
game=build/app/vellaria
cubes=build/bench/reference_cubes
for exe in "$game" "$cubes"; do
  [ -x "$exe" ] || { echo "bench-levels: $exe is missing: build first" >&2; exit 1; }
done
if [ -z "${LEVELS:-}" ]; then
  LEVELS=$(ls assets/walkthroughs/level*.scn | sed 's/.*level\([0-9]*\)\.scn/\1/' | sort -n | tr '\n' ' ')
fi
xvfb_pid=
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 140); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=:$n
    break
  done
  sleep 1
fi
work=$(mktemp -d)
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT

# One run: appends "key threads p50 p95 p99 worst fps rssMB firstFrameMs" to $work/results.
run() {
  local key=$1 t=$2
  shift 2
  local envs=()
  [ "$t" = default ] || envs=(LP_NUM_THREADS="$t")
  local line rss first
  env -u LP_NUM_THREADS "${envs[@]}" /usr/bin/time -f "rss %M" -o "$work/time" "$@" >"$work/out" 2>"$work/err" || true
  line=$(grep -E '^(cubes|bench-level [0-9]+ [a-z]+): frames' "$work/out" || true)
  first=$(sed -nE 's/.*: first frame ([0-9-]+) ms after.*/\1/p' "$work/out")
  rss=$(awk '/^rss/ {printf "%.0f", $2 / 1024}' "$work/time")
  if [ -z "$line" ]; then
    echo "bench-levels: $key ($t threads) gave no summary:" >&2
    tail -5 "$work/err" >&2
    return
  fi
  echo "$line" | sed -E 's/.*p50 ([0-9.]+) ms, p95 ([0-9.]+) ms, p99 ([0-9.]+) ms, worst ([0-9.]+) ms, fps ([0-9.]+).*/\1 \2 \3 \4 \5/' |
    awk -v k="$key" -v t="$t" -v r="$rss" -v f="${first:--1}" '{print k, t, $0, r, f}' >>"$work/results"
  echo "  $key, $t threads: $line, peak RSS $rss MB" >&2
}

report() {
  local done=$1
{
  echo "Frame times from swap to swap, $size, medians of $done runs; $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(date -u +%Y-%m-%d)."
  [ "$draw" = 1 ] || echo "The levels drew one game frame in $draw (--draw-every $draw); the cube program $cube_frames frames."
  echo "Load (uptime) at the start of each round:"
  echo
  sed 's/^/    /' "$work/loads"
  echo
  echo "| run | threads | p50 ms | p95 ms | p99 ms | worst ms | fps | p50 fps | p99 fps | p50 / cubes' p50 | peak RSS MB | first frame ms |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
  python3 - "$work/results" <<'PY'
import sys, statistics
rows = {}
order = []
for line in open(sys.argv[1]):
    k, t, *vals = line.split()
    if (k, t) not in rows:
        rows[(k, t)] = []
        order.append((k, t))
    rows[(k, t)].append([float(v) for v in vals])
def med(k, t, i):
    return statistics.median(r[i] for r in rows[(k, t)])
for k, t in order:
    p50, p95, p99, worst, fps, rss, first = (med(k, t, i) for i in range(7))
    ratio = p50 / med("cubes", t, 0) if ("cubes", t) in rows else float("nan")
    print(f"| {k} | {t} | {p50:.2f} | {p95:.2f} | {p99:.2f} | {worst:.1f} | {fps:.1f} | {1000/p50:.0f} | {1000/p99:.0f} | {ratio:.2f} | {rss:.0f} | {first:.0f} |")
PY
  echo
  echo "Headless autoplay (\`vellaria --headless --autoplay\`), medians of $done runs:"
  echo
  echo "| run | play s | wall s | x real time |"
  echo "|---|---|---|---|"
  python3 - "$work/headless" <<'PY'
import sys, statistics
rows = {}
for line in open(sys.argv[1]):
    k, played, wall, speed = line.split()
    rows.setdefault(k, []).append((float(played), float(wall), float(speed)))
for k, r in rows.items():
    print(f"| {k} | {statistics.median(x[0] for x in r):.1f} | {statistics.median(x[1] for x in r):.3f} | {statistics.median(x[2] for x in r):.0f} |")
PY
} >"$out"
}

: >"$work/results"
: >"$work/loads"
: >"$work/headless"
for round in $(seq 1 "$runs"); do
  for t in $threads; do
    load=$(uptime | sed 's/.*load average: //')
    echo "round $round, $t threads, load $load" >&2
    echo "round $round ($t threads): $load" >>"$work/loads"
    run cubes "$t" "$cubes" --frames "$cube_frames" --size "$size"
    for level in $LEVELS; do
      for mode in arcade simulation; do
        run "level$level-$mode" "$t" "$game" --bench-level "$level" --mode "$mode" --size "$size" --draw-every "$draw"
      done
    done
  done
  # Headless autoplay, how many times faster than real time it plays.
  for level in $LEVELS; do
    for mode in arcade simulation; do
      "$game" --headless --autoplay --level "$level" --mode "$mode" |
        sed -nE "s/^autoplay: ([0-9.]+) s of play in ([0-9.]+) s, ([0-9.]+) x real time/level$level-$mode \1 \2 \3/p" \
          >>"$work/headless"
    done
  done
  report "$round" # the table so far, should the run be cut short
done

cat "$out"
