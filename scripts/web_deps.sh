#!/usr/bin/env bash
# Builds the libraries of the browser build for WebAssembly into a cache folder:
#   bash scripts/web_deps.sh CACHE [JOBS]
# SDL2, Bullet and Dear ImGui come from Debian's source packages (the same versions the desktop
# links), GoogleTest from libgtest-dev's sources in /usr/src/googletest. The source packages are
# fetched with a private APT configuration under CACHE/apt that adds deb-src entries for the
# sources the system already uses; the system's own APT files are never touched. Each library is
# built once: CACHE/prefix/.NAME.done marks it, so a kept build tree reuses it.
set -euo pipefail
cache=$(realpath -m "${1:?usage: web_deps.sh CACHE [JOBS]}")
jobs=${2:-$(nproc)}
prefix=$cache/prefix
src=$cache/src
mkdir -p "$prefix" "$src"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

done_mark() { [ -f "$prefix/.$1.done" ]; }

fetch_sources() {
  local apt=$cache/apt
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/archives/partial"
  : >"$apt/sources.list"
  # One-line sources: each deb line gains its deb-src twin. deb822 files: deb-src added to Types.
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb \1\ndeb-src \1/p' /etc/apt/sources.list >"$apt/sources.list"
  fi
  local f
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(.*\)/deb \1\ndeb-src \1/p' "$f" >"$apt/sources.list.d/${f##*/}"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb deb-src/' "$f" >"$apt/sources.list.d/${f##*/}"
  done
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt" -o "Dir::Cache::Archives=$apt/archives")
  # apt's download sandbox user cannot write into a root-owned private folder.
  [ "$(id -u)" -eq 0 ] && opts+=(-o APT::Sandbox::User=root)
  echo "web deps: fetching the source packages of SDL2, Bullet and Dear ImGui"
  apt-get "${opts[@]}" update -qq
  (cd "$src" && apt-get "${opts[@]}" source -qq libsdl2 bullet imgui >"$cache/apt-source.log" 2>&1) || {
    cat "$cache/apt-source.log" >&2
    exit 1
  }
}

# The unpacked source folder of a package (libsdl2-2.26.5+dfsg and so on).
source_dir() {
  local d
  d=$(find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1)
  [ -n "$d" ] || { echo "web deps: no source of $1 in $src" >&2; exit 1; }
  echo "$d"
}

cmake_lib() { # name source-dir cmake-options...
  local name=$1 dir=$2
  shift 2
  echo "web deps: building $name"
  local b=$cache/build/$name
  rm -rf "$b"
  emcmake cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="-fexceptions" -DCMAKE_CXX_FLAGS="-fexceptions" "$@" >"$cache/$name.log" 2>&1 &&
    cmake --build "$b" -j "$jobs" >>"$cache/$name.log" 2>&1 &&
    cmake --install "$b" >>"$cache/$name.log" 2>&1 || {
    tail -n 40 "$cache/$name.log" >&2
    echo "web deps: $name failed, see $cache/$name.log" >&2
    exit 1
  }
  touch "$prefix/.$name.done"
}

if ! done_mark sdl2 || ! done_mark bullet || ! done_mark imgui; then
  if [ -z "$(find "$src" -maxdepth 1 -type d -name 'libsdl2-*')" ] ||
    [ -z "$(find "$src" -maxdepth 1 -type d -name 'bullet-*')" ] ||
    [ -z "$(find "$src" -maxdepth 1 -type d -name 'imgui-*')" ]; then
    fetch_sources
  fi
fi

# The four builds are independent: run them side by side, each with its share of the jobs.
share=$(((jobs + 1) / 2))
pids=()
if ! done_mark sdl2; then
  cmake_lib sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF &
  pids+=($!)
fi
if ! done_mark bullet; then
  cmake_lib bullet "$(source_dir bullet)" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=ON &
  pids+=($!)
fi
if ! done_mark gtest; then
  cmake_lib gtest /usr/src/googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON &
  pids+=($!)
fi
if ! done_mark imgui; then
  # Dear ImGui ships no build files of its own: its core and the OpenGL ES 3 backend are
  # compiled by the game's build (cmake/web.cmake); here its sources are only put in place.
  d=$(source_dir imgui)
  mkdir -p "$prefix/imgui"
  cp "$d"/*.h "$d"/*.cpp "$prefix/imgui/"
  cp "$d"/backends/imgui_impl_opengl3.* "$d"/backends/imgui_impl_opengl3_loader.h "$prefix/imgui/" 2>/dev/null ||
    cp "$d"/backends/imgui_impl_opengl3.* "$prefix/imgui/"
  touch "$prefix/.imgui.done"
fi
status=0
for p in "${pids[@]}"; do
  wait "$p" || status=1
done
exit $status
