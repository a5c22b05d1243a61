#!/usr/bin/env bash
# Fails when a type in engine/ or game/ is declared with an all-capitals name or carries one of
# the old prefixes (J, ZEL, ST_), or when a namespace is not lower case: see STYLE.md.
#   naming_check.sh SOURCE_DIR
set -u
root=${1:?usage: naming_check.sh SOURCE_DIR}
[ -d "$root/engine" ] && [ -d "$root/game" ] || { echo "no sources under $root" >&2; exit 2; }
status=0
report() {  # what, hits
    if [ -n "$2" ]; then printf '%s:\n%s\n' "$1" "$2"; status=1; fi
}
src=("$root/engine" "$root/game")
report "types named in capitals" \
    "$(grep -rnE '^\s*(class|struct|enum( class)?|union)\s+[A-Z][A-Z0-9_]+\b\s*[:{;]|^\s*using\s+[A-Z][A-Z0-9_]+\s*=' "${src[@]}" --include=*.h --include=*.cpp)"
report "old prefixes" \
    "$(grep -rnE '^\s*(class|struct|enum( class)?|using|namespace)\s+(J[A-Z]|ZEL|ST_|JST\b)' "${src[@]}" --include=*.h --include=*.cpp)"
report "namespaces not in lower case" \
    "$(grep -rnE '^\s*namespace\s+[A-Za-z_:]*[A-Z]' "${src[@]}" --include=*.h --include=*.cpp)"
exit $status
