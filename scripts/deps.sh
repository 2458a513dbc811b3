#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need, when any is missing.
#   bash scripts/deps.sh        the desktop build and its tests
#   bash scripts/deps.sh web    the browser build (scripts/web.sh) and its browser test as well
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config git
      libbullet-dev libsdl2-dev libimgui-dev nlohmann-json3-dev libstb-dev python3-glad
      libgtest-dev libgmock-dev libbenchmark-dev clang-format
      libgl-dev libegl-dev libgles-dev libgl1-mesa-dri mesa-utils xvfb xauth
      fonts-dejavu-core fonts-wqy-microhei xdg-utils
      desktop-file-utils appstream dpkg-dev file)
if [ "${1:-}" = "web" ]; then
  # Emscripten and the node it runs on (node-acorn for its JS optimiser), chromium for the
  # browser test (dpkg-dev, above, unpacks the source packages built for WebAssembly).
  pkgs+=(emscripten nodejs node-acorn chromium python3)
  # npm fetches the browser driver (playwright-core); a node from elsewhere may bring its own npm.
  command -v npm >/dev/null || pkgs+=(npm)
fi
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
