#!/usr/bin/env bash
# Work is not lost without a question, end to end: the built program on a private Xvfb
# display, driven by keyboard. A typed character marks the title and makes Alt+F4 ask; Escape
# keeps the window and its text, No closes it and leaves the file as it was. Over Write of a
# file longer than the window takes asks with No as its default, so Enter keeps the file.
# Tag Cut is undone by Ctrl+Z, and Over Write then writes the decoded text. A wrong option is
# named with exit 2 where there is no display at all. Prints one line per check and a count.
# Usage: unsaved_changes_test.sh PROGRAM [QUESTION.png]  (the question on closing)
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
readonly WAIT_SECONDS=5
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

question_shot=''
readonly QUESTION='変更の保存の確認'
readonly OVERWRITE='上書き保存の確認'

write_files() {
    printf 'a=1&b=2\n' >"$session_dir/form.txt"
    cp "$session_dir/form.txt" "$session_dir/form.orig"
    # More than the window takes (28000 bytes of text): the load stops with a message.
    local i
    for ((i = 0; i < 4000; i++)); do printf 'field=%d&' "$i"; done >"$session_dir/big.txt"
    printf '\n' >>"$session_dir/big.txt"
    cp "$session_dir/big.txt" "$session_dir/big.orig"
    # m=<b>x</b> and t=1<2 and 3>2, URL-encoded.
    printf 'm=%%3Cb%%3Ex%%3C%%2Fb%%3E&t=1%%3C2+and+3%%3E2\n' >"$session_dir/tags.txt"
    printf 'm=<b>x</b>\r\nt=1<2 and 3>2\r\n' >"$session_dir/tags.expected"
}

# Alt+F4 on the main window; sets box_win to the question that comes instead of the close.
alt_f4_asks() {
    activate "$main_win" || return 1
    xdotool key alt+F4
    wait_window "$win_pid" "$QUESTION" "$WAIT_SECONDS" || return 1
    box_win=$found
}

question_picture() {
    save_shot "$box_win" "$question_shot"
}

escape_keeps_all() {
    activate "$box_win" || return 1
    xdotool key Escape
    wait_until "$WAIT_SECONDS" 'the question to close' window_gone "$box_win" || return 1
    is_running "$prog_pid" || {
        why='the program ended'
        return 1
    }
    activate "$main_win" || return 1
    has_title '*Kowabi - form.txt' || {
        why="the title is \"$(xdotool getwindowname "$main_win")\""
        return 1
    }
    copied_is $'za=1\nb=2'
}

no_closes_and_keeps_the_file() {
    alt_f4_asks || return 1
    activate "$box_win" || return 1
    xdotool key n
    ends_cleanly || return 1
    cmp -s "$session_dir/form.txt" "$session_dir/form.orig" || {
        why='form.txt changed'
        return 1
    }
}

typed_scenario() {
    start_program typed "$session_dir/form.txt"
    check 'a form opens' main_window_titled 'Kowabi - form.txt' || return 1
    type_text 'z'
    check 'one character typed: the title is "*Kowabi - form.txt"' \
        wait_title '*Kowabi - form.txt' || return 1
    check "Alt+F4 asks first (\"$QUESTION\")" alt_f4_asks || return 1
    check "a picture of the question${question_shot:+ in $question_shot}" question_picture ||
        return 1
    check 'Escape: the window stays, with the typed text' escape_keeps_all || return 1
    check 'Alt+F4 again, No: the program ends and form.txt is as it was' \
        no_closes_and_keeps_the_file
}

enter_keeps_the_big_file() {
    activate "$main_win" || return 1
    choose_menu "$prog_pid" f w || return 1
    wait_window "$win_pid" "$OVERWRITE" "$WAIT_SECONDS" || return 1
    box_win=$found
    activate "$box_win" || return 1
    xdotool key Return
    wait_until "$WAIT_SECONDS" 'the question to close' window_gone "$box_win" || return 1
    cmp -s "$session_dir/big.txt" "$session_dir/big.orig" || {
        why="big.txt is now $(stat -c %s "$session_dir/big.txt") bytes"
        return 1
    }
}

big_scenario() {
    start_program big "$session_dir/big.txt"
    check 'a file longer than the window takes: its message comes first' box_comes_first ||
        return 1
    check 'Enter dismisses it; the window shows the start of the file' \
        enter_dismisses_box 'Kowabi - big.txt' || return 1
    check 'Alt+F W, Enter: No is the default, the file keeps all its bytes' \
        enter_keeps_the_big_file || return 1
    check 'File > Exit ends the program, nothing changed' exits_by_menu
}

tag_cut_marks_the_title() {
    activate "$main_win" || return 1
    choose_menu "$prog_pid" e h || return 1
    wait_title '*Kowabi - tags.txt' || return 1
    copied_is $'m=   x    \nt=1         2'
}

ctrl_z_gives_it_back() {
    xdotool key ctrl+z
    wait_title 'Kowabi - tags.txt' || return 1
    copied_is $'m=<b>x</b>\nt=1<2 and 3>2'
}

over_write_writes_the_decoded_text() {
    activate "$main_win" || return 1
    choose_menu "$prog_pid" f w || return 1
    wait_window "$win_pid" "$OVERWRITE" "$WAIT_SECONDS" || return 1
    activate "$found" || return 1
    xdotool key Return # Yes is the default of the ordinary question
    wait_until "$WAIT_SECONDS" 'tags.txt to hold the decoded text' \
        cmp -s "$session_dir/tags.txt" "$session_dir/tags.expected"
}

tag_cut_scenario() {
    start_program tags "$session_dir/tags.txt"
    check 'a form with tags opens' main_window_titled 'Kowabi - tags.txt' || return 1
    check 'Alt+E H blanks the tags; the title is "*Kowabi - tags.txt"' tag_cut_marks_the_title ||
        return 1
    check 'Ctrl+Z brings the text back whole, and the "*" goes' ctrl_z_gives_it_back || return 1
    check 'Alt+F W, Enter: the file holds the decoded text' over_write_writes_the_decoded_text ||
        return 1
    check 'File > Exit ends the program, nothing changed' exits_by_menu
}

bogus_without_display() {
    local out rc=0
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --bogus 2>&1 >/dev/null) || rc=$?
    [[ $rc == 2 && $out == "kowabi: unknown option '--bogus'"* ]] || {
        why="exit $rc, said: $out"
        return 1
    }
}

main() {
    take_program "PROGRAM [QUESTION.png]" 1 "$@"
    question_shot=${shot_paths[0]:-}
    need_tools Xvfb openbox xdotool xwininfo xprop xclip import cmp
    check 'env -u DISPLAY kowabi --bogus: exit 2, the option named' bogus_without_display
    open_session
    write_files
    run_scenario typed_scenario
    run_scenario big_scenario
    run_scenario tag_cut_scenario
    close_count
}

main "$@"
