#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's own source packages (apt-get source), once,
# into a cache folder keyed by the source versions, the emscripten version and this script.
# Usage: tools/web/build_deps.sh [--print-prefix]   (prints the install prefix on its last line)
# VORTA_WEB_CACHE picks the cache root (default ~/.cache/vortamatch/web-deps).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# Debian 12 source package names of the libraries the game links.
SOURCES=(zlib freetype harfbuzz libzip libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)
jobs=${VORTA_JOBS:-$(nproc 2>/dev/null || echo 2)}

die() { echo "web-deps: $*" >&2; exit 1; }

# apt-get source needs a deb-src list; add one for the machine's own mirror (the same stanzas as the deb ones).
have_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}
ensure_deb_src() {
  have_deb_src && return 0
  local list=/etc/apt/sources.list.d/vortamatch-deb-src.sources
  if [ "$(id -u)" -ne 0 ]; then
    echo "web-deps: apt has no source lists (deb-src). Add them for your mirror, e.g.:" >&2
    echo >&2 "  sudo sh -c \"sed 's/^Types: deb\$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > $list && apt-get update\""
    exit 1
  fi
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$list"
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > /etc/apt/sources.list.d/vortamatch-deb-src.list
  else
    die "no apt source list found to copy the mirror from"
  fi
  echo "web-deps: added deb-src lists; apt-get update" >&2
  apt-get update -qq
}

# The newest version apt offers of a source package.
source_version() {
  local best="" v
  while read -r v; do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
  done < <(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p')
  [ -n "$best" ] || die "apt knows no source package '$1' (apt-get update?)"
  echo "$best"
}

ensure_deb_src
command -v emcc >/dev/null || die "emcc not found (Debian package emscripten)"
command -v dpkg-source >/dev/null || die "dpkg-source not found (Debian package dpkg-dev)"

key_text=$(for s in "${SOURCES[@]}"; do echo "$s=$(source_version "$s")"; done
  echo "emscripten=$(dpkg-query -W -f='${Version}' emscripten)"
  sha256sum "$0" | cut -d' ' -f1)
key=$(echo "$key_text" | sha256sum | cut -c1-16)
root=${VORTA_WEB_CACHE:-$HOME/.cache/vortamatch/web-deps}
cache=$root/$key
prefix=$cache/prefix

if [ -f "$cache/done" ]; then
  echo "$prefix"
  exit 0
fi

echo "web-deps: building the libraries for WebAssembly into $cache (once)" >&2
rm -rf "$cache"
mkdir -p "$cache/src" "$cache/logs" "$prefix"
echo "$key_text" > "$cache/versions"
. "$here/web_env.sh" "$cache"

(cd "$cache/src" && for s in "${SOURCES[@]}"; do
  apt-get source -qq --only-source "$s" > "$cache/logs/source-$s.log" 2>&1 || { cat "$cache/logs/source-$s.log"; exit 1; }
done) || die "apt-get source failed"

srcdir() { find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n1; }

CMAKE_COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)

# cmake_lib NAME SOURCE-DIR [cmake options...]: configure, build and install one CMake project.
cmake_lib() {
  local name=$1 src=$2; shift 2
  local build=$cache/build/$name log=$cache/logs/$name.log
  {
    emcmake cmake -S "$src" -B "$build" "${CMAKE_COMMON[@]}" "$@" &&
    cmake --build "$build" -j "$jobs" &&
    cmake --install "$build"
  } > "$log" 2>&1 || { tail -n 40 "$log" >&2; die "$name failed (log: $log)"; }
  echo "web-deps: $name built" >&2
}

build_zlib() {
  local src log=$cache/logs/zlib.log
  src=$(srcdir zlib)
  # zlib's CMake wants a file its Debian tarball lacks; its own configure script works.
  (cd "$src" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a && emmake make install) \
    > "$log" 2>&1 || { tail -n 40 "$log" >&2; die "zlib failed (log: $log)"; }
  echo "web-deps: zlib built" >&2
}
build_freetype() {
  cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_ZLIB=ON
}
build_harfbuzz() {
  cmake_lib harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
}
build_libzip() {
  cmake_lib libzip "$(srcdir libzip)" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
}
build_sdl2() {
  cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}
SDL_ADDON=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
build_image() {
  cmake_lib sdl2-image "$(srcdir libsdl2-image)" "${SDL_ADDON[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
}
build_mixer() {
  cmake_lib sdl2-mixer "$(srcdir libsdl2-mixer)" "${SDL_ADDON[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}
build_ttf() {
  cmake_lib sdl2-ttf "$(srcdir libsdl2-ttf)" "${SDL_ADDON[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=ON
}

# Independent chains run side by side (most of the time is serial configure checks).
run_bg() { "$@" & }
run_bg build_sdl2; sdl=$!
build_zlib
run_bg build_libzip; zip=$!
(build_freetype && build_harfbuzz) & fonts=$!
wait "$sdl" || die "SDL2 failed"
run_bg build_image; image=$!
run_bg build_mixer; mixer=$!
wait "$fonts" || die "freetype/harfbuzz failed"
build_ttf
wait "$image" || die "SDL2_image failed"
wait "$mixer" || die "SDL2_mixer failed"
wait "$zip" || die "libzip failed"
rm -rf "$cache/build" "$cache/src"
touch "$cache/done"
echo "web-deps: done" >&2
echo "$prefix"
