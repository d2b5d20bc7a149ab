#!/usr/bin/env bash
# Builds the game as a web page into build/web/site with Debian's emscripten: the libraries first (once,
# tools/web/build_deps.sh), then the game against them. The bundles come from a desktop build's tree,
# given as $1 (its StreamingAssets folder). Also installs the browser test's npm packages (tests/web).
set -euo pipefail
cd "$(dirname "$0")/../.."
streaming=$(cd "${1:?usage: build_web.sh DESKTOP_STREAMING_ASSETS}" && pwd)
jobs=${VORTA_JOBS:-$(nproc 2>/dev/null || echo 2)}

prefix=$(tools/web/build_deps.sh | tail -n1)
. tools/web/web_env.sh "$(dirname "$prefix")"

if [ ! -f build/web/build.ninja ]; then
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node \
    -DVORTA_BUILD_TESTS=OFF -DVORTA_BUILD_BENCH=OFF \
    -DVORTA_WEB_DEPS="$prefix" -DVORTA_WEB_STREAMING_ASSETS="$streaming" > build/web-configure.log 2>&1 \
    || { cat build/web-configure.log; exit 1; }
else
  cmake -S . -B build/web -DVORTA_WEB_DEPS="$prefix" -DVORTA_WEB_STREAMING_ASSETS="$streaming" > /dev/null
fi
cmake --build build/web -j "$jobs" --target vortamatch

# The browser test's driver (puppeteer-core, pinned in tests/web/package-lock.json).
if [ ! -d tests/web/node_modules/puppeteer-core ] || [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
echo "web: the page is in build/web/site"
