# Environment for Debian 12's emscripten under node 20 (sourced, with the cache folder as $1):
# its JS optimiser needs Debian's acorn; node 20's built-in fetch breaks its tools; the system-library
# cache is read-only, so a writable one is rebuilt offline next to the dependency build.
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch
export EM_CACHE="$1/emcache"
export EM_FROZEN_CACHE=
mkdir -p "$EM_CACHE"
