#!/usr/bin/env bash
# Processor time of the game, all its threads, while nothing moves: started headless on the
# software rasteriser, left to settle, then measured over a window of still seconds.
#   bench/still_cpu.sh BUILD [menu|table] [runs] [settle_s] [window_s]
# BUILD is a built game's build folder (the game runs from BUILD/run, as play.sh starts it).
# "table" starts a puzzle of about 300 pieces on the menu's first frame. Prints each run's
# percentage of one core and the median.
set -euo pipefail
build=$(cd "$1" && pwd)
what=${2:-menu}
runs=${3:-3}
settle=${4:-8}
window=${5:-10}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
pieces=
[ "$what" = table ] && pieces=300

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
results=()
for ((i = 0; i < runs; i++)); do
    rm -rf "${XDG_DATA_HOME:?}"/*
    # A first start asks for the player; one short start first makes the default player.
    (cd "$build/run" && JIGSAW_TABLE_TEST_QUIT_AFTER_FRAMES=5 ../jigsaw-table) >"$scratch/log" 2>&1
    (cd "$build/run" && exec env ${pieces:+JIGSAW_TABLE_TEST_START_PIECES=$pieces} ../jigsaw-table) >"$scratch/log" 2>&1 &
    pid=$!
    sleep "$settle"
    a=$(cpu "$pid")
    sleep "$window"
    b=$(cpu "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    if [ -n "$pieces" ] && ! grep -q "start pieces: " "$scratch/log"; then
        echo "the table was not reached" >&2
        exit 1
    fi
    results+=("$(awk -v a="$a" -v b="$b" -v t="$ticks" -v w="$window" 'BEGIN { printf "%.1f", 100 * (b - a) / t / w }')")
done
echo "$what: ${results[*]} (% of one core per run)"
printf '%s\n' "${results[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "median %.1f %%\n", v[int((NR + 1) / 2)] }'
