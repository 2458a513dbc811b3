#!/usr/bin/env bash
# install_test.sh BUILD_DIR VERSION APP_ID: installs the build into a temporary prefix and runs the
# installed program from another working folder, with a home of its own. The program must find
# the installed data (not the source tree's) and every piece of the desktop integration must be in
# place.
set -euo pipefail
build=$1 version=$2 app=$3
work=$(mktemp -d /tmp/vellaria-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install failed"; }

for f in bin/vellaria share/vellaria/project.json share/vellaria/walkthroughs/level1.scn \
         share/vellaria/fonts/DejaVuSans.ttf share/vellaria/fonts/wqy-microhei.ttc \
         share/applications/$app.desktop share/metainfo/$app.metainfo.xml share/man/man6/vellaria.6.gz; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
# Icons of each hicolor size, each a PNG of that size (width and height from its header).
for n in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${n}x${n}/apps/$app.png
  [ -s "$icon" ] || fail "no ${n}x${n} icon"
  size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print ($1*16777216+$2*65536+$3*256+$4) "x" ($5*16777216+$6*65536+$7*256+$8)}')
  [ "$size" = "${n}x${n}" ] || fail "${n}x${n} icon is $size"
done
zcat "$prefix/share/man/man6/vellaria.6.gz" | grep -q '^\.TH VELLARIA 6 .*"vellaria '"$version"'"' \
  || fail "the man page does not name version $version"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app.metainfo.xml" \
  || fail "the metainfo's releases do not name version $version"

mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config XDG_STATE_HOME=$work/home/state
out=$("$prefix/bin/vellaria" --version)
[ "$out" = "vellaria $version" ] || fail "--version printed '$out'"
"$prefix/bin/vellaria" check >"$work/check.log" 2>&1 || { cat "$work/check.log"; fail "check of the installed scenes failed"; }
grep -qx "data folder $prefix/share/vellaria" "$work/check.log" || { cat "$work/check.log"; fail "check did not read the installed data"; }
grep -q "^3 scenes, 0 with errors" "$work/check.log" || { cat "$work/check.log"; fail "check did not load the scenes"; }
"$prefix/bin/vellaria" --headless --autoplay --level 1 >"$work/autoplay.log" 2>&1 \
  || { tail -20 "$work/autoplay.log"; fail "level 1 by the installed walkthrough failed"; }
# The installed data is what is read: a scene broken there is reported there.
echo '{' >"$prefix/share/vellaria/scenes/Main.json"
if "$prefix/bin/vellaria" check >"$work/broken.log" 2>&1; then fail "check passed a broken installed scene"; fi
grep -q "$prefix/share/vellaria/scenes/Main.json" "$work/broken.log" || { cat "$work/broken.log"; fail "the broken scene is not named"; }
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the program wrote into its working folder: $(ls -A "$work/elsewhere")"
echo "install test: $prefix holds the game, which runs from another folder"
