#!/usr/bin/env bash
# The real game's memory with the largest puzzle of a player's photo: the game under Xvfb at
# 1920 x 1080 (software GL) starts a 3000 x 4000 photo, made here (a noisy gradient), cut into
# about 2,120 pieces on the menu's first frame; once the pieces have landed it prints the
# process's peak and current resident memory (VmHWM, VmRSS).
#   bench/game_rss.sh [BUILD] [pieces]
# BUILD is a built game's build folder (build/ by default; the game runs from BUILD/run).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
pieces=${2:-2120}
for tool in Xvfb convert; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install xvfb imagemagick)" >&2; exit 2; }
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

# A photo's size and detail: a diagonal gradient with noise, so the JPEG is of a photo's size.
photo="$scratch/photo.jpg"
convert -size 4000x3000 gradient:'#2a5d8f-#e8c170' -rotate 90 -attenuate 0.4 +noise Gaussian -quality 90 "$photo"

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# A first start asks for the player; one short start first makes the default player.
(cd "$build/run" && JIGSAW_TABLE_TEST_QUIT_AFTER_FRAMES=5 ../jigsaw-table) >"$scratch/first.log" 2>&1
(cd "$build/run" && exec env JIGSAW_TABLE_TEST_START_PIECES="$pieces" JIGSAW_TABLE_TEST_START_PICTURE="$photo" \
    JIGSAW_TABLE_TEST_FRAME_LOG=1 ../jigsaw-table) >"$scratch/log" 2>&1 &
game=$!

# The last "frames sent N at T ms" line: N.
sent() { grep -a '^frames sent .* ms$' "$scratch/log" | tail -1 | awk '{print $3}'; }
# A line of the game's /proc status, in MB.
status_mb() { awk -v f="$1:" '$1 == f { printf "%.0f", $2 / 1024 }' "/proc/$game/status"; }

for _ in $(seq 1200); do grep -aq 'start pieces: ' "$scratch/log" && break; sleep 0.1; done
grep -aq 'start pieces: ' "$scratch/log" || { echo "the table was not reached" >&2; cat "$scratch/log" >&2; exit 1; }
grep -a 'start pieces: ' "$scratch/log"
# Until the pieces have landed: no frame sent for four seconds (a busy machine draws the flight
# of 2,120 pieces at a frame or two a second).
last=
for _ in $(seq 150); do
    sleep 4
    now=$(sent)
    [ -n "$now" ] && [ "$now" = "$last" ] && break
    last=$now
done
grep -a -e '^cut: ' -e '^fine cut of ' "$scratch/log" || true
echo "resident after the pieces landed: peak $(status_mb VmHWM) MB, now $(status_mb VmRSS) MB"
