#!/usr/bin/env bash
# The installed game: `cmake --install` into a fresh prefix lays out the executable, its data,
# the desktop entry and the icons; started from / it finds its data beside the executable,
# reaches the main menu, keeps the player's files in the per-user folder and writes nothing
# into the prefix.
#   installed_game.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; fail "install"; }

data=$prefix/share/jigsaw-table
for f in bin/jigsaw-table share/applications/jigsaw-table.desktop \
         share/icons/hicolor/32x32/apps/jigsaw-table.png share/icons/hicolor/scalable/apps/jigsaw-table.svg \
         share/jigsaw-table/resource.xml share/jigsaw-table/config.xml share/jigsaw-table/strings.xml \
         share/jigsaw-table/icon.png share/jigsaw-table/DATA/gui; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -f "$data/strings.en.xml" ] || fail "the English texts are not installed"
[ -x "$prefix/bin/jigsaw-table" ] || fail "the executable cannot be run"
[ ! -e "$data/.data-stamp" ] || fail "the build's stamp is installed"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/jigsaw-table.desktop" || fail "desktop entry"
else
    echo "desktop-file-validate is missing: the desktop entry is not validated"
fi

# Everything in the prefix, with sizes and times, to compare after the run.
snapshot() { (cd "$prefix" && find . -printf '%p %y %s %T@\n' | sort); }
snapshot >"$scratch/before"

mkdir -p "$scratch/data" "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
status=0
(cd / && env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$scratch/data" HOME="$scratch/home" \
     XDG_RUNTIME_DIR="$scratch/runtime" JIGSAW_TABLE_TEST_QUIT_AFTER_FRAMES=60 \
     timeout 300 "$prefix/bin/jigsaw-table") >"$scratch/game.log" 2>&1 || status=$?
show() { tail -40 "$scratch/game.log" >&2; }
[ "$status" -eq 0 ] || { show; fail "the game ended with status $status"; }
grep -q "game data from $data" "$scratch/game.log" || { show; fail "the installed data was not used"; }
grep -q "Puzzle init ok" "$scratch/game.log" || { show; fail "the menu was not reached"; }
grep -q "quitting after 60 frames" "$scratch/game.log" || { show; fail "the menu ran no frames"; }

snapshot >"$scratch/after"
diff "$scratch/before" "$scratch/after" >&2 || fail "the game changed the prefix"
[ -n "$(find "$scratch/data" -name game.xml)" ] && [ -n "$(find "$scratch/data" -name LC.pzl)" ] \
    || fail "no player files in the per-user folder"
echo "installed game: reached the menu from / and left the prefix alone"
