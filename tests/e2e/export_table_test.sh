#!/usr/bin/env bash
# A day's files by keyboard on the real program: started on a file of three Shift-JIS
# submissions, File > Export Table (Alt+F, T), a typed path and Enter write the table, which
# Python's csv module reads to the expected rows, the window's title and file kept; then
# Ctrl+PgDown walks the folder's four files in file-manager order and Ctrl+PgUp walks back;
# Ctrl+F, a word in the other case and Enter select it, typing replaces the selection, and
# Over Write writes the text so changed.
# Prints one line per check and a closing count.
# Usage: export_table_test.sh PROGRAM [SCREENSHOT_FOLDER]
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20 # a cold start of a Qt program on a busy machine
readonly EXIT_SECONDS=10
readonly WAIT_SECONDS=10
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

program=$1
shots=${2:-}

# The rows Python's csv module reads from FILE, as JSON, equal EXPECTED.
csv_rows_are() { # csv_rows_are FILE EXPECTED
    local rows
    rows=$(python3 -c 'import csv, json, sys
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    text = f.read()
assert text.startswith("\ufeff"), "no byte order mark"
print(json.dumps(list(csv.reader(text[1:].splitlines(True), strict=True)), ensure_ascii=False))' "$1") || {
        why="python could not read $1"
        return 1
    }
    [[ $rows == "$2" ]] || {
        why="the rows are $rows"
        return 1
    }
}

export_by_keyboard() {
    activate "$main_win" || return 1
    choose_menu "$prog_pid" f t || return 1
    wait_other_window "the save dialog" || return 1
    shot export-dialog
    type_text "$work/table.csv"
    xdotool key Return
    wait_until "$WAIT_SECONDS" "the save dialog to close" only_main_window || return 1
    wait_until "$WAIT_SECONDS" "table.csv to be written" test -s "$work/table.csv" || return 1
    has_title "Kowabi - form.txt"
}

# walk KEY TITLE...: each press of KEY shows the next title.
walk() {
    local key=$1 title
    shift
    activate "$main_win" || return 1
    for title; do
        xdotool key "$key"
        wait_title "$title" || return 1
    done
}

find_and_replace_by_typing() {
    activate "$main_win" || return 1
    xdotool key ctrl+f
    wait_other_window "the Find box" || return 1
    shot find-box
    type_text NOTE
    xdotool key Return
    wait_until "$WAIT_SECONDS" "the Find box to close" only_main_window || return 1
    type_text memo
    choose_menu "$prog_pid" f w || return 1
    wait_other_window "the overwrite question" || return 1
    xdotool key Return
    wait_until "$WAIT_SECONDS" "the question to close" only_main_window || return 1
    wait_until "$WAIT_SECONDS" "form.txt to hold memo=a,b" grep -q '^memo=a,b' "$work/form.txt"
}

scenario() {
    start_program kowabi "$work/form.txt"
    check "the program starts on the form file" main_window_titled 'Kowabi - form.txt' || return 1
    check "File > Export Table, a path typed, Enter: the table is written, the title stays" \
        export_by_keyboard || return 1
    check "Python's csv reads the exported rows" csv_rows_are "$work/table.csv" \
        '[["name", "c", "note"], ["日本", "1", ""], ["語", "1\n2", "a,b"], ["x", "", ""]]' ||
        return 1
    check "Ctrl+PgDown walks the folder's files in file-manager order" walk ctrl+Next \
        "Kowabi - form2.txt" "Kowabi - form10.txt" "Kowabi - table.csv" || return 1
    check "Ctrl+PgUp walks back" walk ctrl+Prior \
        "Kowabi - form10.txt" "Kowabi - form2.txt" "Kowabi - form.txt" || return 1
    check "Ctrl+F, a word, Enter selects it; typing replaces it; Over Write writes it" \
        find_and_replace_by_typing
}

main() {
    need_tools Xvfb openbox xdotool xwininfo xprop import python3
    open_session
    work=$session_dir/files
    mkdir -p "$work"
    printf 'name=%%93%%FA%%96%%7B&c=1\nname=%%8C%%EA&c=1&c=2&note=a%%2Cb\nname=x\n' \
        >"$work/form.txt"
    printf 'n=2\n' >"$work/form2.txt"
    printf 'n=10\n' >"$work/form10.txt"
    run_scenario scenario
    close_count
}

main
