#!/usr/bin/env bash
# Fails when an include runs against the layers: the renderer (engine/gfx) reaches only the core, never
# the widgets, the sounds or the platform (nor the game object, which owns the window); nothing in
# engine/ reaches the game; the game's records and rules (game/data) know no window: no screen, widget,
# sprite, font, renderer, sound or game object, by include or by name.
#   include_layers.sh SOURCE_DIR
set -u
root=${1:?usage: include_layers.sh SOURCE_DIR}
[ -d "$root/engine/gfx" ] || { echo "no engine sources under $root" >&2; exit 2; }

status=0
forbid() {  # folder, include-path pattern, what the rule is
    local hits
    hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($2)" "$root/$1")
    if [ -n "$hits" ]; then
        printf '%s:\n%s\n' "$3" "$hits"
        status=1
    fi
}
forbid engine/gfx 'engine/(gui|platform|audio)/|engine/core/Application\.h' "the renderer includes only core"
forbid engine 'game/' "the engine never includes the game"
forbid game/data 'game/(screens|board)/|engine/(gui|gfx|audio)/|engine/core/Application\.h' "the game's data includes no window or drawing header"
names=$(grep -rnwE 'Sprite|BitmapFont|PlainButton|FourStateButton|Renderer' "$root/game/data")
if [ -n "$names" ]; then
    printf '%s:\n%s\n' "the game's data names no drawing class" "$names"
    status=1
fi
exit $status
