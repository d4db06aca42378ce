#!/usr/bin/env bash
# The program's main path end to end, by keyboard only, as a person would: start it on a
# form-mail file, write the decoded text back over the file (File > Over Write, Enter), hold
# Shift for File > Reload and cancel its question, open another file by typing its path into
# File > Open, and save it as hex under a new name.
# Prints one line per check and a closing count.
# Usage: file_commands_test.sh PROGRAM KOWABI_DECODE [SCREENSHOT_FOLDER]
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly EXAMPLE=$HERE/../../examples/form.txt
readonly START_SECONDS=20 # a cold start of a Qt program on a busy machine
readonly WAIT_SECONDS=10
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

program=$1
decode=$2
shots=${3:-}

file_is() { # file_is FILE EXPECTED_FILE
    cmp -s "$1" "$2"
}

over_write_asks_and_writes() {
    choose_menu "$prog_pid" f w || return 1
    wait_other_window "the overwrite question" || return 1
    [[ $(xdotool getwindowname "$found") == "上書き保存の確認" ]] || {
        why="the question is titled \"$(xdotool getwindowname "$found")\""
        return 1
    }
    shot over-write-question
    xdotool key Return # Yes is the default button
    wait_until "$WAIT_SECONDS" "the question to close" only_main_window || return 1
    wait_until "$WAIT_SECONDS" "form.txt to hold the decoded text" \
        file_is "$work/form.txt" "$work/form.expected"
}

# Shift held as the command runs turns the load into the question; Escape is its Cancel.
shift_reload_asks() {
    activate "$main_win" || return 1
    xdotool key alt+f
    wait_until 5 "the File menu to open" has_popup "$prog_pid" || return 1
    xdotool key shift+r
    wait_other_window "the load question" || return 1
    [[ $(xdotool getwindowname "$found") == "読み込み方法の確認" ]] || {
        why="the question is titled \"$(xdotool getwindowname "$found")\""
        return 1
    }
    shot load-question
    xdotool key Escape
    wait_until "$WAIT_SECONDS" "the question to close" only_main_window || return 1
    has_title "Kowabi - form.txt"
}

# Shift held down from the start, as a person holds it: Alt+Shift+F still opens the File menu.
shift_held_through_the_menu_asks() {
    activate "$main_win" || return 1
    xdotool keydown shift
    xdotool key alt+f
    if ! wait_until 5 "the File menu to open with Shift held" has_popup "$prog_pid"; then
        xdotool keyup shift
        return 1
    fi
    xdotool key r
    xdotool keyup shift
    wait_other_window "the load question" || return 1
    xdotool key Escape
    wait_until "$WAIT_SECONDS" "the question to close" only_main_window || return 1
    has_title "Kowabi - form.txt"
}

open_by_typing_a_path() {
    activate "$main_win" || return 1
    choose_menu "$prog_pid" f o || return 1
    wait_other_window "the open dialog" || return 1
    shot open-dialog
    type_text "$work/other.txt"
    xdotool key Return
    wait_until "$WAIT_SECONDS" "the open dialog to close" only_main_window || return 1
    wait_title "Kowabi - other.txt"
}

save_hex_to_a_new_name() {
    activate "$main_win" || return 1
    choose_menu "$prog_pid" f h || return 1
    wait_other_window "the save dialog" || return 1
    type_text "$work/saved.hex"
    xdotool key Return
    wait_until "$WAIT_SECONDS" "the save dialog to close" only_main_window || return 1
    wait_title "Kowabi - saved.hex" || return 1
    shot after-save-hex
    wait_until "$WAIT_SECONDS" "saved.hex to hold the hex form" \
        file_is "$work/saved.hex" "$work/saved.expected"
}

scenario() {
    start_program kowabi "$work/form.txt"
    check "the program starts on the form file" main_window_titled 'Kowabi - form.txt' || return 1
    check "File > Over Write, Enter: the file holds the decoded text in the plain form" \
        over_write_asks_and_writes || return 1
    check "Shift+File > Reload asks how to load; Escape loads nothing" shift_reload_asks ||
        return 1
    check "Shift held through Alt+F, R asks too" shift_held_through_the_menu_asks || return 1
    check "File > Open, a path typed: the file is loaded decoded" open_by_typing_a_path ||
        return 1
    check "File > Save (Hex) to a new name: the hex form is written" save_hex_to_a_new_name
}

main() {
    need_tools Xvfb openbox xdotool xwininfo xprop import cmp
    open_session
    work=$session_dir/files
    mkdir -p "$work"
    cp "$EXAMPLE" "$work/form.txt"
    # What the example decodes to (the window's own decoder, as kowabi-decode runs it).
    "$decode" -o "$work/form.expected" "$EXAMPLE"
    printf 'x=%%41+1&y\n' >"$work/other.txt" # decoded: "x=A 1", "y"
    printf '%%78%%3D%%41%%20%%31\r\n%%79\r\n' >"$work/saved.expected"
    run_scenario scenario
    close_count
}

main
