#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` makes jigsaw-table_<version>_<arch>.deb holding exactly what
# the game and the desktop need, in Debian's layout for games. Unpacked into a folder of its own,
# the game starts from there, reaches the menu and writes nothing into the unpacked tree.
#   debian_package.sh BUILD_DIR VERSION APPSTREAM_ID
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
id=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Built beside the test, so the build folder keeps no package and no staging tree.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log"; fail "cpack"; }
arch=$(dpkg --print-architecture)
deb=$scratch/pkg/jigsaw-table_${version}_${arch}.deb
[ -f "$deb" ] || { ls "$scratch/pkg" >&2; fail "no $(basename "$deb")"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = jigsaw-table ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "architecture $(field Architecture)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
# Found by dpkg-shlibdeps from the program, with the version it needs; the own pictures bring
# libwebpdemux (an animated WebP's first frame), libjpeg (JPEGs read by libjpeg itself), libexif
# (EXIF orientation), stb (the averaging scaler) and xxHash (names kept by content).
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libepoxy0 libzip4 libwebp7 libwebpdemux2 \
    libjpeg62-turbo libexif12 libstb0 libxxhash0 libc6; do
    field Depends | grep -Eq "(^|, )$lib \(>= " || fail "no versioned dependency on $lib: $(field Depends)"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"

# Every file the package ships, against what the game and the desktop need: nothing missing,
# nothing more.
data=usr/share/games/jigsaw-table
expected=(
    usr/games/jigsaw-table
    "$data"/{config,resource,strings,strings.en,pzls}.xml
    "$data"/{Font_big,PuzzleComix,numbers}.fnt
    "$data"/{icon,logo1,logo2}.png
    "$data"/CREDITS
    "$data"/DATA/{book,editions,effects,fonts,gui,hi,level,loading,low,menu,music,pocket,pre,trofei}
    usr/share/applications/jigsaw-table.desktop
    usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/jigsaw-table.png
    usr/share/icons/hicolor/scalable/apps/jigsaw-table.svg
    "usr/share/metainfo/$id.metainfo.xml"
    usr/share/man/man6/jigsaw-table.6.gz
    usr/share/doc/jigsaw-table/{copyright,changelog.gz}
)
printf '%s\n' "${expected[@]}" | sort >"$scratch/expected"
(cd "$root" && find . ! -type d -printf '%P\n' | sort) >"$scratch/shipped"
diff "$scratch/expected" "$scratch/shipped" >&2 \
    || fail "the package's files differ from the list above (< missing, > not needed)"
[ -z "$(cd "$root" && find . -type d -empty)" ] || fail "empty folders in the package"
[ -x "$root/usr/games/jigsaw-table" ] || fail "the program cannot be run"

# The pictures' sizes are the folders they sit in.
for size in 32 48 64 128 256; do
    file "$root/usr/share/icons/hicolor/${size}x$size/apps/jigsaw-table.png" | grep -q ", $size x $size," \
        || fail "the ${size}px icon is not $size pixels"
done
# The desktop and the software centre read what the listing names.
meta=$root/usr/share/metainfo/$id.metainfo.xml
desktop_id=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$meta")
[ -f "$root/usr/share/applications/$desktop_id" ] || fail "the listing launches $desktop_id, which is not shipped"
grep -q "<release version=\"$version\"" "$meta" || fail "the listing has no release $version"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$meta" >"$scratch/appstream.log" 2>&1 \
        || { cat "$scratch/appstream.log" >&2; fail "appstreamcli validate"; }
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/jigsaw-table.desktop" || fail "desktop entry"
fi

# The release in the changelog is the package's, on the listing's date.
changelog=$(gzip -dc "$root/usr/share/doc/jigsaw-table/changelog.gz")
head -1 <<<"$changelog" | grep -q "^jigsaw-table ($version) " || fail "the changelog does not start with $version"
released=$(date -u -d "$(sed -n 's/^ -- .*>  //p' <<<"$changelog" | head -1)" +%F)
grep -q "<release version=\"$version\" date=\"$released\"" "$meta" || fail "the listing's date is not $released"
gzip -dc "$root/usr/share/man/man6/jigsaw-table.6.gz" | grep -q "^\.TH JIGSAW-TABLE 6 .*$version" \
    || fail "the manual page is not the one of $version"
# Every licence the credits name is in the copyright file, with its text or where to find it.
copyright=$root/usr/share/doc/jigsaw-table/copyright
for licence in $(sed -n 's/^ *Licence: *//p' "$build/run/CREDITS" | sort -u); do
    grep -qx "$licence" "$copyright" || fail "no text for the licence $licence in the copyright file"
done

[ "$("$root/usr/games/jigsaw-table" --version)" = "Jigsaw Table $version" ] || fail "--version"

# Started from the player's home folder, the game reads the unpacked data and reaches the menu.
snapshot() { (cd "$root" && find . -printf '%p %y %s %T@\n' | sort); }
snapshot >"$scratch/before"
home=$scratch/home
mkdir -p "$home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
status=0
(cd "$home" && env -u XDG_DATA_HOME SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME="$home" \
     XDG_RUNTIME_DIR="$scratch/runtime" JIGSAW_TABLE_TEST_QUIT_AFTER_FRAMES=60 \
     timeout 120 "$root/usr/games/jigsaw-table") >"$scratch/game.log" 2>&1 || status=$?
show() { tail -40 "$scratch/game.log" >&2; }
[ "$status" -eq 0 ] || { show; fail "the game ended with status $status"; }
grep -q "game data from $root/$data\$" "$scratch/game.log" || { show; fail "the unpacked data was not used"; }
grep -q "Puzzle init ok" "$scratch/game.log" || { show; fail "the menu was not reached"; }
grep -q "quitting after 60 frames" "$scratch/game.log" || { show; fail "the menu ran no frames"; }
snapshot >"$scratch/after"
diff "$scratch/before" "$scratch/after" >&2 || fail "the game changed the unpacked tree"
[ -f "$home/.local/share/Hearthlight/Jigsaw Table/game.xml" ] || fail "no player files in the home folder"
echo "debian package: $(basename "$deb") ships what it should and the game reaches the menu from it"
