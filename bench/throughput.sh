#!/usr/bin/env bash
# Whole-process throughput of kowabi-decode against cat on one large form-data file in a
# memory-backed folder: rounds alternate cat, plain decoding and --to-utf8 (and the same with
# a second kowabi-decode when OTHER names one, e.g. an older build), each writing to
# /dev/null; the median of each counts. Prints MB/s, the rate beside cat's, --to-utf8's time
# beside plain decoding's, peak resident memory, and whether the two builds' outputs agree.
# kowabi-decode decodes a file's parts in a thread for each core it may use: run the script under
# `taskset -c 0,1` to measure it on two cores.
#
# usage: bench/throughput.sh [BUILD_DIR]        (default: build)
# env:   MEGABYTES=512  ROUNDS=5  OTHER=path/to/kowabi-decode  WORK_DIR=/dev/shm  CRLF=1
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

readonly BUILD_DIR=${1:-build}
readonly MEGABYTES=${MEGABYTES:-512}
readonly ROUNDS=${ROUNDS:-5}
WORK=$(mktemp -d "${WORK_DIR:-/dev/shm}/kowabi-throughput.XXXXXX")
readonly WORK
trap 'rm -rf "$WORK"' EXIT

cmake --build "$BUILD_DIR" --target kowabi-decode kowabi-gen-form-data >/dev/null
DATA=$WORK/form.txt
"$BUILD_DIR/kowabi-gen-form-data" "$MEGABYTES" ${CRLF:+--crlf} >"$DATA"
BYTES=$(stat -c %s "$DATA")

NAMES=(cat decode to-utf8)
declare -A CMD=([cat]="cat $DATA" [decode]="$BUILD_DIR/kowabi-decode $DATA"
    [to-utf8]="$BUILD_DIR/kowabi-decode --to-utf8 $DATA")
if [[ -n ${OTHER:-} ]]; then
    NAMES+=(other-decode other-to-utf8)
    CMD[other-decode]="$OTHER $DATA"
    CMD[other-to-utf8]="$OTHER --to-utf8 $DATA"
fi

declare -A TIMES
for ((round = 0; round < ROUNDS; ++round)); do
    for name in "${NAMES[@]}"; do
        start=$(date +%s%N)
        ${CMD[$name]} >/dev/null
        TIMES[$name]+="$(($(date +%s%N) - start)) "
    done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
declare -A NS
printf '%-14s %10s %9s %12s\n' contender MB/s "of cat" "peak RSS"
for name in "${NAMES[@]}"; do
    NS[$name]=$(median <<<"${TIMES[$name]}")
    rss=$( { /usr/bin/time -f %M ${CMD[$name]} >/dev/null; } 2>&1 | tail -1)
    printf '%-14s %10.0f %8.0f%% %9d KiB\n' "$name" "$(bc -l <<<"$BYTES * 1000 / ${NS[$name]}")" \
        "$(bc -l <<<"100 * ${NS[cat]} / ${NS[$name]}")" "$rss"
done
printf 'to-utf8 takes %.2fx the time of plain decoding (%s MB input)\n' \
    "$(bc -l <<<"${NS[to-utf8]} / ${NS[decode]}")" "$((BYTES / 1000000))"
if [[ -n ${OTHER:-} ]]; then
    for mode in "" --to-utf8; do
        a=$("$BUILD_DIR/kowabi-decode" $mode "$DATA" | md5sum)
        b=$("$OTHER" $mode "$DATA" | md5sum)
        echo "outputs ${mode:-plain} $([[ $a == "$b" ]] && echo agree || echo DIFFER)"
    done
fi
