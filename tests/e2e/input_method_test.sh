#!/usr/bin/env bash
# Japanese typed through an input method, end to end: ibus with its anthy engine on a private
# Xvfb display, the program on a form file. Romaji typed, converted, committed into the edit,
# then File > Over Write: the file holds the converted text's bytes. Skipped, with the reason,
# where ibus or its anthy engine is not installed. Prints one line per check and a count.
# Usage: input_method_test.sh PROGRAM [SHOTS_DIR]
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
readonly WAIT_SECONDS=5
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

shots=''
form=''

# ibus's engines are Python programs of the system's own python3, with its gi.
ime_path() {
    echo "/usr/bin:/bin:$PATH"
}

ime_missing() {
    local tool
    for tool in ibus-daemon ibus /usr/libexec/ibus-engine-anthy /usr/libexec/ibus-memconf; do
        command -v "$tool" >/dev/null || {
            echo "$tool is not installed"
            return 0
        }
    done
    PATH=$(ime_path) /usr/bin/python3 -c 'import gi' 2>/dev/null || {
        echo "the system python3 has no gi"
        return 0
    }
    return 1
}

engine_is_anthy() {
    [[ $(PATH=$(ime_path) ibus engine 2>/dev/null) == anthy ]]
}

# The daemon in the foreground of a job of ours, so that its PID is known and ended with
# the session; its configuration in memory, the profile's untouched.
start_ibus() {
    PATH=$(ime_path) ibus-daemon --replace --panel=disable --config=/usr/libexec/ibus-memconf \
        >"$session_dir/ibus.log" 2>&1 &
    track_pid $!
    wait_until 15 'ibus to know its anthy engine' ibus_knows_anthy || return 1
    wait_until 10 'ibus to take the anthy engine' set_anthy
}

ibus_knows_anthy() {
    PATH=$(ime_path) ibus list-engine 2>/dev/null | grep -qw anthy
}

# ibus 1.5.27's `engine NAME` sets the engine and still ends with 1: what it reads back counts.
set_anthy() {
    PATH=$(ime_path) ibus engine anthy >/dev/null 2>&1 || true
    engine_is_anthy
}

file_holds() {
    [[ $(od -An -tx1 "$form" | tr -d ' \n') == "$1" ]]
}

# Types "nihongo", converts it with Space and commits it with Enter at the end of the text.
# The preedit shows inline before the conversion (the shots preedit.png, converted.png).
types_through_anthy() {
    activate "$main_win" || return 1
    xdotool key ctrl+End
    set_anthy || return 1
    # anthy starts in Latin mode; Ctrl+J (its default on_off key) turns hiragana on.
    xdotool key ctrl+j
    sleep 0.3
    xdotool type --delay 40 nihongo
    sleep 0.5
    shot preedit
    xdotool key space
    sleep 0.5
    shot converted
    xdotool key Return
}

over_writes_the_converted_text() {
    choose_menu "$prog_pid" f w || return 1
    wait_window "$prog_pid" '上書き保存の確認' "$WAIT_SECONDS" || return 1
    xdotool key Return # Yes is the default button
    # a=1, then 日本語 in Shift-JIS, the document's page, with CR LF line ends.
    wait_until "$WAIT_SECONDS" 'Over Write to leave the converted text' \
        file_holds 613d310d0a93fa967b8cea || {
        why="$why; the file holds $(od -An -tx1 "$form" | tr -d '\n')"
        return 1
    }
}

scenario() {
    check 'ibus runs with the anthy engine on the display' start_ibus || return 1
    # The daemon's own bus, named outright: no session bus is needed to find it.
    local address
    address=$(PATH=$(ime_path) ibus address)
    QT_IM_MODULE=ibus IBUS_ADDRESS=$address start_program kowabi "$form" || return 1
    check 'the form shows' main_window_titled 'Kowabi - form.txt' || return 1
    check 'romaji typed, converted and committed through anthy' types_through_anthy || return 1
    check 'Over Write saves the converted text' over_writes_the_converted_text || return 1
    shot written
    # Over Write made the text the file's: no question about changes on the way out.
    check 'Alt+F4 ends it' closes_by_alt_f4
}

main() {
    take_program 'PROGRAM [SHOTS_DIR]' 0 "${1:-}"
    shots=${2:-}
    need_tools Xvfb openbox xdotool xwininfo
    local missing
    if missing=$(ime_missing); then
        skip "typing through ibus and anthy: $missing"
        close_count
        return
    fi
    open_session
    form=$session_dir/form.txt
    printf 'a=1\n' >"$form"
    run_scenario scenario
    close_count
}

main "$@"
