#!/usr/bin/env bash
# Builds the Debian package and checks it the way a distribution would.
#   tools/build-deb.sh [--build DIR]     DIR defaults to build/; the package lands in DIR
# Checks: lintian (fails on an error; warnings and notes are shown), appstreamcli validate on the
# listing, desktop-file-validate on the desktop entry, and man -l on the manual page (fails on a
# formatting warning). Installs nothing: see the README for installing the package.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build
if [ "${1:-}" = "--build" ] && [ -n "${2:-}" ]; then
    build=$2
elif [ -n "${1:-}" ]; then
    echo "usage: $0 [--build DIR]" >&2
    exit 2
fi

missing=()
for tool in cpack dpkg-deb dpkg-shlibdeps file lintian appstreamcli desktop-file-validate man; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "build-deb: missing ${missing[*]}; run tools/setup.sh (it installs tools/debian-packages.txt)" >&2
    exit 1
fi

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build"
cmake --build "$build" -j"$(nproc)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$(cd "$build" && pwd)/jigsaw-table_${version}_$(dpkg --print-architecture).deb
rm -f "$deb"
(cd "$build" && cpack -G DEB)
[ -f "$deb" ] || { echo "build-deb: cpack made no $deb" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
failed=0
check() {  # NAME COMMAND...
    local name=$1; shift
    echo "== $name"
    if "$@"; then echo "ok"; else echo "build-deb: $name failed" >&2; failed=1; fi
}
check "lintian" lintian --fail-on error --display-info --pedantic --tag-display-limit 0 "$deb"
check "appstreamcli validate" appstreamcli validate --no-net "$scratch"/root/usr/share/metainfo/*.metainfo.xml
check "desktop-file-validate" desktop-file-validate "$scratch/root/usr/share/applications/jigsaw-table.desktop"
# groff reports what it cannot format on standard error.
man_page() {
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$scratch/root/usr/share/man/man6/jigsaw-table.6.gz" 2>&1 >"$scratch/man.txt")
    [ -z "$warnings" ] || { echo "$warnings"; return 1; }
    grep -q "jigsaw-table - jigsaw puzzle game" "$scratch/man.txt"
}
check "man -l" man_page

echo
dpkg-deb -f "$deb"
[ "$failed" -eq 0 ] || exit 1
echo "build-deb: $deb"
