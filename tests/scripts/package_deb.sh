#!/usr/bin/env bash
# The Debian package: built with CPack from this build, unpacked into an empty folder, and the unpacked game
# run from there the way its menu entry starts it, headless, with none of the game's variables set and the
# working folder elsewhere: a few hundred frames of the story screen, then three autoplayed levels, with no
# error line. The installed desktop entry, metainfo, icons and manual page are checked, and lintian finds
# no error in the package.
set -euo pipefail
game=$1
src=$2
build=$(cd "$(dirname "$game")" && pwd)
# A sanitizer build's program needs its runtime's settings and makes no package a player would get.
if grep -q '^CMAKE_CXX_FLAGS:STRING=.*-fsanitize' "$build/CMakeCache.txt"; then
    echo "package_deb: skipped on a sanitizer build"; exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_deb: $1"; [ -f "$work/run.log" ] && { echo "--- last lines of the log:"; tail -n 40 "$work/run.log"; }; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$work/package/vortamatch_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/package"; fail "no vortamatch_${version}_amd64.deb"; }
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB"

# Runtime libraries only: what the program links and loads, never a development package.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
if tr ',' '\n' <<<"$depends" | grep -qE '^ *[^ ]+-dev( |$)'; then fail "a -dev package among the dependencies"; fi
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libzip4 libcurl4 \
              fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji; do
    tr ',' '\n' <<<"$depends" | grep -qE "^ *$needed( |$)" || fail "the dependencies lack $needed"
done

root="$work/root"
mkdir "$root"
dpkg-deb -x "$deb" "$root"
data="$root/usr/share/games/vortamatch"
for path in usr/games/vortamatch usr/share/games/vortamatch/Resources/Config usr/share/games/vortamatch/Scenes/BuildList.json \
            usr/share/games/vortamatch/BuildSettings.json usr/share/games/vortamatch/StreamingAssets/Bundle/UI/prefab_ui_drama \
            usr/share/games/vortamatch/StreamingAssets/Audio usr/share/man/man6/vortamatch.6.gz \
            usr/share/doc/vortamatch/copyright usr/share/doc/vortamatch/changelog.gz; do
    [ -e "$root/$path" ] || fail "the package has no $path"
done
[ -z "$(find "$root" -name '.*')" ] || fail "hidden files in the package: $(find "$root" -name '.*' | head -3)"

# Icons in the hicolor theme: the scalable one and each size at its own size.
icons="$root/usr/share/icons/hicolor"
desktop=$(ls "$root"/usr/share/applications/*.desktop)
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$icons/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
for size in 16 22 24 32 48 64 128 256 512; do
    png="$icons/${size}x${size}/apps/$icon.png"
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    python3 - "$png" "$size" <<'PY' || fail "the ${size}x${size} icon is not a ${size}x${size} picture"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
width, height = struct.unpack(">II", data[16:24])
assert width == height == int(sys.argv[2]), (width, height)
PY
done
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $(basename "$desktop")"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $(basename "$metainfo")"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $(basename "$desktop")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo names no release $version"

# The manual page reads without a warning of the formatter; it and the README list every option --help lists.
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/man6/vortamatch.6.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "the manual page has formatter warnings: $man_warnings"
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man6/vortamatch.6.gz" 2>/dev/null)
for option in $("$game" --help | grep -oE '^ +(-h, )?--[a-z-]+' | grep -oE -- '--[a-z-]+'); do
    grep -qE -- "(^|[ ,])$option( |$)" <<<"$page" || fail "the manual page does not list $option"
    grep -qF -- "\`$option" "$src/README.md" || fail "the README's command line does not list $option"
done

# The unpacked game, started as its menu entry starts it, from an empty working folder, with a fresh home
# and none of the game's variables: it reads only what the package holds.
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[fFuUdDnNickvm]//g')
mkdir "$work/home" "$work/cwd"
run() {
    (cd "$work/cwd" && env -i HOME="$work/home" PATH="$root/usr/games:/usr/bin:/bin" \
        timeout 600 $exec_line "$@") >"$work/run.log" 2>&1
}
run --headless --fast --frames 300 --seed 7 || fail "the unpacked game exited with $? after 300 frames"
grep -q "\[FSM\] Load scene (DressScene) complete." "$work/run.log" || fail "the story scene did not load"
if grep -qE "\[(Error|Exception)\]" "$work/run.log"; then fail "errors in the log: $(grep -E "\[(Error|Exception)\]" "$work/run.log" | head -5)"; fi
[ -s "$work/home/.local/share/Orbis/vortaMatch/ps" ] || fail "no save file in the player's default data folder"
if grep -qF "$src" "$work/run.log"; then fail "the unpacked game named the source tree: $(grep -F "$src" "$work/run.log" | head -3)"; fi
# The game's variables still come first: an empty shipped-data folder named by one is what the game reads.
mkdir "$work/empty"
(cd "$work/cwd" && env -i HOME="$work/home" VORTA_ASSETS_DIR="$work/empty" "$root/usr/games/vortamatch" \
    --headless --fast --frames 10) >"$work/run.log" 2>&1 || true
grep -qF "'$work/empty/Scenes/BuildList.json' is missing" "$work/run.log" || fail "VORTA_ASSETS_DIR did not come first"
run --autoplay-levels 3 --headless --fast --no-draw --seed 11 || fail "the autoplay exited with $?"
grep -q "Autoplay: 3 levels won" "$work/run.log" || fail "the autoplay did not win three levels"
if grep -qE "\[(Error|Exception)\]" "$work/run.log"; then fail "errors in the autoplay's log: $(grep -E "\[(Error|Exception)\]" "$work/run.log" | head -5)"; fi

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || {
    cat "$work/lintian.log"; fail "lintian found errors"; }
grep -E '^[WE]: ' "$work/lintian.log" || true
echo "package_deb ok"
