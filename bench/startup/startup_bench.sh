#!/usr/bin/env bash
# Start-up time and memory of the window program against the toolkit's floor, in one run.
#
# On a private Xvfb display with openbox, each round starts, with a fresh HOME and profile:
#   kowabi              build/kowabi on a 28000-byte form-data file (Shift-JIS, percent-encoded)
#   kowabi-utf8         build/kowabi on the same form in UTF-8, also of 28000 bytes
#   kowabi-euc          build/kowabi on the same form in EUC-JP, also of 28000 bytes
#   minimal             kowabi-minimal-qt: one empty edit in a window of the same size
#   twin, twin-utf8, twin-euc
#                       the same, holding the text the kowabi of that charset shows (as UTF-8):
#                       a bare Qt window of the same size and font with the same text
# kowabi-startup-probe starts each one and listens to the X server's events (no polling) for
# the moment a viewable top-level window of that process has the expected title ("Kowabi - "
# and the file's name for ours, which it sets as its first paint begins), and then for the
# program's first drawing into that window (the DAMAGE extension). Once the window has been
# up and idle for 300 ms, it reads VmRSS from /proc/PID/status and kills the PID it started.
# Rounds are interleaved (the order turns each round) after one untimed warm-up round; the
# table shows medians. Targets: for each charset, ours within 1.10 times its twin's time to
# the window; resident memory within 1.25 times the minimal program's; an EUC-JP document's
# window as fast as a Shift-JIS one's (within 1.1 times).
#
# usage: bench/startup/startup_bench.sh [BUILD_DIR [ROUNDS]]   (default: build 15)
# env:   SETTLE_MS=300  KEEP_WORK=1  KOWABI_LOCALE=C.UTF-8 (the programs' LC_ALL and LANG)
#        KOWABI=PATH    the window program to time (default BUILD_DIR/kowabi), such as a copy
#                       of it from before a change, against the twins of this build
#        INSTRUCTIONS=1 also one start of each under valgrind's callgrind, ended as soon as
#                       its window is drawn: the instructions it ran, which a loaded machine
#                       does not change (millions, all threads)
# exit:  0 targets met, 1 a target missed, 2 the measurement itself failed
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

readonly BUILD_DIR=${1:-build}
readonly ROUNDS=${2:-15}
readonly SETTLE_MS=${SETTLE_MS:-300}
readonly LOCALE=${KOWABI_LOCALE:-C.UTF-8}
readonly FILE_BYTES=28000
readonly TARGET=1.10
readonly MEMORY_TARGET=1.25
readonly EUC_TARGET=1.1
# Each of our contenders, the charset of its form, and its twin.
readonly CHARSETS=(kowabi:CP932:twin kowabi-utf8:UTF-8:twin-utf8 kowabi-euc:EUC-JP-MS:twin-euc)
# The columns of kowabi-startup-probe's line.
readonly TITLED=1 PAINTED=2 FIRST=3 WIDTH=4 HEIGHT=5 RSS=6 ANON=7 FILE=8 SHMEM=9 CPU=10

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kowabi-startup.XXXXXX")
readonly WORK
PIDS=()

fail() {
    echo "startup_bench: $*" >&2
    exit 2
}

cleanup() {
    local i
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
        kill "${PIDS[i]}" 2>/dev/null || true
        wait "${PIDS[i]}" 2>/dev/null || true
    done
    if [[ -n ${KEEP_WORK:-} ]]; then echo "work folder kept: $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

build_tools() {
    cmake --build "$BUILD_DIR" --target kowabi kowabi-minimal-qt kowabi-startup-probe \
        kowabi-gen-form-data kowabi-decode >/dev/null || fail "the build failed"
    BIN=$(realpath "$BUILD_DIR")
    OURS=$(realpath "${KOWABI:-$BIN/kowabi}")
}

# cut_to_size IN OUT: whole submissions of IN up to FILE_BYTES, the last one cut short so that
# OUT has exactly that size. The cut goes back to the last byte that is no escape, so that no
# character is cut in two in any charset (every byte above ASCII is escaped), and what it took
# off becomes '+' (spaces): the cut stays realistic.
cut_to_size() {
    LC_ALL=C awk -v max="$FILE_BYTES" '
        { len = length($0) + 1 }
        n + len <= max { print; n += len; next }
        {
            room = max - n - 1
            s = substr($0, 1, room)
            sub(/%[0-9A-Fa-f]?$/, "", s)
            while (match(s, /%[0-9A-Fa-f][0-9A-Fa-f]$/)) s = substr(s, 1, RSTART - 1)
            while (length(s) < room) s = s "+"
            print s
            exit
        }' "$1" >"$2"
    [[ $(stat -c %s "$2") == "$FILE_BYTES" ]] || fail "$2 is not $FILE_BYTES bytes"
}

# recode IN OUT CHARSET: the Shift-JIS form data in another charset, percent-encoded the same
# way. The escapes of the bytes that are separators or line breaks (none of them a trail byte)
# stand aside as control bytes the data lacks; the rest is unescaped, converted and escaped
# again.
recode() {
    LC_ALL=C perl -pe 's/%(26|3D|2B|25|0D|0A)/chr(1 + index("263D2B250D0A", uc $1) \/ 2)/gie;
            s/%([0-9A-Fa-f]{2})/chr hex $1/ge' "$1" |
        iconv -f CP932 -t "$3" |
        LC_ALL=C perl -pe 's/([^A-Za-z0-9*\-._&=+\n\x01-\x06])/sprintf "%%%02X", ord $1/ge;
            s/([\x01-\x06])/"%" . substr("263D2B250D0A", 2 * (ord($1) - 1), 2)/ge' >"$2" ||
        fail "the form did not convert to $3"
}

# FORM[name] and TEXT[twin]: the form each of ours opens, and the text it shows (as UTF-8) for
# its twin to show too. The first lines of every form (before any cut) read alike.
declare -A FORM TEXT
make_data() {
    local entry name charset twin first
    "$BIN/kowabi-gen-form-data" 0.1 >"$WORK/more.txt"
    for entry in "${CHARSETS[@]}"; do
        IFS=: read -r name charset twin <<<"$entry"
        FORM[$name]=$WORK/$name.txt
        if [[ $charset == CP932 ]]; then
            cp "$WORK/more.txt" "$WORK/more-$name.txt"
        else
            recode "$WORK/more.txt" "$WORK/more-$name.txt" "$charset"
        fi
        cut_to_size "$WORK/more-$name.txt" "${FORM[$name]}"
        TEXT[$twin]=$WORK/$twin-text.txt
        "$BIN/kowabi-decode" --to-utf8 "${FORM[$name]}" >"${TEXT[$twin]}" 2>/dev/null ||
            fail "the $charset form does not decode"
        if [[ -z ${first:-} ]]; then
            first=${TEXT[$twin]}
        elif ! cmp -s <(head -n 40 "$first") <(head -n 40 "${TEXT[$twin]}"); then
            fail "the $charset form does not read as the Shift-JIS one"
        fi
    done
}

wait_for() {  # SECONDS COMMAND...: every 10 ms until it succeeds
    local tries=$(($1 * 100))
    shift
    until "$@"; do
        ((--tries > 0)) || return 1
        sleep 0.01
    done
}

start_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    PIDS+=($!)
    wait_for 15 grep -qs '^[0-9]' "$WORK/display" || fail "Xvfb did not start"
    DISPLAY=:$(head -n1 "$WORK/display")
    export DISPLAY
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    PIDS+=($!)
    wait_for 15 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
        fail "openbox did not start"
}

NAMES=(kowabi kowabi-utf8 kowabi-euc minimal twin twin-utf8 twin-euc)
declare -A TITLE=([minimal]="Kowabi minimal")
SIZE=()  # --size=WxH for the minimal program, once ours has shown its size

# The command line of one contender.
command_of() {
    case $1 in
        kowabi*) CMDLINE=("$OURS" "${FORM[$1]}") ;;
        minimal) CMDLINE=("$BIN/kowabi-minimal-qt" "${SIZE[@]}" "${TITLE[$1]}") ;;
        twin*) CMDLINE=("$BIN/kowabi-minimal-qt" "${SIZE[@]}" "${TITLE[$1]}" "${TEXT[$1]}") ;;
    esac
}

# One start of one contender with a profile of its own; prints the probe's line. Any words
# before the name go before the contender's command line.
probe() {
    local name=${*: -1} home
    home=$(mktemp -d "$WORK/home.XXXXXX")
    mkdir -p "$home/.config" "$home/runtime"
    chmod 700 "$home/runtime"
    command_of "$name"
    CMDLINE=("${@:1:$#-1}" "${CMDLINE[@]}")
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/runtime \
        LC_ALL=$LOCALE LANG=$LOCALE \
        "$BIN/kowabi-startup-probe" --settle "${settle:-$SETTLE_MS}" "${TITLE[$name]}" "${CMDLINE[@]}" \
        2>>"$WORK/$name.log" || fail "$name: $(tail -n1 "$WORK/$name.log")"
    rm -rf "$home"
}

declare -A SAMPLES
run_rounds() {
    local round i name line width height
    # Untimed: fills the page cache and the system's font cache, and gives the window size.
    line=$(probe kowabi)
    width=$(awk -v c=$WIDTH '{print $c}' <<<"$line")
    height=$(awk -v c=$HEIGHT '{print $c}' <<<"$line")
    SIZE=("--size=${width}x${height}")
    for name in "${NAMES[@]:1}"; do probe "$name" >/dev/null; done
    for ((round = 0; round < ROUNDS; round++)); do
        for ((i = 0; i < ${#NAMES[@]}; i++)); do
            name=${NAMES[(round + i) % ${#NAMES[@]}]}
            line=$(probe "$name")
            SAMPLES[$name]+="$line"$'\n'
        done
    done
    WINDOW_SIZE="${width} x ${height}"
}

# IR[name]: millions of instructions of one start under callgrind, until drawn. A
# thread of Qt's forks a helper, whose copy of the counts is the smaller file.
declare -A IR
count_instructions() {
    local name out
    for name in "${NAMES[@]}"; do
        out=$WORK/callgrind.$name
        mkdir -p "$out"
        # Ended as soon as it has drawn.
        settle=0 probe valgrind --tool=callgrind "--callgrind-out-file=$out/%p" "$name" >/dev/null
        IR[$name]=$(cat "$out"/* | awk '/^totals:/ && $2 > m {m = $2}
            END {printf "%.1f", m / 1e6}')
    done
}

# median NAME COLUMN: the median of one column of a contender's probe lines.
median() {
    printf '%s' "${SAMPLES[$1]}" | awk -v c="$2" '{print $c}' | sort -g |
        awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
ratio() {  # OURS THEIRS COLUMN
    awk -v a="$(median "$1" "$3")" -v b="$(median "$2" "$3")" 'BEGIN {printf "%.2f", a / b}'
}

target_line() {  # WHAT OURS PEER TARGET COLUMN UNIT
    local r verdict=met
    r=$(ratio "$2" "$3" "$5")
    if ! awk -v r="$r" -v t="$4" 'BEGIN {exit !(r <= t)}'; then
        verdict=MISSED
        STATUS=1
    fi
    printf 'target %s within %sx of %s: %s, %sx (%s vs %s %s)\n' "$1" "$4" "$3" "$verdict" \
        "$r" "$(median "$2" "$5")" "$(median "$3" "$5")" "$6"
}

report() {
    local name peer entry charset
    printf '\n%s-byte form data; window %s; median of %s rounds; memory after %s ms up\n\n' \
        "$FILE_BYTES" "$WINDOW_SIZE" "$ROUNDS" "$SETTLE_MS"
    printf '%-13s %9s %9s %9s %9s %8s %6s %6s %6s\n' program "window ms" painted first \
        "CPU ms" "RSS MiB" anon file shmem
    for name in "${NAMES[@]}"; do
        printf '%-13s %9.1f %9.1f %9.1f %9.1f %8s %6s %6s %6s\n' "$name" \
            "$(median "$name" $TITLED)" "$(median "$name" $PAINTED)" "$(median "$name" $FIRST)" \
            "$(median "$name" $CPU)" "$(mib "$(median "$name" $RSS)")" \
            "$(mib "$(median "$name" $ANON)")" "$(mib "$(median "$name" $FILE)")" \
            "$(mib "$(median "$name" $SHMEM)")"
    done
    echo "(window: up with the expected title; painted: its first drawing after that;"
    echo " first: the first window up, whatever its title; CPU: time on a CPU until painted)"
    echo
    if [[ -n ${IR[kowabi]:-} ]]; then
        printf 'instructions until drawn, millions:'
        for name in "${NAMES[@]}"; do printf ' %s %s' "$name" "${IR[$name]}"; done
        printf '\n\n'
    fi
    for entry in "${CHARSETS[@]}" kowabi:-:minimal kowabi-euc:-:kowabi; do
        IFS=: read -r name charset peer <<<"$entry"
        printf '%-11s / %-11s window %sx, painted %sx, CPU %sx, memory %sx\n' "$name" \
            "$peer" "$(ratio "$name" "$peer" $TITLED)" "$(ratio "$name" "$peer" $PAINTED)" \
            "$(ratio "$name" "$peer" $CPU)" "$(ratio "$name" "$peer" $RSS)"
    done
    echo
    STATUS=0
    for entry in "${CHARSETS[@]}"; do
        IFS=: read -r name charset peer <<<"$entry"
        target_line "$name's time to the window" "$name" "$peer" "$TARGET" $TITLED ms
    done
    target_line "resident memory" kowabi minimal "$MEMORY_TARGET" $RSS KiB
    euc_target_line
}

euc_target_line() {
    local r verdict=met
    r=$(ratio kowabi-euc kowabi $TITLED)
    if ! awk -v r="$r" -v t="$EUC_TARGET" 'BEGIN {exit !(r <= t)}'; then
        verdict=MISSED
        STATUS=1
    fi
    printf 'target EUC-JP time to the window within %sx of Shift-JIS: %s, %sx (%s vs %s ms)\n' \
        "$EUC_TARGET" "$verdict" "$r" "$(median kowabi-euc $TITLED)" "$(median kowabi $TITLED)"
}

main() {
    ((ROUNDS > 0)) || fail "ROUNDS must be at least 1"
    build_tools
    make_data
    local name
    for name in "${!FORM[@]}"; do TITLE[$name]="Kowabi - $(basename "${FORM[$name]}")"; done
    for name in "${!TEXT[@]}"; do TITLE[$name]="Kowabi minimal $name"; done
    start_display
    run_rounds
    if [[ -n ${INSTRUCTIONS:-} ]]; then count_instructions; fi
    report
    return "$STATUS"
}

main "$@"
