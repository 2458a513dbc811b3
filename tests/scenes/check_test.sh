#!/usr/bin/env bash
# The generated-files check (scripts/make_scenes.sh --check) on a copy of the tree: it passes on
# the tree as committed, fails naming each hand-edited, missing or stray file, and changes nothing.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tree=$tmp/tree
mkdir -p "$tree"
(cd "$src" && cp -r --parents scripts/make_scenes.sh tools assets tests/scenarios engine/render/tools \
  $(ls -d {state,host,level,fieldwork,objectives,frontend,social}/tools 2>/dev/null) "$tree")
find "$tree" -name __pycache__ -prune -exec rm -rf {} +

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
snapshot() { (cd "$tree" && find . -type f -exec md5sum {} + | sort -k2); }
check() { bash "$tree/scripts/make_scenes.sh" --check >"$tmp/out" 2>&1; }

check || { cat "$tmp/out" >&2; fail "the check fails on the tree as it is"; }

ui=assets/scenes/level1/ui.json
table=tests/scenarios/level/level_table_arcade.scn
walk=assets/walkthroughs/level2.scn
sed -i 's/"Uncouple"/"Unhitch"/' "$tree/$ui"
grep -q Unhitch "$tree/$ui" || fail "the edit of $ui did not take"
echo "expect scene Level1" >>"$tree/$table"
mv "$tree/$walk" "$tmp/walk.scn"
printf '{\n "//": "written by level/tools/make_gone.py: edit that and run it",\n "version": 1\n}\n' \
  >"$tree/assets/scenes/stray.json"
before=$(snapshot)

if check; then
  cat "$tmp/out" >&2
  fail "the check passes with hand-edited files"
fi
for expected in "$ui differs from what level/tools/make_ui.py writes" \
                "$table differs from what level/tools/make_table_scenarios.py writes" \
                "$walk is missing" \
                "assets/scenes/stray.json says it is generated, but no script writes it"; do
  grep -qF -- "$expected" "$tmp/out" || { cat "$tmp/out" >&2; fail "no line: $expected"; }
done
grep -qE '^ +- +"label": "Unhitch",' "$tmp/out" || { cat "$tmp/out" >&2; fail "no difference shown"; }
[ "$before" = "$(snapshot)" ] || fail "the check changed the tree"
[ ! -e "$tree/assets/scenes/__pycache__" ] && [ -z "$(find "$tree" -name __pycache__)" ] ||
  fail "the check left __pycache__ folders"

# Writing puts the tree back as its scripts have it; the stray file stays for its owner.
bash "$tree/scripts/make_scenes.sh" >/dev/null
rm "$tree/assets/scenes/stray.json"
check || { cat "$tmp/out" >&2; fail "the check fails after the files were written again"; }
echo "check_test: passed"
