#!/usr/bin/env bash
# Copy, Help, About and Quick Save with its folder chooser end to end: the built program on a private Xvfb
# display, driven by keyboard; another program reads what Copy put on the clipboard. Then the
# program's options on a terminal without any display. Prints one line per check and a count.
# Usage: help_about_copy_test.sh PROGRAM [HELP.png ABOUT.png QUICKSAVE.png]
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

help_shot=''
about_shot=''
quick_shot=''
dialog_win=''
chosen=''

# A form whose fields decode to Japanese text in code page 932: 名前=山田 and メモ=ｱｲｳ
write_form() {
    form=$session_dir/form.txt
    printf '%s\n' '%96%BC%91%4F=%8E%52%93%63&%83%81%83%82=%B1%B2%B3' >"$form"
}

# Another program reads the decoded text, as Unicode, one LF after each line.
copy_reaches_other_programs() {
    mark_clipboard "marker-$RANDOM" || return 1
    choose_menu "$prog_pid" e c || return 1
    wait_until 5 'the copied text on the clipboard' clipboard_is $'名前=山田\nメモ=ｱｲｳ'
}

dialog_opens() {
    local menu=$1 item=$2 title=$3
    activate "$main_win" || return 1
    choose_menu "$prog_pid" "$menu" "$item" || return 1
    wait_window "$prog_pid" "$title" 5 || return 1
    dialog_win=$found
    activate "$dialog_win"
}

# From OK, four tabs reach Browse; the chooser takes a folder typed into its name field.
browse_chooses() {
    chosen=$session_dir/chosen
    mkdir -p "$chosen"
    xdotool key Tab Tab Tab Tab Return
    wait_window "$prog_pid" 'Choose Folder' 5 || return 1
    local browser=$found
    activate "$browser" || return 1
    sleep 0.3 # the chooser reads the folder it starts in
    xdotool key ctrl+a
    type_text "$chosen"
    xdotool key Return
    wait_until 5 'the chooser to close' window_gone "$browser" || return 1
    activate "$dialog_win" || return 1
    wait_until 5 'the folder in the profile' grep -qsx "DefaultFolder=$chosen" \
        "$XDG_CONFIG_HOME/kowabi.ini"
}

# Browse keeps the focus: one more tab reaches OK.
quick_save_writes() {
    xdotool key Tab Return
    wait_until 5 'Quick Save to close' window_gone "$dialog_win" || return 1
    wait_until 5 'the file in the chosen folder' test -f "$chosen/form.txt" || return 1
    local expected
    expected=$(printf '%s\r\n' '名前=山田' 'メモ=ｱｲｳ' | iconv -f UTF-8 -t CP932 | od -An -tx1)
    [[ $(od -An -tx1 "$chosen/form.txt") == "$expected" ]] || {
        why="it holds: $(od -An -tx1 "$chosen/form.txt")"
        return 1
    }
}

# Typing and Enter in the viewer change nothing and leave it open; Escape closes it.
escape_closes_dialog() {
    xdotool key Escape
    wait_until 5 'the dialog to close' window_gone "$dialog_win"
}

# Tab goes round OK alone: the stamp takes no focus, so Enter still presses OK.
about_keeps_focus_on_ok() {
    xdotool key Tab Tab Tab Return
    wait_until 5 'Enter to close the about box' window_gone "$dialog_win"
}

program_ends() {
    activate "$main_win" || return 1
    xdotool key alt+f x
    wait_until "$EXIT_SECONDS" 'the program to end' program_ended
}

# On a terminal, without any display: the usage and the version, and a wrong option.
options_without_display() {
    local out rc
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --help) || {
        why="--help exited with $?"
        return 1
    }
    [[ $out == 'Usage: kowabi [FILE]'* && $out == *"Settings: $XDG_CONFIG_HOME/kowabi.ini"* ]] || {
        why="--help printed: $out"
        return 1
    }
    out=$(env -u DISPLAY "$program" --version) || {
        why="--version exited with $?"
        return 1
    }
    local stamp='^kowabi [0-9.]+'$'\n''KOWABI [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} [0-9:]{8}$'
    [[ $out =~ $stamp ]] || {
        why="--version printed: $out"
        return 1
    }
    rc=0
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --bogus 2>&1 >/dev/null) || rc=$?
    [[ $rc == 2 && $out == "kowabi: unknown option '--bogus'"* ]] || {
        why="--bogus exited with $rc and said: $out"
        return 1
    }
}

scenario() {
    write_form
    start_program kowabi "$form"
    check 'the main window comes up with the decoded form' \
        main_window_titled 'Kowabi - form.txt' || return 1
    check 'Edit > Copy: another program reads the text' copy_reaches_other_programs || return 1
    check 'Help > Help opens "Text View"' dialog_opens h h 'Text View' || return 1
    check 'a picture of the help text' save_shot "$dialog_win" "$help_shot" || return 1
    check 'Escape closes the help' escape_closes_dialog || return 1
    check 'Help > About opens "About Kowabi for Linux"' \
        dialog_opens h a 'About Kowabi for Linux' || return 1
    check 'a picture of the about box' save_shot "$dialog_win" "$about_shot" || return 1
    check 'Tab never leaves OK: Enter closes the about box' about_keeps_focus_on_ok || return 1
    check 'File > Quick Save opens "Kowabi Quick Save"' \
        dialog_opens f q 'Kowabi Quick Save' || return 1
    check 'a picture of the Quick Save dialog' save_shot "$dialog_win" "$quick_shot" || return 1
    check 'Browse opens "Choose Folder"; a folder typed there is taken' browse_chooses || return 1
    check 'OK writes into that folder; the profile holds it' quick_save_writes || return 1
    check 'File > Exit ends the program' program_ends || return 1
    check 'kowabi --help, --version and a wrong option, with no display' options_without_display
}

main() {
    take_program "PROGRAM [HELP.png ABOUT.png QUICKSAVE.png]" 3 "$@"
    help_shot=${shot_paths[0]:-} about_shot=${shot_paths[1]:-} quick_shot=${shot_paths[2]:-}
    need_tools Xvfb openbox xdotool xwininfo xprop xclip import iconv od
    open_session
    run_scenario scenario
    close_count
}

main "$@"
