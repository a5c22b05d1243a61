#!/usr/bin/env bash
# Fails when a source is not laid out as .clang-format says, or when clang-tidy's naming check
# (.clang-tidy) finds a type or namespace of engine/ or game/ named against STYLE.md.
#   style_check.sh SOURCE_DIR BUILD_DIR    (BUILD_DIR holds compile_commands.json)
set -u
src=${1:?usage: style_check.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: style_check.sh SOURCE_DIR BUILD_DIR}
cd "$src" || exit 2
command -v clang-format >/dev/null && command -v clang-tidy >/dev/null || {
    echo "clang-format and clang-tidy are needed (tools/setup.sh installs them)" >&2
    exit 2
}
[ -f "$build/compile_commands.json" ] || { echo "no compile_commands.json in $build" >&2; exit 2; }

status=0
mapfile -t sources < <(git ls-files 'engine/*.h' 'engine/*.cpp' 'game/*.h' 'game/*.cpp' 'tests/*.h' \
    'tests/*.cpp' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp' 2>/dev/null)
if ! clang-format --dry-run --Werror "${sources[@]}" 2>"$build/style-format.log"; then
    echo "not laid out as .clang-format says (clang-format -i FILE lays it out):"
    grep -E '^[^ ].*: error' "$build/style-format.log" | cut -d: -f1 | sort -u
    status=1
fi

# Every translation unit of engine/ and game/, two at a time; headers are checked where included.
if ! git ls-files 'engine/*.cpp' 'game/*.cpp' |
    xargs -P "$(nproc)" -n 8 clang-tidy -p "$build" --quiet >"$build/style-names.log" 2>&1; then
    echo "names against STYLE.md:"
    grep -E 'warning:|error:' "$build/style-names.log" | sort -u
    status=1
fi
exit $status
