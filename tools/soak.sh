#!/usr/bin/env bash
# Soaks the real game: the sanitizer build runs headless for a given time with random mouse and
# keyboard input fed from inside the game (JIGSAW_TABLE_TEST_RANDOM_INPUT, see engine/platform/RandomInput.h), and
# is started again whenever it quits. Fails on any sanitizer report, a crash, or a hang (no
# sign of life from the loop for --hang seconds).
#   tools/soak.sh [--build DIR] [--seconds N] [--seed N] [--hang N] [--keep DIR]
# The build defaults to build-asan/. A build folder that is not configured yet is made a sanitizer
# build (-DJIGSAW_TABLE_SANITIZE=ON); one that is (build/, the normal build) is used as it is configured,
# with the game and its data built when missing.
# Prints the figures at the end: runs, restarts, events sent, passes, puzzles cut (how often the
# random input reached play), findings.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$here/build-asan
seconds=60
seed=$(date +%s)
hang=60
keep=
while [ $# -gt 0 ]; do
    case $1 in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --hang) hang=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--seconds N] [--seed N] [--hang N] [--keep DIR]" >&2; exit 2 ;;
    esac
done

if [ ! -x "$build/jigsaw-table" ] || [ ! -f "$build/run/.data-stamp" ]; then
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$here" -B "$build" -DJIGSAW_TABLE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
    fi
    cmake --build "$build" -j2 --target jigsaw-table gamedata
fi
exe=$(cd "$build" && pwd)/jigsaw-table

scratch=$(mktemp -d)
game=
cleanup() {
    [ -z "$game" ] || kill -KILL "$game" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -p "$scratch/data" "$scratch/home" "$scratch/runtime" "$scratch/logs" "$scratch/cache" "$scratch/config"
chmod 700 "$scratch/runtime"
# The game runs in a working folder of its own, never in the built one the tests read: the built
# folders made anew, the small files (tables the game may write anew) copied, the packs linked.
run=$(cd "$build/run" && pwd)
cp -rs "$run" "$scratch/work"
(cd "$run" && find . -type f -size -257k -print0) | while IFS= read -r -d '' f; do
    cp --remove-destination "$run/$f" "$scratch/work/$f"
done
# Mesa keeps some memory for the whole process; the leak checker would call it the game's.
cat >"$scratch/lsan.supp" <<'SUPP'
leak:libGLX_mesa
leak:libEGL_mesa
leak:libgallium
leak:swrast_dri
leak:kms_swrast_dri
leak:libLLVM
leak:libdbus
SUPP
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME=$scratch/data HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime
export XDG_CACHE_HOME=$scratch/cache XDG_CONFIG_HOME=$scratch/config
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$scratch/lsan.supp:print_suppressions=0

findings=0 runs=0 events=0 passes=0 puzzles=0
report() {
    echo "FINDING in run $runs (seed $runSeed): $1" >&2
    tail -60 "$log" >&2
    findings=$((findings + 1))
    [ -z "$keep" ] || { mkdir -p "$keep"; cp "$log" "$keep/"; }
}
# Life signs of the current run: its last "random input: pass P, events E" line.
lastBeat() { grep -a 'random input: pass' "$log" | tail -1 || true; }

end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ]; do
    runs=$((runs + 1))
    runSeed=$((seed + runs))
    log=$scratch/logs/run$runs.log
    (cd "$scratch/work" && exec env JIGSAW_TABLE_TEST_RANDOM_INPUT=$runSeed "$exe") >"$log" 2>&1 &
    game=$!
    beat= since=$SECONDS stopping=0 killed=0
    while kill -0 "$game" 2>/dev/null; do
        sleep 1
        now=$(lastBeat)
        if [ "$now" != "$beat" ]; then beat=$now since=$SECONDS; fi
        if [ $SECONDS -ge $end ] && [ $stopping -eq 0 ]; then
            kill -TERM "$game" 2>/dev/null || true  # the window's close: a clean quit
            stopping=$SECONDS
        fi
        if [ $stopping -gt 0 ] && [ $((SECONDS - stopping)) -ge 20 ]; then
            report "no clean quit 20 s after being asked to close"
            kill -KILL "$game" 2>/dev/null || true
            killed=1
            break
        fi
        if [ $stopping -eq 0 ] && [ $((SECONDS - since)) -ge "$hang" ]; then
            report "hang: no sign of life for $hang s"
            kill -KILL "$game" 2>/dev/null || true
            killed=1
            break
        fi
    done
    status=0
    wait "$game" || status=$?
    game=
    if grep -aqE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Undefined|Leak)' "$log"; then
        report "sanitizer report"
    elif [ "$status" -ne 0 ] && [ $killed -eq 0 ] && ! { [ $stopping -gt 0 ] && [ "$status" -eq 143 ]; }; then
        report "ended with status $status"
    fi
    puzzles=$((puzzles + $(grep -ac '^cut: ' "$log" || true)))
    last=$(lastBeat)
    if [[ $last =~ pass\ ([0-9]+),\ events\ ([0-9]+) ]]; then
        passes=$((passes + BASH_REMATCH[1]))
        events=$((events + BASH_REMATCH[2]))
    fi
done
echo "soak: ${seconds} s, seed $seed, runs $runs, restarts $((runs - 1)), events $events, passes $passes, puzzles cut $puzzles, findings $findings"
[ "$findings" -eq 0 ]
