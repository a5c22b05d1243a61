#!/usr/bin/env bash
# Builds the fuzz targets with clang (build-fuzz/) and runs them, one after the other.
#   tools/fuzz.sh [SECONDS] [TARGET...]     default: 60 seconds each, every target
#   tools/fuzz.sh --build                   only build
# Each target starts from its committed corpus, fuzz/corpus/<target>/. New inputs that add
# coverage go to build-fuzz/corpus/<target>/ (the committed corpus stays small); a crash, leak or
# timeout is written to build-fuzz/findings/<target>/ and stops that target's run. Pass extra
# libFuzzer flags in FUZZ_FLAGS.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
build=build-fuzz

seconds=60
only_build=0
if [ "${1:-}" = "--build" ]; then only_build=1; shift; fi
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then seconds=$1; shift; fi

cmake -S . -B "$build" -DJIGSAW_TABLE_FUZZ=ON -DJIGSAW_TABLE_BUILD_TESTS=OFF -DJIGSAW_TABLE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz-targets -j2
[ "$only_build" = 1 ] && exit 0

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

# Headless, and nothing outside a scratch folder of our own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/runtime" && chmod 700 "$scratch/runtime"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
for t in "${targets[@]}"; do
    program="$root/$build/fuzz/fuzz_$t"
    [ -x "$program" ] || { echo "fuzz.sh: no target $t" >&2; status=1; continue; }
    mkdir -p "$build/corpus/$t" "$build/findings/$t"
    echo "== $t: $seconds s"
    log="$build/findings/$t.log"
    # The scratch folder is the working folder, so libFuzzer's own files land there too.
    set +e
    (cd "$scratch" && "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$root/$build/findings/$t/" ${FUZZ_FLAGS:-} "$root/$build/corpus/$t" "$root/fuzz/corpus/$t") \
        >"$log" 2>&1
    rc=$?
    set -e
    grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::(number_of_executed_units|peak_rss_mb)|^SUMMARY' "$log" || true
    if [ $rc != 0 ]; then
        echo "== $t: a finding, see $log and $build/findings/$t/"
        status=1
    fi
done
exit $status
