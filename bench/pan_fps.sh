#!/usr/bin/env bash
# Frames a second and processor time of the game while the big table is panned and zoomed by a
# hand: the real game under Xvfb at 1920 x 1080 (software GL), a puzzle of about 2,120 pieces
# started on the menu's first frame, then a middle-button drag and wheel zooming sent by xdotool.
#   bench/pan_fps.sh [BUILD] [seconds]
# BUILD is a built game's build folder (build/ by default; the game runs from BUILD/run).
# Prints, for each stretch, the frames presented a second, the game's processor time as a
# percentage of one core (all its threads), and how far the view still moved after the hand
# stopped (frames sent in the second after).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
seconds=${2:-6}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install xvfb xdotool)" >&2; exit 2; }
done

scratch=$(mktemp -d)
xvfb=
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# A first start asks for the player; one short start first makes the default player.
(cd "$build/run" && JIGSAW_TABLE_TEST_QUIT_AFTER_FRAMES=5 ../jigsaw-table) >"$scratch/first.log" 2>&1
(cd "$build/run" && exec env JIGSAW_TABLE_TEST_START_PIECES=2120 JIGSAW_TABLE_TEST_FRAME_LOG=1 ../jigsaw-table) \
    >"$scratch/log" 2>&1 &
game=$!

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
# The last "frames sent N at T ms" line: N and T.
sent() { grep -a '^frames sent .* ms$' "$scratch/log" | tail -1 | awk '{print $3, $5}'; }

for _ in $(seq 600); do grep -aq 'start pieces: ' "$scratch/log" && break; sleep 0.1; done
grep -aq 'start pieces: ' "$scratch/log" || { echo "the table was not reached" >&2; exit 1; }
grep -a 'start pieces: ' "$scratch/log"
# Until the pieces have landed: no frame sent for four seconds (a busy machine draws the flight
# of 2,120 pieces at a frame or two a second).
last=
for _ in $(seq 150); do
    sleep 4
    now=$(sent | cut -d' ' -f1)
    [ -n "$now" ] && [ "$now" = "$last" ] && break
    last=$now
done

# Runs the xdotool chain "$2..." as stretch $1 and prints its figures.
stretch() {
    local name=$1
    shift
    sleep 0.5
    read -r f0 t0 < <(sent)
    local c0
    c0=$(cpu)
    xdotool "$@"
    sleep 0.3  # the last log line of the stretch
    read -r f1 t1 < <(sent)
    local c1
    c1=$(cpu)
    sleep 1
    read -r f2 _ < <(sent)
    awk -v n="$name" -v f="$((f1 - f0))" -v t="$((t1 - t0))" -v c="$((c1 - c0))" -v k="$ticks" -v a="$((f2 - f1))" \
        'BEGIN { printf "%s: %.1f frames/s over %.1f s, %.0f %% of one core; frames in the second after: %d\n",
                 n, 1000 * f / t, t / 1000, 100 * c / k / (t / 1000), a }'
}

# Closer first: the whole table cannot move.
xdotool mousemove 960 540 click 4 sleep 0.05 click 4 sleep 0.05 click 4
sleep 2

# A middle drag: moves of up to 12 pixels, 20 ms apart, to and fro across the table.
steps=$((seconds * 50))
pan=(mousemove 960 540 mousedown 2)
for ((i = 1; i <= steps; i++)); do
    x=$((960 + (i % 100 < 50 ? i % 50 : 50 - i % 50) * 12 - 300))
    y=$((540 + (i % 60 < 30 ? i % 30 : 30 - i % 30) * 10 - 150))
    pan+=(sleep 0.02 mousemove "$x" "$y")
done
pan+=(mouseup 2)
stretch "pan" "${pan[@]}"

# The wheel: five notches in and five out, 100 ms apart, over and over.
zoom=(mousemove 700 400)
for ((i = 0; i < seconds * 10; i++)); do
    button=$((i % 10 < 5 ? 4 : 5))
    zoom+=(click "$button" sleep 0.1)
done
stretch "zoom" "${zoom[@]}"
