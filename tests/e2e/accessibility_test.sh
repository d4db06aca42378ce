#!/usr/bin/env bash
# What a screen reader reads, end to end: the program on a private Xvfb display with a
# private D-Bus session and accessibility bus, read through AT-SPI (atspi_read.py). The
# document's text in the main window, the Over Write question's text and buttons, and a name
# on every button and menu item. Skipped, with the reason, where the accessibility bus or
# pyatspi is not installed. Prints one line per check and a count.
# Usage: accessibility_test.sh PROGRAM
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
readonly WAIT_SECONDS=5
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"
# shellcheck source-path=SCRIPTDIR source=atspi_session.sh
source "$HERE/atspi_session.sh"

form=''

all_named() {
    ! grep -q '^unnamed' <<<"$read_out" || {
        why="unnamed: $(grep '^unnamed' <<<"$read_out" | sort | uniq -c | tr '\n' ' ')"
        return 1
    }
}

asks_over_write() {
    activate "$main_win" || return 1
    xdotool key ctrl+End
    type_text x
    choose_menu "$prog_pid" f w || return 1
    wait_window "$prog_pid" '上書き保存の確認' "$WAIT_SECONDS"
}

scenario() {
    check 'a private session bus and accessibility bus' start_buses || return 1
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program kowabi "$form" || return 1
    check 'the form shows' main_window_titled 'Kowabi - form.txt' || return 1
    check "the edit's text reads as the document" reads $'text\ttext\ta=山\\n' || return 1
    check 'every button and menu item of the main window has a name' all_named || return 1
    check 'Over Write asks its question' asks_over_write || return 1
    check "the question's text reads, naming the file" \
        reads $'name\tlabel\t[ '"$form"' ] へ上書き保存しますか？' || return 1
    check 'its buttons read' reads $'name\tpush button\tいいえ(N)' || return 1
    check 'every control of the question has a name' all_named || return 1
    xdotool key Return # Yes: the text is written, nothing is left to ask on the way out
    check 'Alt+F4 ends it' closes_by_alt_f4
}

main() {
    take_program 'PROGRAM' 0 "$@"
    need_tools Xvfb openbox xdotool xwininfo
    local missing
    if missing=$(a11y_missing); then
        skip "reading through AT-SPI: $missing"
        close_count
        return
    fi
    open_session
    form=$session_dir/form.txt
    printf '%s\n' 'a=%E5%B1%B1' >"$form"
    run_scenario scenario
    close_count
}

main "$@"
