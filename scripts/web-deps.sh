#!/usr/bin/env bash
# What the web build needs besides the native one (sourced by scripts/web): Debian's emscripten and the
# header-only libraries, and SDL2, Bullet and SQLite compiled to WebAssembly from Debian's source packages
# of the versions the native game links. Those three are built once into the user's cache folder, keyed by
# the compiler's and the library's version, so a second build (or a CI run with a kept cache) reuses them.
# As root, missing packages and the source-archive entry are installed; other users get the exact commands.
set -euo pipefail

TUMBLERUN_WEB_PACKAGES=(
  emscripten dpkg-dev cmake ninja-build python3 make gcc tcl
  libglm-dev nlohmann-json3-dev libstb-dev libcli11-dev
  fonts-dejavu-core
)

# Upstream versions of Debian 12's packages; the cache folder of each library carries its version.
TUMBLERUN_WEB_SDL2_VERSION=2.26.5
TUMBLERUN_WEB_BULLET_VERSION=3.24
TUMBLERUN_WEB_SQLITE_VERSION=3.40.1
# Raise when the way a library is compiled changes, so caches built the old way are not used.
TUMBLERUN_WEB_RECIPE=1

# Debian's emscripten loads its JavaScript tools (acorn, terser) from Debian's node module folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

tumblerun_web_missing_packages() {
  local missing=()
  for p in "${TUMBLERUN_WEB_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

# True when apt knows the source packages of the libraries built below.
tumblerun_web_have_sources() {
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2$'
}

# A deb-src twin of every binary entry of the system's deb822 sources (the same archive, suites and keys).
tumblerun_web_add_source_entries() {
  local out=/etc/apt/sources.list.d/tumblerun-deb-src.sources
  : >"$out"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ "$f" = "$out" ] && continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb/ && !/deb-src/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$out"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >>"$out"
  fi
}

tumblerun_web_install_deps() {
  local missing
  missing=$(tumblerun_web_missing_packages)
  local need_sources=0
  tumblerun_web_have_sources || need_sources=1
  [ -z "$missing" ] && [ "$need_sources" = 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    [ "$need_sources" = 1 ] && tumblerun_web_add_source_entries
    apt-get update -qq
    if [ -n "$missing" ]; then
      echo "Installing: $missing"
      # shellcheck disable=SC2086
      apt-get install -y -qq --no-install-recommends $missing
    fi
  else
    echo "The web build needs more of Debian 12. As root:"
    [ -n "$missing" ] && echo "  sudo apt-get install $missing"
    if [ "$need_sources" = 1 ]; then
      echo "  and a 'deb-src' entry for bookworm main (a copy of your 'deb' entry with Types: deb-src), then"
      echo "  sudo apt-get update"
    fi
    exit 1
  fi
}

tumblerun_web_cache_root() {
  local emcc_version
  emcc_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\).*/\1/p')
  echo "${TUMBLERUN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tumblerun/web}/emscripten-${emcc_version}-r${TUMBLERUN_WEB_RECIPE}"
}

# tumblerun_web_fetch SOURCE_PACKAGE UPSTREAM_VERSION DEST: unpacks Debian's source of that version into DEST.
tumblerun_web_fetch() {
  local package=$1 version=$2 dest=$3
  local work
  work=$(mktemp -d "$(dirname "$dest")/fetch.XXXXXX")
  (cd "$work" && apt-get source -qq "$package" >/dev/null 2>&1) || {
    rm -rf "$work"
    echo "tumblerun: 'apt-get source $package' failed (is there a deb-src entry for bookworm main?)" >&2
    return 1
  }
  local tree
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "*-${version}*" | head -1)
  if [ -z "$tree" ]; then
    echo "tumblerun: Debian's $package is not version $version: $(ls "$work")" >&2
    rm -rf "$work"
    return 1
  fi
  rm -rf "$dest"
  mv "$tree" "$dest"
  rm -rf "$work"
}

# tumblerun_web_build_library NAME VERSION SOURCE_PACKAGE RECIPE_FUNCTION: builds into the cache unless done.
tumblerun_web_build_library() {
  local name=$1 version=$2 package=$3 recipe=$4
  local root prefix
  root=$(tumblerun_web_cache_root)
  prefix="$root/$name-$version"
  [ -f "$prefix/.complete" ] && return 0
  echo "Building $name $version for the web (once; kept in $prefix)"
  mkdir -p "$root"
  local src="$root/$name-$version.src" build="$root/$name-$version.build"
  rm -rf "$prefix" "$build"
  tumblerun_web_fetch "$package" "$version" "$src"
  mkdir -p "$build"
  "$recipe" "$src" "$build" "$prefix"
  rm -rf "$src" "$build"
  touch "$prefix/.complete"
}

tumblerun_web_jobs() { echo "${TUMBLERUN_JOBS:-$(nproc)}"; }

tumblerun_web_recipe_sdl2() {
  local src=$1 build=$2 prefix=$3
  # Only what the game uses of SDL: video (the canvas and its GL context), events, touch and audio.
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF >/dev/null
  cmake --build "$build" -j "$(tumblerun_web_jobs)" >/dev/null
  cmake --install "$build" >/dev/null
}

tumblerun_web_recipe_bullet() {
  local src=$1 build=$2 prefix=$3
  # The three libraries the game links, single precision as Debian's, nothing else (no demos, extras or tests).
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_CLSOCOMP=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF >/dev/null
  cmake --build "$build" -j "$(tumblerun_web_jobs)" --target BulletDynamics BulletCollision LinearMath >/dev/null
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  find "$build" -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' -o -name 'libLinearMath.a' |
    xargs -I{} cp {} "$prefix/lib/"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

# SQLite's one-file source is generated from its tree by native tools (its parser generator, Tcl scripts).
tumblerun_web_sqlite_amalgamation() {
  local src=$1 build=$2
  (cd "$build" && "$src/configure" --disable-tcl >/dev/null && make -j "$(tumblerun_web_jobs)" sqlite3.c >/dev/null)
}

tumblerun_web_recipe_sqlite() {
  local src=$1 build=$2 prefix=$3
  tumblerun_web_sqlite_amalgamation "$src" "$build"
  mkdir -p "$prefix/lib" "$prefix/include"
  # One thread, no extensions to load; the rest as the native library.
  emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
}

# Builds whatever of the three is not in the cache yet and prints the cache folder holding them.
tumblerun_web_third_party() {
  tumblerun_web_build_library sdl2 "$TUMBLERUN_WEB_SDL2_VERSION" libsdl2 tumblerun_web_recipe_sdl2 >&2
  tumblerun_web_build_library bullet "$TUMBLERUN_WEB_BULLET_VERSION" bullet tumblerun_web_recipe_bullet >&2
  tumblerun_web_build_library sqlite "$TUMBLERUN_WEB_SQLITE_VERSION" sqlite3 tumblerun_web_recipe_sqlite >&2
  tumblerun_web_cache_root
}
