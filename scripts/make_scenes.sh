#!/usr/bin/env bash
# Writes every generated file: the scene files under assets/scenes/, the walkthroughs and the
# generated scenario files. Each is written by the script beside the behaviours it wires
# (<module>/tools/make_*.py; the models by engine/render/tools/make_models.py) and says so in its
# first lines; edit the script and run this, never the file.
#
#   bash scripts/make_scenes.sh          write them into the working tree
#   bash scripts/make_scenes.sh --check  write them into a temporary folder and compare them with
#                                        the files in the working tree; fails naming every file
#                                        that differs from its script's output, is missing, or
#                                        is stamped but written by no script. Touches nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
export PYTHONDONTWRITEBYTECODE=1 # no __pycache__ in the source tree
shopt -s nullglob
generators=({state,host,level,fieldwork,objectives,frontend,social}/tools/make_*.py)
models=engine/render/tools/make_models.py

# run OUT: every generator writes below OUT.
run() {
  local out=$1
  if [ "$out" = . ]; then
    python3 tools/scenes/run.py "${generators[@]}"
  else
    python3 tools/scenes/run.py --out "$out" "${generators[@]}"
  fi
  # The models' script writes beside its own place in the tree: run a copy of its folder placed
  # in OUT.
  if [ "$out" = . ]; then
    python3 "$models" >/dev/null
  else
    mkdir -p "$out/$(dirname "$models")"
    cp "$(dirname "$models")"/*.py "$out/$(dirname "$models")/"
    (cd "$out" && python3 "$models" >/dev/null) || { echo "scenes: $models failed" >&2; return 1; }
    rm -r "${out:?}/engine"
  fi
}

if [ "${1:-}" != "--check" ]; then
  run .
  echo "scenes: ${#generators[@]} generators and the models written"
  exit 0
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
run "$tmp"
bad=0
while IFS= read -r f; do
  script=$(grep -m1 -o 'written by [^:]*' "$tmp/$f" | sed 's/written by //' || true)
  if [ ! -e "$f" ]; then
    echo "scenes: $f is missing: run bash scripts/make_scenes.sh (${script:-its script} writes it)" >&2
    bad=1
  elif ! cmp -s "$tmp/$f" "$f"; then
    echo "scenes: $f differs from what ${script:-its script} writes:" >&2
    diff -u --label "$f (in the tree)" --label "$f (from ${script:-its script})" "$f" "$tmp/$f" | head -12 | sed 's/^/    /' >&2 || true
    bad=1
  fi
done < <(cd "$tmp" && find . -type f | sed 's|^\./||' | sort)
# A stamped file that no script writes any more.
while IFS= read -r f; do
  if [ ! -e "$tmp/$f" ]; then
    echo "scenes: $f says it is generated, but no script writes it" >&2
    bad=1
  fi
done < <(grep -rlE '"//": "written by |^# written by ' assets tests/scenarios | sort)
if [ "$bad" != 0 ]; then
  echo "scenes: the generated files differ from their scripts: edit the script, then run bash scripts/make_scenes.sh" >&2
  exit 1
fi
echo "scenes: $(cd "$tmp" && find . -type f | wc -l) generated files match their scripts"
