#!/usr/bin/env bash
# Times kowabi-decode against other URL decoders on the same realistic form data (Shift-JIS
# contact-form submissions, ~100 MB), in one run. Each contender is a whole process that reads
# the file on standard input and writes to /dev/null; rounds are interleaved and each one's
# median counts. Prints MB/s, how many times faster ours is, peak resident memory, whether the
# outputs agree, and the targets: ours at least 3x the fastest peer, 10x nkf, 50x Python, and
# under 16 MiB of memory. Exits 1 when a target is missed or an output disagrees unexpectedly.
#
# usage: bench/compare_peers.sh [BUILD_DIR]        (default: build)
# env:   ROUNDS=5  SLOW_ROUNDS=3 (for peers slower than 50 MB/s)  MEGABYTES=100  KEEP_WORK=1
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

readonly BUILD_DIR=${1:-build}
readonly ROUNDS=${ROUNDS:-5}
readonly SLOW_ROUNDS=${SLOW_ROUNDS:-3}
readonly MEGABYTES=${MEGABYTES:-100}
readonly PEERS_SRC=bench/peers
PYTHON=$(command -v /usr/bin/python3 || command -v python3 || true)
readonly PYTHON

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kowabi-peers.XXXXXX")
readonly WORK
cleanup() {
    if [[ -n ${KEEP_WORK:-} ]]; then echo "work folder kept: $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

# Contenders in table order: name, then the command that reads stdin and writes stdout.
NAMES=()
declare -A CMD NOTE
add() { NAMES+=("$1"); CMD[$1]=$2; }
skip() { NOTE[$1]="skipped: $2"; NAMES+=("$1"); }

build_tools() {
    cmake --build "$BUILD_DIR" --target kowabi-decode kowabi-gen-form-data >/dev/null
    DATA=$WORK/form.txt
    "$BUILD_DIR/kowabi-gen-form-data" "$MEGABYTES" >"$DATA"
    BYTES=$(stat -c %s "$DATA")
}

# The peers are built or found here; a missing one is reported, not fatal.
set_up_contenders() {
    add cat "cat"
    add kowabi-decode "$(realpath "$BUILD_DIR")/kowabi-decode"
    local flags
    read -ra flags <<<"$(pkg-config --cflags --libs libcurl 2>/dev/null)"
    if cc -O2 -o "$WORK/curl_unescape" "$PEERS_SRC/curl_unescape.c" "${flags[@]}" 2>/dev/null; then
        add libcurl "$WORK/curl_unescape"
    else
        skip libcurl "needs cc and libcurl4-openssl-dev"
    fi
    read -ra flags <<<"$(pkg-config --cflags --libs Qt6Core 2>/dev/null)"
    if c++ -O2 -fPIC -o "$WORK/qt_percent_decode" "$PEERS_SRC/qt_percent_decode.cpp" \
        "${flags[@]}" 2>/dev/null; then
        add qt "$WORK/qt_percent_decode"
    else
        skip qt "needs qt6-base-dev"
    fi
    if command -v php >/dev/null; then
        add php "php $PEERS_SRC/urldecode.php"
    else
        skip php "needs php-cli"
    fi
    if command -v nkf >/dev/null; then
        # Shift-JIS in and out, half-width kana kept: decoding only, as far as nkf allows.
        add nkf "nkf -S -s -x --url-input"
    else
        skip nkf "needs nkf"
    fi
    add perl "perl -pe 'tr/+/ /; s/%([0-9A-Fa-f]{2})/chr hex \$1/ge'"
    if [[ -n $PYTHON ]]; then
        add python "$PYTHON $PEERS_SRC/unquote_plus.py"
    else
        skip python "needs python3"
    fi
}

now() { echo "${EPOCHREALTIME/./}"; }  # microseconds

# One timed run, in this shell so that no extra process is counted; prints seconds.
time_once() {
    local start end
    start=$(now)
    eval "${CMD[$1]}" <"$DATA" >/dev/null
    end=$(now)
    echo "$(((end - start) / 1000000)).$(printf '%06d' $(((end - start) % 1000000)))"
}

declare -A TIMES
run_rounds() {
    cat "$DATA" >/dev/null  # into the page cache before anyone is timed
    local round name t
    for ((round = 1; round <= ROUNDS; round++)); do
        for name in "${NAMES[@]}"; do
            [[ -n ${CMD[$name]:-} ]] || continue
            # Slow peers take fewer rounds once one shows them slow.
            if ((round > SLOW_ROUNDS)) && is_slow "$name"; then continue; fi
            t=$(time_once "$name")
            TIMES[$name]="${TIMES[$name]:-} $t"
        done
        echo "round $round of $ROUNDS done" >&2
    done
}

median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
mbps() { awk -v b="$BYTES" -v s="$1" 'BEGIN {printf "%.0f", b / 1e6 / s}'; }
is_slow() { (($(mbps "$(median "${TIMES[$1]}")") < 50)); }

# Peak resident memory of one more run, in MiB, as /usr/bin/time measures it.
peak_mib() {
    [[ -x /usr/bin/time ]] || { echo "?"; return; }
    local kb
    kb=$(eval "/usr/bin/time -f %M -o $WORK/rss ${CMD[$1]}" <"$DATA" >/dev/null && cat "$WORK/rss")
    awk -v k="$kb" 'BEGIN {printf "%.1f", k / 1024}'
}

# Our document text next to a line-for-line peer's output. A peer decodes each line whole and
# keeps its LF, so its fields are still joined by '&'; turning each '&' and each line end
# (an LF with no CR before it) into CR LF gives our text, and a '+' left undecoded becomes a
# space. That holds for this data only because its values never carry a raw '&' or '+' (both
# are escaped) nor an escaped CR at a line's end. Outputs that are the same bytes are compared
# once.
declare -A AGREES
check_agreement() {
    local ours=$WORK/out.kowabi-decode name sum
    eval "${CMD[kowabi-decode]}" <"$DATA" >"$ours"
    declare -A verdict
    for name in "${NAMES[@]}"; do
        [[ -n ${CMD[$name]:-} && $name != cat && $name != kowabi-decode ]] || continue
        eval "${CMD[$name]}" <"$DATA" >"$WORK/out"
        sum=$(sha256sum <"$WORK/out" | cut -d' ' -f1)
        if [[ -z ${verdict[$sum]:-} ]]; then
            verdict[$sum]=$(perl -pe 's/(?<!\r)\n\z/\r\n/; s/&/\r\n/g; tr/+/ /' "$WORK/out" |
                cmp - "$ours" 2>&1 | head -1 | sed 's/^- [^ ]* differ: /differs at /')
            verdict[$sum]=${verdict[$sum]:-yes}
        fi
        AGREES[$name]=${verdict[$sum]}
    done
}

report() {
    local ours_mbps name t rate ratio peak fastest="" fastest_mbps=0 status=0
    ours_mbps=$(mbps "$(median "${TIMES[kowabi-decode]}")")
    printf '\n%s bytes of form data, median of %s rounds (%s for peers under 50 MB/s)\n\n' \
        "$BYTES" "$ROUNDS" "$SLOW_ROUNDS"
    printf '%-14s %9s %10s %10s  %s\n' contender MB/s "ours is" "peak MiB" "output agrees"
    for name in "${NAMES[@]}"; do
        if [[ -z ${CMD[$name]:-} ]]; then
            printf '%-14s %s\n' "$name" "${NOTE[$name]}"
            continue
        fi
        t=$(median "${TIMES[$name]}")
        rate=$(mbps "$t")
        ratio=$(awk -v a="$ours_mbps" -v b="$rate" 'BEGIN {printf "%.2fx", a / b}')
        peak=$(peak_mib "$name")
        [[ $name == kowabi-decode ]] && { ratio="-"; OURS_PEAK=$peak; }
        printf '%-14s %9s %10s %10s  %s\n' "$name" "$rate" "$ratio" "$peak" \
            "${AGREES[$name]:--}"
        if [[ $name != cat && $name != kowabi-decode ]] && ((rate > fastest_mbps)); then
            fastest=$name
            fastest_mbps=$rate
        fi
        RATE[$name]=$rate
    done

    echo
    target() {  # name, wanted factor, what it is
        [[ -n ${RATE[$1]:-} ]] || { echo "target ${2}x $3: not checked ($1 did not run)"; return; }
        local got
        got=$(awk -v a="$ours_mbps" -v b="${RATE[$1]}" 'BEGIN {printf "%.1f", a / b}')
        if awk -v g="$got" -v w="$2" 'BEGIN {exit !(g >= w)}'; then
            echo "target ${2}x $3 ($1): met, ${got}x"
        else
            echo "target ${2}x $3 ($1): MISSED, ${got}x"
            status=1
        fi
    }
    [[ -n $fastest ]] && target "$fastest" 3 "the fastest peer"
    target nkf 10 "nkf"
    target python 50 "Python"
    if awk -v p="$OURS_PEAK" 'BEGIN {exit !(p < 16)}'; then
        echo "target peak memory under 16 MiB: met, ${OURS_PEAK} MiB"
    else
        echo "target peak memory under 16 MiB: MISSED, ${OURS_PEAK} MiB"
        status=1
    fi
    for name in "${!AGREES[@]}"; do
        [[ ${AGREES[$name]} == yes ]] || status=1
    done
    return "$status"
}

declare -A RATE
main() {
    build_tools
    set_up_contenders
    check_agreement
    run_rounds
    report
}

main "$@"
