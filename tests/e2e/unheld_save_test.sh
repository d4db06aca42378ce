#!/usr/bin/env bash
# Characters a Shift-JIS document cannot hold, end to end on a private Xvfb display, driven
# by keyboard: 𠮷 pasted from another program, then File > Over Write asks what to write
# after its own question, and each answer writes what it says (Cancel: nothing, No: "?",
# Yes: "&#134071;"). Then "é" pasted, Window > Encoding > UTF-8, Over Write: the file holds
# C3 A9 and nothing is asked. Prints one line per check and a count.
# Usage: unheld_save_test.sh PROGRAM [QUESTION.png]
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
readonly WAIT_SECONDS=10
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

readonly QUESTION='書けない文字の確認'
question_shot=''
form=''

# paste_at_line_end TEXT: TEXT put on the clipboard by another program (an xclip of our own,
# ended when the program takes the clipboard over or with the session), pasted with Ctrl+V at
# the end of the first line.
paste_at_line_end() {
    printf '%s' "$1" | xclip -quiet -selection clipboard -i -t UTF8_STRING >/dev/null 2>&1 &
    track_pid $!
    wait_until 5 "the clipboard to hold $1" clipboard_is "$1" || return 1
    activate "$main_win" || return 1
    xdotool key ctrl+Home End ctrl+v
    # Copied back, the edit shows what was pasted.
    wait_until 5 "the edit to show s=1$1" edit_line_is "s=1$1"
}

edit_line_is() {
    copy_all || return 1
    [[ ${copied%%$'\n'*} == "$1" ]] || {
        why="the first line is \"$(one_line "$copied")\""
        return 1
    }
}

# over_write_answer KEY: File > Over Write, Yes to its own question; then the question about
# characters the page cannot hold shows, and KEY answers it.
over_write_answer() {
    activate "$main_win" || return 1
    choose_menu "$prog_pid" f w || return 1
    wait_window "$prog_pid" '上書き保存の確認' "$WAIT_SECONDS" || return 1
    activate "$found" || return 1
    xdotool key Return # Yes is its default button
    wait_window "$prog_pid" "$QUESTION" "$WAIT_SECONDS" || return 1
    activate "$found" || return 1
    if [[ -n $question_shot ]]; then
        save_shot "$found" "$question_shot" || return 1
        question_shot=''
    fi
    xdotool key "$1"
    wait_until "$WAIT_SECONDS" 'the question to close' only_main_window
}

# Over Write with Yes, and no other question after it.
over_write_without_question() {
    activate "$main_win" || return 1
    choose_menu "$prog_pid" f w || return 1
    wait_window "$prog_pid" '上書き保存の確認' "$WAIT_SECONDS" || return 1
    activate "$found" || return 1
    xdotool key Return
    wait_until "$WAIT_SECONDS" 'the question to close' only_main_window || return 1
    sleep 0.5 # a second question would show by now
    only_main_window || {
        why="a window shows: $(shown_titles "$prog_pid")"
        return 1
    }
}

# Window > Encoding > UTF-8 by keyboard: Alt+W, Down to "&Encoding", Right into it, Down
# twice from "Auto" and Enter; stored in the profile at once.
encoding_utf8() {
    activate "$main_win" || return 1
    xdotool key alt+w
    wait_until 5 'the Window menu to open' has_popup "$prog_pid" || return 1
    xdotool key Down Right
    sleep 0.2 # the submenu opens
    xdotool key Down Down Return
    wait_until 5 'the menus to close' has_no_popup "$prog_pid" || return 1
    wait_until 5 'Encoding=65001 in the profile' grep -qsx 'Encoding=65001' "$(profile_file)"
}

# s=%31 decodes to "s=1" CR LF: ASCII, shown as Shift-JIS.
new_form() {
    printf 's=%%31\n' >"$form"
}

kanji_scenario() {
    new_form
    start_program kowabi "$form"
    check 'a Shift-JIS form opens' main_window_titled 'Kowabi - form.txt' || return 1
    check '𠮷 pasted from another program' paste_at_line_end '𠮷' || return 1
    check 'Over Write asks after its own question; Escape (Cancel) writes nothing' \
        over_write_answer Escape || return 1
    check '... the file is as it was' comes_to_hold "$form" 733d2533310a || return 1
    check 'Over Write again, Alt+N (No)' over_write_answer alt+n || return 1
    check '... the file holds "?"' comes_to_hold "$form" 733d313f0d0a || return 1
    check 'Over Write again, Enter (Yes, the default)' over_write_answer Return || return 1
    check '... the file holds "&#134071;"' \
        comes_to_hold "$form" 733d3126233133343037313b0d0a || return 1
    check 'File > Exit ends the program' exits_by_menu
}

switch_scenario() {
    new_form
    rm -f "$(profile_file)"
    start_program kowabi "$form"
    check 'the form opens again' main_window_titled 'Kowabi - form.txt' || return 1
    check 'é pasted into the Shift-JIS document' paste_at_line_end 'é' || return 1
    check 'Window > Encoding > UTF-8 by keyboard' encoding_utf8 || return 1
    check 'Over Write asks nothing more' over_write_without_question || return 1
    check '... the file holds é as UTF-8, C3 A9' comes_to_hold "$form" 733d31c3a90d0a || return 1
    check 'File > Exit ends the program' exits_by_menu
}

main() {
    take_program "PROGRAM [QUESTION.png]" 1 "$@"
    question_shot=${shot_paths[0]:-}
    need_tools Xvfb openbox xdotool xwininfo xprop xclip import od
    open_session
    form=$session_dir/form.txt
    run_scenario kanji_scenario
    run_scenario switch_scenario
    close_count
}

main "$@"
