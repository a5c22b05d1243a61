#!/usr/bin/env bash
# The desktop entry as `cmake --install` lays it out: valid by desktop-file-validate, started with
# the picture a file manager opens with it, and offered for the picture types the game takes.
# The validator is in tools/debian-packages.txt, so its absence is a failure, not a skip.
#   desktop_entry.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (desktop-file-utils)"
cmake --install "$build" --prefix "$scratch/prefix" --component desktop >"$scratch/install.log" \
    || { cat "$scratch/install.log"; fail "install"; }
entry=$scratch/prefix/share/applications/jigsaw-table.desktop
[ -f "$entry" ] || fail "no desktop entry installed"
desktop-file-validate "$entry" || fail "desktop-file-validate"
grep -qx 'Exec=jigsaw-table %f' "$entry" || fail "the entry does not pass the picture: $(grep ^Exec= "$entry")"
grep -qx 'MimeType=image/png;image/jpeg;image/webp;' "$entry" || fail "picture types: $(grep ^MimeType= "$entry" || true)"
echo "desktop entry: valid, opens PNG, JPEG and WebP pictures"
