#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need, when any is missing.
#   bash scripts/deps.sh        what building, playing and testing need
#   bash scripts/deps.sh fuzz   also clang and libFuzzer, for the fuzz pass of CI's sanitizer run
#   bash scripts/deps.sh web    also the browser build (scripts/web.sh) and its browser test
# (the sets can be combined: deps.sh web fuzz)
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config git
      libbullet-dev libsdl2-dev libimgui-dev nlohmann-json3-dev libstb-dev python3-glad
      libgtest-dev libgmock-dev libbenchmark-dev clang-format
      libgl-dev libegl-dev libgles-dev libgl1-mesa-dri mesa-utils xvfb xauth
      fonts-dejavu-core fonts-wqy-microhei xdg-utils
      desktop-file-utils appstream dpkg-dev file)
for extra in "$@"; do
  case $extra in
  web)
    # Emscripten and the node it runs on (node-acorn for its JS optimiser), chromium for the
    # browser test (dpkg-dev, above, unpacks the source packages built for WebAssembly).
    pkgs+=(emscripten nodejs node-acorn chromium python3)
    # npm fetches the browser driver (playwright-core); a node from elsewhere may bring its own.
    command -v npm >/dev/null || pkgs+=(npm)
    ;;
  fuzz) pkgs+=(clang libclang-rt-14-dev) ;;
  *)
    echo "deps: unknown set '$extra' (web, fuzz)" >&2
    exit 2
    ;;
  esac
done
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "deps: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "deps: missing packages and no sudo; as root run:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
