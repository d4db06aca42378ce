#!/usr/bin/env bash
# Start-up time and memory of the window program against the toolkit's floor, in one run.
#
# On a private Xvfb display with openbox, each round starts, with a fresh HOME and profile:
#   kowabi              build/kowabi on a 28000-byte form-data file (Shift-JIS, percent-encoded)
#   kowabi-euc          build/kowabi on the same form in EUC-JP, also of 28000 bytes
#   minimal             kowabi-minimal-qt: one empty edit in a window of the same size
#   minimal+text        the same, holding the text kowabi shows (as UTF-8)
# kowabi-startup-probe starts each one and listens to the X server's events (no polling) for
# the moment a viewable top-level window of that process has the expected title ("Kowabi - "
# and the file's name for ours, which it sets as its first paint begins), and then for the
# program's first drawing into that window (the DAMAGE extension). Once the window has been
# up and idle for 300 ms, it reads VmRSS from /proc/PID/status and kills the PID it started.
# Rounds are interleaved (the order turns each round) after one untimed warm-up round; the
# table shows medians. Targets: ours within 1.25 times the minimal program's time to its
# window and its resident memory; an EUC-JP document's window as fast as a Shift-JIS one's
# (within 1.1 times).
#
# usage: bench/startup/startup_bench.sh [BUILD_DIR [ROUNDS]]   (default: build 10)
# env:   SETTLE_MS=300  KEEP_WORK=1  KOWABI_LOCALE=C.UTF-8 (the programs' LC_ALL and LANG)
# exit:  0 targets met, 1 a target missed, 2 the measurement itself failed
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

readonly BUILD_DIR=${1:-build}
readonly ROUNDS=${2:-10}
readonly SETTLE_MS=${SETTLE_MS:-300}
readonly LOCALE=${KOWABI_LOCALE:-C.UTF-8}
readonly FILE_BYTES=28000
readonly TARGET=1.25
readonly EUC_TARGET=1.1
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
}

# cut_to_size IN OUT: whole submissions of IN up to FILE_BYTES, the last one cut short so that
# OUT has exactly that size; a cut escape becomes '+' (a space), so the cut stays realistic.
cut_to_size() {
    LC_ALL=C awk -v max="$FILE_BYTES" '
        { len = length($0) + 1 }
        n + len <= max { print; n += len; next }
        {
            room = max - n - 1
            s = substr($0, 1, room)
            if (match(s, /%[0-9A-Fa-f]?$/)) {
                tail = ""
                for (i = RSTART; i <= room; i++) tail = tail "+"
                s = substr(s, 1, RSTART - 1) tail
            }
            print s
            exit
        }' "$1" >"$2"
    [[ $(stat -c %s "$2") == "$FILE_BYTES" ]] || fail "$2 is not $FILE_BYTES bytes"
}

# The Shift-JIS form data in EUC-JP, percent-encoded the same way. The escapes of the bytes
# that are separators or line breaks (none of them a trail byte) stand aside as control bytes
# the data lacks; the rest is unescaped, converted and escaped again.
to_euc_jp() {
    LC_ALL=C perl -pe 's/%(26|3D|2B|25|0D|0A)/chr(1 + index("263D2B250D0A", uc $1) \/ 2)/gie;
            s/%([0-9A-Fa-f]{2})/chr hex $1/ge' "$1" |
        iconv -f CP932 -t EUC-JP-MS |
        LC_ALL=C perl -pe 's/([^A-Za-z0-9*\-._&=+\n\x01-\x06])/sprintf "%%%02X", ord $1/ge;
            s/([\x01-\x06])/"%" . substr("263D2B250D0A", 2 * (ord($1) - 1), 2)/ge' >"$2" ||
        fail "the EUC-JP form did not convert"
}

# form.txt and form-euc.txt: the forms each window opens. text.txt: what our window shows, for
# the minimal program to show too.
make_data() {
    DATA=$WORK/form.txt
    EUC_DATA=$WORK/form-euc.txt
    "$BIN/kowabi-gen-form-data" 0.1 >"$WORK/more.txt"
    cut_to_size "$WORK/more.txt" "$DATA"
    to_euc_jp "$WORK/more.txt" "$WORK/more-euc.txt"
    cut_to_size "$WORK/more-euc.txt" "$EUC_DATA"
    TEXT=$WORK/text.txt
    "$BIN/kowabi-decode" "$DATA" | iconv -f CP932 -t UTF-8 >"$TEXT" ||
        fail "the decoded text is not CP932"
    # The same text, found to be EUC-JP: its first lines (before either cut) read alike.
    cmp -s <("$BIN/kowabi-decode" --to-utf8 "$EUC_DATA" | head -n 40) <(head -n 40 "$TEXT") ||
        fail "the EUC-JP form does not read as the Shift-JIS one"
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

NAMES=(kowabi kowabi-euc minimal minimal+text)
declare -A TITLE=([minimal]="Kowabi minimal" [minimal+text]="Kowabi minimal text")
SIZE=()  # --size=WxH for the minimal program, once ours has shown its size

# The command line of one contender.
command_of() {
    case $1 in
        kowabi) CMDLINE=("$BIN/kowabi" "$DATA") ;;
        kowabi-euc) CMDLINE=("$BIN/kowabi" "$EUC_DATA") ;;
        minimal) CMDLINE=("$BIN/kowabi-minimal-qt" "${SIZE[@]}" "${TITLE[$1]}") ;;
        minimal+text) CMDLINE=("$BIN/kowabi-minimal-qt" "${SIZE[@]}" "${TITLE[$1]}" "$TEXT") ;;
    esac
}

# One start of one contender with a profile of its own; prints the probe's line.
probe() {
    local name=$1 home
    home=$(mktemp -d "$WORK/home.XXXXXX")
    mkdir -p "$home/.config" "$home/runtime"
    chmod 700 "$home/runtime"
    command_of "$name"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/runtime \
        LC_ALL=$LOCALE LANG=$LOCALE \
        "$BIN/kowabi-startup-probe" --settle "$SETTLE_MS" "${TITLE[$name]}" "${CMDLINE[@]}" \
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
    probe kowabi-euc >/dev/null
    probe minimal >/dev/null
    probe minimal+text >/dev/null
    for ((round = 0; round < ROUNDS; round++)); do
        for ((i = 0; i < ${#NAMES[@]}; i++)); do
            name=${NAMES[(round + i) % ${#NAMES[@]}]}
            line=$(probe "$name")
            SAMPLES[$name]+="$line"$'\n'
        done
    done
    WINDOW_SIZE="${width} x ${height}"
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

target_line() {  # WHAT COLUMN UNIT
    local r verdict=met
    r=$(ratio kowabi minimal "$2")
    if ! awk -v r="$r" -v t="$TARGET" 'BEGIN {exit !(r <= t)}'; then
        verdict=MISSED
        STATUS=1
    fi
    printf 'target %s within %sx of the minimal program: %s, %sx (%s vs %s %s)\n' "$1" \
        "$TARGET" "$verdict" "$r" "$(median kowabi "$2")" "$(median minimal "$2")" "$3"
}

report() {
    local name peer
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
    for peer in minimal minimal+text; do
        printf 'ours / %-14s window %sx, painted %sx, CPU %sx, memory %sx\n' "$peer:" \
            "$(ratio kowabi $peer $TITLED)" "$(ratio kowabi $peer $PAINTED)" \
            "$(ratio kowabi $peer $CPU)" "$(ratio kowabi $peer $RSS)"
    done
    printf 'EUC-JP / Shift-JIS     window %sx, painted %sx, CPU %sx, memory %sx\n' \
        "$(ratio kowabi-euc kowabi $TITLED)" "$(ratio kowabi-euc kowabi $PAINTED)" \
        "$(ratio kowabi-euc kowabi $CPU)" "$(ratio kowabi-euc kowabi $RSS)"
    echo
    STATUS=0
    target_line "time to the window" $TITLED ms
    target_line "resident memory" $RSS KiB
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
    TITLE[kowabi]="Kowabi - $(basename "$DATA")"
    TITLE[kowabi-euc]="Kowabi - $(basename "$EUC_DATA")"
    start_display
    run_rounds
    report
    return "$STATUS"
}

main "$@"
