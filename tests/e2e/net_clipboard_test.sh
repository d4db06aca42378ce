#!/usr/bin/env bash
# The network clipboard end to end: the built program on a private Xvfb display, driven by
# keyboard. Net Set's question, its view of the file's present content, Escape, and Net Get.
# Prints one line per check and a closing count.
# Usage: net_clipboard_test.sh PROGRAM [QUESTION.png VIEWER.png]
#   QUESTION, VIEWER: where to save pictures of the overwrite question and of the viewer.
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

question_shot=''
viewer_shot=''
question_win=''
viewer_win=''
net_file=''

# The file another machine left on the share: Japanese text in code page 932.
write_net_file() {
    mkdir -p "$session_dir/share"
    net_file=$session_dir/share/clip.txt
    printf '%s\r\n' 'ネットワーク・クリップボードの中身です。' \
        '別のマシンから送られた日本語のテキスト。' '' \
        'ｶﾀｶﾅ（半角）と全角ＡＢＣ、記号「」・〒' \
        'A line long enough to wrap at the right edge of the viewer, since it has no horizontal scroll bar at all.' |
        iconv -f UTF-8 -t CP932 >"$net_file"
    cp "$net_file" "$session_dir/before.txt"
    printf '[Kowabi]\nNetworkFile=%s\n' "$net_file" >"$XDG_CONFIG_HOME/kowabi.ini"
}

question_opens() {
    choose_menu "$prog_pid" n s || return 1
    wait_window "$prog_pid" 'OverWrite NetClipbord' 5 || return 1
    question_win=$found
    activate "$question_win"
}

# OK has the focus; two tabs reach the view button.
view_opens() {
    xdotool key Tab Tab Return
    wait_window "$prog_pid" 'Text View' 5 || return 1
    viewer_win=$found
    activate "$viewer_win"
}

# Enter and typing change nothing in the viewer and do not close it.
viewer_refuses_edits() {
    xdotool key Return
    type_text 'typed'
    sleep 0.3
    is_shown "$viewer_win" || {
        why='Enter or typing closed the viewer'
        return 1
    }
}

escape_closes_viewer_only() {
    xdotool key Escape
    wait_until 5 'the viewer to close' window_gone "$viewer_win" || return 1
    is_shown "$question_win" || {
        why='the question closed with the viewer'
        return 1
    }
}

escape_refuses_set() {
    activate "$question_win" || return 1
    xdotool key Escape
    wait_until 5 'the question to close' window_gone "$question_win" || return 1
    cmp -s "$net_file" "$session_dir/before.txt" || {
        why='the network file changed'
        return 1
    }
}

get_sets_title() {
    activate "$main_win" || return 1
    choose_menu "$prog_pid" n g || return 1
    wait_until 5 'the title "Kowabi - NetworkClipboard"' has_title 'Kowabi - NetworkClipboard'
}

program_ends() {
    xdotool key alt+f x
    wait_until "$EXIT_SECONDS" 'the program to end' program_ended
}

scenario() {
    write_net_file
    start_program kowabi
    check 'the main window comes up' main_window_titled Kowabi || return 1
    check 'Net > Set asks "OverWrite NetClipbord"' question_opens || return 1
    check 'a picture of the question' save_shot "$question_win" "$question_shot" || return 1
    check 'its view button opens "Text View" over it' view_opens || return 1
    check 'a picture of the viewer' save_shot "$viewer_win" "$viewer_shot" || return 1
    check 'Enter and typing leave the viewer open' viewer_refuses_edits || return 1
    check 'Escape closes the viewer; the question stays' escape_closes_viewer_only || return 1
    check 'Escape answers the question: the file is unchanged' escape_refuses_set || return 1
    check 'Net > Get titles the window "Kowabi - NetworkClipboard"' get_sets_title || return 1
    check 'File > Exit ends the program' program_ends
}

main() {
    take_program "PROGRAM [QUESTION.png VIEWER.png]" 2 "$@"
    question_shot=${shot_paths[0]:-} viewer_shot=${shot_paths[1]:-}
    need_tools Xvfb openbox xdotool xwininfo xprop import iconv cmp
    open_session
    run_scenario scenario
    close_count
}

main "$@"
