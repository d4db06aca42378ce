#!/usr/bin/env bash
# The program on a Wayland compositor that has a seat: Weston nested on a private Xvfb display,
# whose keyboard and pointer it takes for its own (the headless compositor has none, so no
# keyboard and no clipboard). Edit > Copy, pressed through the accessibility bus, read back by
# another Wayland client (wl-paste): the plain text and the program's own format (the
# document's bytes, CR LF line ends). Then, by keyboard through fcitx5 and anthy: romaji typed
# into the Wayland window, converted, committed, Ctrl+A Ctrl+C read back by wl-paste, and
# File > Over Write by keyboard saving it. File > Exit ends the program. Skipped, with the
# reason, where Weston, Qt's plugin, wl-clipboard or AT-SPI is not installed; the typing alone
# where fcitx5 is not. Prints one line per check and a count.
# Usage: wayland_seat_test.sh PROGRAM [SHOTS_DIR]
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
readonly WAIT_SECONDS=5
readonly OWN_FORMAT=application/x-kowabi-cp65001-bytes
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"
# shellcheck source-path=SCRIPTDIR source=atspi_session.sh
source "$HERE/atspi_session.sh"
# shellcheck source-path=SCRIPTDIR source=weston_session.sh
source "$HERE/weston_session.sh"
# shellcheck source-path=SCRIPTDIR source=fcitx5_session.sh
source "$HERE/fcitx5_session.sh"

shots=''
form=''
pasted=''
no_ime='' # why the typing is skipped, if it is

# paste [TYPE]: the compositor's clipboard as wl-paste reads it, in hex.
paste() {
    pasted=$(timeout 5 wl-paste --no-newline ${1:+--type "$1"} 2>&1 | hex_of)
}

pastes() {
    paste "$1" && [[ $pasted == "$2" ]]
}

# pastes_as TYPE HEX: wl-paste reads HEX as TYPE (the plain text when TYPE is empty).
pastes_as() {
    wait_until "$WAIT_SECONDS" "wl-paste to read ${1:-the text}" pastes "$1" "$2" || {
        why="$why; it read $pasted"
        return 1
    }
}

copies() {
    act press 'menu item' Copy || return 1
    # name=山田 and its line end: LF as text, CR LF as the document's UTF-8 bytes.
    pastes_as '' 6e616d653de5b1b1e794b00a || return 1
    pastes_as "$OWN_FORMAT" 6e616d653de5b1b1e794b00d0a
}

# Weston names its window by _NET_WM_NAME alone, which xdotool's --name does not read.
weston_window() {
    window=$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n1)
    [[ -n $window ]]
}

# Weston's own window on the X display takes the keyboard, as a click on it would.
focus_weston() {
    local window=''
    wait_until "$WAIT_SECONDS" "Weston's window on the display" weston_window || return 1
    activate "$window"
}

# The compositor's last word to the program about the keyboard gave it the focus. Another
# client that shows itself (wl-paste does, to read the clipboard) takes it for a while.
has_keyboard() {
    [[ $(grep -Eo 'wl_keyboard@[0-9]+\.(enter|leave)\(' "$prog_log" | tail -n1) == *enter* ]]
}

# The keyboard, as a person gives it: Weston's window on the display, and the program's window
# in it, which the compositor focuses once no other client is shown.
keyboard_to_program() {
    focus_weston || return 1
    wait_until "$WAIT_SECONDS" 'the keyboard to come to the program' has_keyboard
}

# "nihongo" through fcitx5 at the end of the text.
types_through_anthy() {
    keyboard_to_program || return 1
    xdotool key ctrl+End
    ime_turn_on || return 1
    type_converted nihongo
    # 日本語 after name=山田 and its line end.
    reads $'text\ttext\tname=山田\\n日本語'
}

copies_by_keyboard() {
    xdotool key ctrl+a ctrl+c
    pastes_as '' 6e616d653de5b1b1e794b00ae697a5e69cace8aa9e
}

# How many popups the compositor has placed for the program (a menu shows as one).
popups_configured() {
    grep -Ec 'xdg_popup@[0-9]+\.configure\(' "$prog_log" || true
}

popup_after() {
    (($(popups_configured) > $1))
}

# File > Over Write by its mnemonics, from the menu's popup on Wayland. The mnemonic goes once
# the File menu's popup is placed; on a loaded machine the popup may take the keyboard after
# the key, which is then lost, so a try that brings no question is closed and made again.
opens_the_question_by_keyboard() {
    local before
    before=$(popups_configured)
    xdotool key alt+f
    wait_until "$WAIT_SECONDS" 'the File menu to show' popup_after "$before" || return 1
    sleep 0.2
    xdotool key w
    wait_until 5 'the Over Write question' read_holds $'window\t上書き保存の確認'
}

over_writes_by_keyboard() {
    keyboard_to_program || return 1
    local try
    for try in 1 2 3; do
        opens_the_question_by_keyboard && break
        ((try < 3)) || return 1
        xdotool key Escape
        keyboard_to_program || return 1
    done
    xdotool key Return
    # name=山田, a CR LF line end and 日本語, in UTF-8 as the document was loaded.
    comes_to_hold "$form" 6e616d653de5b1b1e794b00d0ae697a5e69cace8aa9e \
        'Over Write to leave the typed text'
}

scenario() {
    check 'a private session bus and accessibility bus' start_buses || return 1
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    if [[ -z $no_ime ]]; then
        check "$IME_NAME run on the display" start_ime || return 1
    fi
    check 'Weston runs nested on the display' start_weston --backend=x11-backend.so --use-pixman ||
        return 1
    start_wayland_program || return 1
    check 'the form shows in a window of the compositor' shows_the_loaded_form || return 1
    check "the edit's text reads as the document" reads $'text\ttext\tname=山田\\n' || return 1
    check 'Edit > Copy gives wl-paste the text and the document bytes' copies || return 1
    if [[ -n $no_ime ]]; then
        skip "typing on Wayland through $IME_NAME: $no_ime"
    else
        check 'romaji typed, converted and committed through anthy on Wayland' \
            types_through_anthy || return 1
        check 'Ctrl+A Ctrl+C gives wl-paste the typed text' copies_by_keyboard || return 1
        check 'File > Over Write by keyboard saves it' over_writes_by_keyboard || return 1
    fi
    check 'File > Exit ends it' exits_by_menu_item
}

main() {
    take_program 'PROGRAM [SHOTS_DIR]' 0 "${1:-}"
    shots=${2:-}
    need_tools Xvfb openbox xdotool
    local missing
    if missing=$(wayland_missing wl-paste) || missing=$(a11y_missing); then
        skip "the program on Wayland with a seat: $missing"
        close_count
        return
    fi
    no_ime=$(ime_missing) || true
    open_session
    form=$session_dir/form.txt
    printf '%s\n' 'name=%E5%B1%B1%E7%94%B0' >"$form"
    run_scenario scenario
    close_count
}

main "$@"
