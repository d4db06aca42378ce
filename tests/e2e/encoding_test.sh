#!/usr/bin/env bash
# A UTF-8 form end to end: the built program on a private Xvfb display, driven by keyboard.
# The submission opens readable (another program reads what Edit > Copy put on the
# clipboard), Window > Encoding shows the same bytes in another code page and is stored,
# and Over Write leaves the file's bytes as the decoded bytes whichever page shows them.
# Then its Shift-JIS twin. Prints one line per check and a count.
# Usage: encoding_test.sh PROGRAM [TWINS.png]  (the UTF-8 window beside the Shift-JIS one)
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

twins_shot=''
readonly TEXT=$'名前=山田\nメモ=日本語のテキスト'

# The same two fields as a browser sends them from a UTF-8 page and from a Shift-JIS one.
write_forms() {
    mkdir -p "$session_dir/utf8" "$session_dir/sjis"
    printf '%s\n' '%E5%90%8D%E5%89%8D=%E5%B1%B1%E7%94%B0&%E3%83%A1%E3%83%A2=%E6%97%A5%E6%9C%AC%E8%AA%9E%E3%81%AE%E3%83%86%E3%82%AD%E3%82%B9%E3%83%88' \
        >"$session_dir/utf8/form.txt"
    printf '%s\n' '%96%BC%91O=%8ER%93c&%83%81%83%82=%93%FA%96%7B%8C%EA%82%CC%83e%83L%83X%83g' \
        >"$session_dir/sjis/form.txt"
    # What Over Write must leave: the decoded bytes, UTF-8 as they came, CR LF line ends.
    printf '%s\r\n' '名前=山田' 'メモ=日本語のテキスト' >"$session_dir/utf8/expected"
}

copy_is_not_the_text() {
    mark_clipboard "marker-$RANDOM" || return 1
    activate "$main_win" || return 1
    choose_menu "$prog_pid" e c || return 1
    wait_until 5 'the copy to replace the marker' clipboard_has_no_marker || return 1
    [[ $(clipboard) != "$TEXT" ]] || {
        why='Shift-JIS still reads as the UTF-8 text'
        return 1
    }
}

clipboard_has_no_marker() {
    local text
    text=$(clipboard) || return 1
    [[ $text != marker-* ]]
}

# Window > Encoding by keyboard: Alt+W, Down to "&Encoding", Right into it, then DOWNS
# times Down from "Auto" and Enter. The choice is in the profile at once.
choose_encoding() {
    local downs=$1 stored=$2 i
    activate "$main_win" || return 1
    xdotool key alt+w
    wait_until 5 'the Window menu to open' has_popup "$prog_pid" || return 1
    xdotool key Down Right
    sleep 0.2 # the submenu opens
    for ((i = 0; i < downs; i++)); do xdotool key Down; done
    xdotool key Return
    wait_until 5 'the menus to close' has_no_popup "$prog_pid" || return 1
    wait_until 5 "Encoding=$stored in the profile" grep -qsx "Encoding=$stored" "$(profile_file)"
}

over_write_keeps_the_bytes() {
    activate "$main_win" || return 1
    choose_menu "$prog_pid" f w || return 1
    wait_window "$prog_pid" '上書き保存の確認' 5 || return 1
    xdotool key Return # Yes is the default button
    wait_until 5 'form.txt to hold the decoded UTF-8 bytes' \
        cmp -s "$session_dir/utf8/form.txt" "$session_dir/utf8/expected"
}

shot_of() {
    [[ -z $twins_shot ]] && return 0
    save_shot "$main_win" "$session_dir/$1.png"
}

utf8_scenario() {
    start_program kowabi "$session_dir/utf8/form.txt"
    check 'a UTF-8 form opens' main_window_titled 'Kowabi - form.txt' || return 1
    check 'Edit > Copy: another program reads the text as sent' menu_copy_is "$TEXT" || return 1
    check 'a picture of the UTF-8 window' shot_of utf8 || return 1
    check 'Window > Encoding > Shift-JIS by keyboard, stored as 932' \
        choose_encoding 1 932 || return 1
    check 'shown as Shift-JIS, the same bytes read otherwise' copy_is_not_the_text || return 1
    check 'File > Over Write, Enter: the file holds the decoded bytes' \
        over_write_keeps_the_bytes || return 1
    check 'Window > Encoding > Auto, stored as auto' choose_encoding 0 auto || return 1
    check 'Auto reads the text again' menu_copy_is "$TEXT" || return 1
    check 'File > Exit ends the program' exits_by_menu
}

sjis_scenario() {
    start_program kowabi "$session_dir/sjis/form.txt"
    check 'its Shift-JIS twin opens' main_window_titled 'Kowabi - form.txt' || return 1
    check 'Edit > Copy gives the same text' menu_copy_is "$TEXT" || return 1
    check 'a picture of the Shift-JIS window' shot_of sjis || return 1
    check 'File > Exit ends the program' exits_by_menu
}

main() {
    take_program "PROGRAM [TWINS.png]" 1 "$@"
    twins_shot=${shot_paths[0]:-}
    need_tools Xvfb openbox xdotool xwininfo xprop xclip import convert cmp
    open_session
    write_forms
    run_scenario utf8_scenario
    run_scenario sjis_scenario
    if [[ -n $twins_shot ]] && ((failed == 0)); then
        check 'the two pictures side by side' side_by_side "$session_dir/utf8.png" "$session_dir/sjis.png" "$twins_shot"
    fi
    close_count
}

main "$@"
