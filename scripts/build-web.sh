#!/usr/bin/env bash
# Builds the browser version of the game into build/web/ (index.html, game.js, game.wasm,
# game.data and the app's manifest and service worker).
#
# Everything comes from Debian: the emscripten package, and the sources of Bullet, SQLite, SDL2
# and Dear ImGui as Debian source packages (a deb-src entry for the same suite is added beside
# the binary one). Each dependency is built once into $WEB_DEPS (default build/web-deps) and
# kept; emscripten's own ports are never used.
#
#   scripts/build-web.sh            dependencies (when missing) and the game, twice: game.js
#                                   without threads and game-mt.js with them (for pages that are
#                                   cross-origin isolated; the page picks one)
#   scripts/build-web.sh --deps     only the dependencies
#   WEB_THREADS=0 scripts/build-web.sh   only the build without threads
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
deps="${WEB_DEPS:-$root/build/web-deps}"
jobs="${WEB_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}"
# Debian's emscripten runs its optimizer with Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs


sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

install_tools() {
  local want=(emscripten dpkg-dev tcl libglm-dev libcli11-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core
    ninja-build cmake pkg-config python3)
  local missing=()
  for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# A deb-src entry for the suites the binary entry names, in a file of its own.
add_deb_src() {
  local src=/etc/apt/sources.list.d/debian-src.sources
  [ -f "$src" ] && return 0
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src" >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee "${src%.sources}.list" >/dev/null
  fi
  $sudo apt-get update -qq
}

fetch_sources() {
  mkdir -p "$deps/src"
  if [ ! -f "$deps/src/.fetched" ]; then
    add_deb_src
    (cd "$deps/src" && apt-get source -qq bullet sqlite3 libsdl2 imgui >/dev/null 2>&1 ||
      (cd "$deps/src" && apt-get source bullet sqlite3 libsdl2 imgui))
    touch "$deps/src/.fetched"
  fi
}

srcdir() { find "$deps/src" -maxdepth 1 -type d -name "$1-*" | sort | tail -1; }

build_bullet() {
  [ -f "$prefix/.bullet" ] && return 0
  echo "web: building Bullet"
  local s
  s="$(srcdir bullet)"
  emcmake cmake -S "$s" -B "$bdir/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_PYBULLET=OFF -DUSE_DOUBLE_PRECISION=OFF -DINSTALL_LIBS=ON \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" >/dev/null
  cmake --build "$bdir/bullet" -j "$jobs" >/dev/null
  cmake --install "$bdir/bullet" >/dev/null
  touch "$prefix/.bullet"
}

build_sdl() {
  [ -f "$prefix/.sdl2" ] && return 0
  echo "web: building SDL2"
  local s
  s="$(srcdir libsdl2)"
  emcmake cmake -S "$s" -B "$bdir/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_C_FLAGS="$cflags" >/dev/null
  cmake --build "$bdir/sdl2" -j "$jobs" >/dev/null
  cmake --install "$bdir/sdl2" >/dev/null
  touch "$prefix/.sdl2"
}

build_sqlite() {
  [ -f "$prefix/.sqlite3" ] && return 0
  echo "web: building SQLite"
  local s a="$deps/build/sqlite3" b="$bdir/sqlite3"
  s="$(srcdir sqlite3)"
  mkdir -p "$a" "$b" "$prefix/lib/pkgconfig" "$prefix/include"
  # The amalgamation (one sqlite3.c) is generated from the source tree with the host's tclsh.
  (cd "$a" && [ -f sqlite3.c ] || { "$s/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null; })
  # Only the main thread uses the store: SQLite without its own locking.
  emcc -O2 $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -c "$a/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$a/sqlite3.h" "$a/sqlite3ext.h" "$prefix/include/"
  printf 'prefix=%s\nName: sqlite3\nDescription: SQLite\nVersion: 3\nLibs: -L${prefix}/lib -lsqlite3\nCflags: -I${prefix}/include\n' \
    "$prefix" >"$prefix/lib/pkgconfig/sqlite3.pc"
  touch "$prefix/.sqlite3"
}

build_imgui() {
  [ -f "$prefix/.imgui" ] && return 0
  echo "web: building Dear ImGui and stb"
  local s b="$bdir/imgui"
  s="$(srcdir imgui)"
  mkdir -p "$b" "$prefix/include/imgui" "$prefix/lib/pkgconfig"
  local objs=()
  for f in imgui imgui_draw imgui_tables imgui_widgets; do
    em++ -O2 $cflags -std=c++17 -c "$s/$f.cpp" -o "$b/$f.o"
    objs+=("$b/$f.o")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  cp "$s"/imgui.h "$s"/imconfig.h "$s"/imgui_internal.h "$s"/imstb_*.h "$prefix/include/imgui/"
  # stb (Debian's headers): the image reader and writer, compiled once.
  printf '#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image.h>\n#include <stb_image_write.h>\n' \
    >"$b/stb.c"
  emcc -O2 $cflags -I/usr/include/stb -c "$b/stb.c" -o "$b/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$b/stb.o"
  mkdir -p "$prefix/include/stb"
  cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h "$prefix/include/stb/"
  printf 'prefix=%s\nName: stb\nDescription: stb\nVersion: 1\nLibs: -L${prefix}/lib -lstb\nCflags: -I${prefix}/include/stb\n' \
    "$prefix" >"$prefix/lib/pkgconfig/stb.pc"
  printf 'prefix=%s\nName: imgui\nDescription: Dear ImGui\nVersion: 1.86\nRequires: stb\nLibs: -L${prefix}/lib -limgui\nCflags: -I${prefix}/include/imgui\n' \
    "$prefix" >"$prefix/lib/pkgconfig/imgui.pc"
  touch "$prefix/.imgui"
}

# Header-only libraries from Debian's -dev packages, seen by the cross build through its own
# include folder (not /usr/include, whose C library headers are the host's).
header_libraries() {
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$prefix/lib/cmake/CLI11" "$prefix/lib/cmake/nlohmann_json"
  for d in glm CLI nlohmann; do
    [ -e "$prefix/include/$d" ] || ln -s "/usr/include/$d" "$prefix/include/$d"
  done
  cat >"$prefix/lib/cmake/CLI11/CLI11Config.cmake" <<EOF
if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
endif()
EOF
  cat >"$prefix/lib/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" <<EOF
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
endif()
EOF
  # WebGL 2 is OpenGL ES 3.0: emscripten's own headers and library.
  printf 'Name: glesv2\nDescription: WebGL 2\nVersion: 3.0\nLibs:\nCflags:\n' >"$prefix/lib/pkgconfig/glesv2.pc"
}

install_tools
fetch_sources
variants=("" -mt)
[ "${WEB_THREADS:-1}" = 0 ] && variants=("")
for v in "${variants[@]}"; do
  prefix="$deps/prefix$v"
  bdir="$deps/build$v"
  cflags=""
  [ -n "$v" ] && cflags="-pthread"
  mkdir -p "$prefix"
  build_bullet
  build_sdl
  build_sqlite
  build_imgui
  header_libraries
done
[ "${1:-}" = "--deps" ] && exit 0

for v in "${variants[@]}"; do
  threads=OFF
  [ -n "$v" ] && threads=ON
  cmake --preset "web$v" -DWEB_DEPS_PREFIX="$deps/prefix$v" -DGAME_WEB_THREADS=$threads >/dev/null
  cmake --build "build/web-build$v" -j "$jobs" --target game
done
echo "web: built build/web/ (serve it with ./run --web)"
