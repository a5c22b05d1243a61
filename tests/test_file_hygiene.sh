#!/usr/bin/env bash
# Fails when a test deletes or writes files by itself instead of through the support library,
# whose RemoveInsideTemp and WriteFile refuse any path that resolves outside the temporary area.
# The suite runs as root in CI, where one stray path could reach a system file.
#   test_file_hygiene.sh SOURCE_DIR
set -u
cd "${1:?usage: test_file_hygiene.sh SOURCE_DIR}" || exit 2
pattern='remove_all[[:space:]]*\(|filesystem::remove[[:space:]]*\(|fs::remove[[:space:]]*\(|(^|[^_[:alnum:]])(unlink|unlinkat|rmdir|fopen|creat)[[:space:]]*\(|ofstream|O_CREAT|O_WRONLY|O_RDWR'
found=$(git ls-files 'tests/*.cpp' 'tests/*.h' | grep -v '^tests/support/' | xargs grep -nE "$pattern" || true)
if [ -n "$found" ]; then
    echo "tests must delete through testsupport::RemoveInsideTemp and write through testsupport::WriteFile:"
    echo "$found"
    exit 1
fi
