#!/usr/bin/env bash
# CI only (CI=true, as root): builds the Debian package, installs it with apt, runs the installed
# game from another folder with a home of its own, removes it and checks that none of its files
# are left. A developer's run of the tests never changes the system's packages.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${CI:-}" != "true" ] || [ "$(id -u)" -ne 0 ]; then
  echo "package: installing the package is left to CI (CI=true, as root)"
  exit 0
fi
fail() { echo "package: $*" >&2; exit 1; }
bash scripts/package.sh >/dev/null
debs=(build/vellaria_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package in build/, found: ${debs[*]}"
deb=$(realpath "${debs[0]}")
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2' || fail "the package's dependencies lack SDL: $(dpkg-deb -f "$deb" Depends)"

work=$(mktemp -d /tmp/vellaria-package-XXXXXX)
installed() { dpkg-query -W -f='${Status}' vellaria 2>/dev/null | grep -q 'install ok installed'; }
# Whatever fails, the package does not stay behind.
cleanup() {
  if installed; then DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq vellaria >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt could not install $deb"; }
dpkg -L vellaria | sort >"$work/files"
# The app id, from the desktop entry the package installs.
app=$(sed -n 's|^/usr/share/applications/\(.*\)\.desktop$|\1|p' "$work/files")
[ -n "$app" ] || fail "the package installs no desktop entry"
for f in /usr/bin/vellaria /usr/share/vellaria/project.json /usr/share/applications/$app.desktop \
         /usr/share/metainfo/$app.metainfo.xml /usr/share/icons/hicolor/512x512/apps/$app.png \
         /usr/share/man/man6/vellaria.6.gz; do
  grep -qx "$f" "$work/files" || fail "$f is not in the package"
done
# The fonts are links into the font packages, which must resolve.
for f in /usr/share/vellaria/fonts/*; do [ -s "$f" ] || fail "$f does not lead to a font"; done
desktop-file-validate /usr/share/applications/$app.desktop
appstreamcli validate --no-net /usr/share/metainfo/$app.metainfo.xml >/dev/null

mkdir -p "$work/elsewhere" "$work/home"
(
  cd "$work/elsewhere"
  export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config XDG_STATE_HOME=$work/home/state
  [ "$(command -v vellaria)" = /usr/bin/vellaria ] || fail "vellaria is not on the PATH"
  [ "$(vellaria --version)" = "vellaria $version" ] || fail "--version printed '$(vellaria --version)'"
  vellaria --help | grep -q 'usage:' || fail "--help printed no usage"
  vellaria check >"$work/check.log" 2>&1 || { cat "$work/check.log"; fail "check of the installed scenes failed"; }
  grep -qx 'data folder /usr/share/vellaria' "$work/check.log" || { cat "$work/check.log"; fail "check did not read /usr/share/vellaria"; }
  vellaria --headless --autoplay --level 1 >"$work/autoplay.log" 2>&1 || { tail -20 "$work/autoplay.log"; fail "level 1 by the installed walkthrough failed"; }
  # The game starts in a window (on a private X server) and runs until it is told to end.
  rc=0
  xvfb-run -a -s "-screen 0 1280x720x24" timeout 6 vellaria >"$work/window.log" 2>&1 || rc=$?
  [ $rc -eq 0 ] || [ $rc -eq 124 ] || { cat "$work/window.log"; fail "the game in a window ended with $rc"; }
  grep -q "data /usr/share/vellaria" "$XDG_STATE_HOME/vellaria/vellaria.log" \
    || { cat "$work/window.log"; fail "the windowed run's log does not show the installed data"; }
)

DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq vellaria >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt could not remove vellaria"; }
installed && fail "vellaria is still installed"
left=()
while read -r f; do
  [ -d "$f" ] && continue
  if [ -e "$f" ] || [ -L "$f" ]; then left+=("$f"); fi
done <"$work/files"
[ -e /usr/share/vellaria ] && left+=(/usr/share/vellaria)
[ ${#left[@]} -eq 0 ] || fail "left after removal: ${left[*]}"
echo "package: $(basename "$deb") installed, ran from $work/elsewhere and removed without a trace"
