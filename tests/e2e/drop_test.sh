#!/usr/bin/env bash
# Files dropped on the real window through the X server's drag and drop, from another
# program, as a file manager drops them: of three local files the first is loaded; what is no
# local file is passed over; with Shift held the drop asks how to load; a path with a NUL byte
# and a dropped folder are files that cannot be opened. Prints one line per check and a closing count.
# Usage: drop_test.sh PROGRAM DRAG_SOURCE [SCREENSHOT_FOLDER]
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20 # a cold start of a Qt program on a busy machine
readonly WAIT_SECONDS=10
readonly EXIT_SECONDS=10
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

program=$1
drag_source=$2
shots=${3:-}
work=''
source_pid=''

source_ended() {
    ! is_running "$source_pid"
}

# drop [--shift] ITEM...: drags the items from a program of their own onto the main window
# with the mouse. With --shift, Shift goes down during the drag and stays down for the caller
# to let go.
drop() {
    local shift=0 step from_x from_y to_x to_y
    if [[ $1 == --shift ]]; then
        shift=1
        shift
    fi
    # One source at a time, so that the press finds this one.
    if [[ -n $source_pid ]]; then
        wait_until "$WAIT_SECONDS" "the last drag source to end" source_ended || return 1
    fi
    eval "$(xdotool getwindowgeometry --shell "$main_win" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    to_x=$((X + WIDTH / 2)) to_y=$((Y + HEIGHT / 2))
    "$drag_source" "$@" >"$session_dir/drag.log" 2>&1 &
    source_pid=$!
    track_pid "$source_pid"
    wait_window "$source_pid" "drag source" "$START_SECONDS" || return 1
    eval "$(xdotool getwindowgeometry --shell "$found" | grep -E '^(X|Y)=')"
    from_x=$((X + 80)) from_y=$((Y + 60))
    xdotool mousemove "$from_x" "$from_y"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    # The drag starts on the first moves; the window under the pointer at release takes it.
    # Shift goes down before the last move: a key changes the drag's action, and a release
    # before the target has answered the new one would be no drop.
    for step in 1 2 3 4; do
        if ((step == 4 && shift)); then
            xdotool keydown shift
            sleep 0.3
        fi
        xdotool mousemove $((from_x + (to_x - from_x) * step / 4)) \
            $((from_y + (to_y - from_y) * step / 4))
        sleep 0.2
    done
    sleep 0.3 # the target's answer to the last move
    xdotool mouseup 1
}

text_is() { # text_is EXPECTED: the window's text as another program copies it
    activate "$main_win" || return 1
    copy_all || return 1
    [[ $copied == "$1" ]] || {
        why="the window holds \"$copied\""
        return 1
    }
}

three_files_load_the_first() {
    drop "$work/a.txt" "$work/b.txt" "$work/c.txt" || return 1
    wait_title "Kowabi - a.txt" || return 1
    text_is $'x=A 1\ny'
}

what_is_no_local_file_is_passed_over() {
    drop "https://example.com/form.txt" "$work/b.txt" || return 1
    wait_title "Kowabi - b.txt" || return 1
    text_is 'b=B'
}

# Shift stays down until the question shows: on a loaded machine the drag source may send the
# drop well after the button's release, and a hand lets go later than xdotool can.
shift_asks_and_no_loads_plain() {
    local asked=0
    drop --shift "$work/c.txt" && wait_until "$WAIT_SECONDS" "the load question" other_window &&
        asked=1
    xdotool keyup shift
    ((asked)) || return 1
    [[ $(xdotool getwindowname "$found") == "読み込み方法の確認" ]] || {
        why="the question is titled \"$(xdotool getwindowname "$found")\""
        return 1
    }
    shot drop-question
    activate "$found" || return 1
    xdotool key n
    wait_until "$WAIT_SECONDS" "the question to close" only_main_window || return 1
    wait_title "Kowabi - c.txt" || return 1
    text_is 'c=%43+3'
}

# ".../a%00b.txt" arrives with a NUL byte in its path: it names no file, not ".../a" (which
# exists, so that taking the path up to the NUL would load it).
a_nul_byte_cannot_be_opened() {
    drop "file://$work/a%00b.txt" || return 1
    wait_until "$WAIT_SECONDS" "the message for the NUL byte" other_window || return 1
    activate "$found" || return 1
    xdotool key Return
    wait_until "$WAIT_SECONDS" "the message to close" only_main_window || return 1
    wait_title "Kowabi - c.txt" || return 1
    text_is 'c=%43+3'
}

a_folder_cannot_be_opened() {
    drop "$work" || return 1
    wait_until "$WAIT_SECONDS" "the message for the folder" other_window || return 1
    shot drop-folder
    activate "$found" || return 1
    xdotool key Return
    wait_until "$WAIT_SECONDS" "the message to close" only_main_window
}

scenario() {
    start_program kowabi "$work/start.txt"
    check "the program starts on a form file" main_window_titled 'Kowabi - start.txt' || return 1
    check "three dropped files: the first is loaded, decoded" three_files_load_the_first ||
        return 1
    check "a URL and a file dropped: the URL is passed over" \
        what_is_no_local_file_is_passed_over || return 1
    check "a drop with Shift held asks; No loads it plain" shift_asks_and_no_loads_plain ||
        return 1
    check "a dropped path with %00: a message; the current file and text stay" \
        a_nul_byte_cannot_be_opened || return 1
    check "a dropped folder: a message, then the window as it was" a_folder_cannot_be_opened
}

main() {
    need_tools Xvfb openbox xdotool xwininfo xprop xclip import
    open_session
    work=$session_dir/files
    mkdir -p "$work"
    printf 's=1' >"$work/start.txt"
    printf 'x=%%41+1&y' >"$work/a.txt"
    printf 'b=%%42' >"$work/b.txt"
    printf 'c=%%43+3' >"$work/c.txt"
    printf 'a=1' >"$work/a"
    run_scenario scenario
    close_count
}

main
