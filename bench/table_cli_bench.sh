#!/usr/bin/env bash
# kowabi-decode --csv and --jsonl beside plain decoding, each a whole process on the same
# realistic form data (~100 MB, LF line ends), output to /dev/null: MB/s (the best of ROUNDS)
# and peak resident memory.
#
# usage: bench/table_cli_bench.sh [BUILD_DIR]        (default: build)
# env:   ROUNDS=3  MEGABYTES=100
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

readonly BUILD_DIR=${1:-build}
readonly ROUNDS=${ROUNDS:-3}
readonly MEGABYTES=${MEGABYTES:-100}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kowabi-table-bench.XXXXXX")
readonly WORK
trap 'rm -rf "$WORK"' EXIT

cmake --build "$BUILD_DIR" --target kowabi-decode kowabi-gen-form-data >/dev/null
"$BUILD_DIR/kowabi-gen-form-data" "$MEGABYTES" >"$WORK/form.txt"
BYTES=$(stat -c %s "$WORK/form.txt")
readonly BYTES

printf '%-22s %10s %12s\n' "command" "MB/s" "peak KiB"
for options in "" "--to-utf8" "--csv" "--jsonl"; do
    best=""
    peak=0
    for ((i = 0; i < ROUNDS; i++)); do
        /usr/bin/time -f '%e %M' -o "$WORK/time" \
            "$BUILD_DIR/kowabi-decode" $options "$WORK/form.txt" >/dev/null
        read -r seconds kib <"$WORK/time"
        if [[ -z $best ]] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$seconds
        fi
        ((kib > peak)) && peak=$kib
    done
    rate=$(awk -v b="$BYTES" -v s="$best" 'BEGIN { printf "%.0f", (s > 0 ? b / s / 1e6 : 0) }')
    printf '%-22s %10s %12s\n' "kowabi-decode ${options:-(plain)}" "$rate" "$peak"
done
