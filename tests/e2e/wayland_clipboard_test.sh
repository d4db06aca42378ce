#!/usr/bin/env bash
# Edit > Copy on a Wayland compositor, read back by another Wayland client (wl-paste). The
# headless compositor has no seat, so no clipboard: here Weston runs nested on a private Xvfb
# display, whose keyboard and pointer make its seat. Edit > Copy is pressed through the
# accessibility bus; the plain text and the program's own format (the document's bytes, CR LF
# line ends) must both come back, then File > Exit ends the program. Skipped, with the
# reason, where Weston, Qt's plugin, wl-clipboard or AT-SPI is not installed. Prints one line
# per check and a count.
# Usage: wayland_clipboard_test.sh PROGRAM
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

form=''
pasted=''

# paste [TYPE]: the compositor's clipboard as wl-paste reads it, in hex.
paste() {
    pasted=$(timeout 5 wl-paste --no-newline ${1:+--type "$1"} 2>&1 | od -An -tx1 -v |
        tr -d ' \n')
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

# File > Exit ends the program, which may go before it answers the press.
exits_by_menu_item() {
    act press 'menu item' Exit || true
    ends_cleanly
}

scenario() {
    check 'a private session bus and accessibility bus' start_buses || return 1
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    check 'Weston runs nested on the display' start_weston --backend=x11-backend.so --use-pixman ||
        return 1
    # What was copied is the clipboard's (QClipboard::setMimeData), and Qt's wayland plugin
    # never frees it at the exit: in a sanitizer build this program's leaks go unchecked here.
    # wayland_test.sh checks them on Wayland, with nothing copied.
    ASAN_OPTIONS=${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0 start_wayland_program || return 1
    check 'the form shows in a window of the compositor' shows_the_loaded_form || return 1
    check "the edit's text reads as the document" reads $'text\ttext\tname=山田\\n' || return 1
    check 'Edit > Copy gives wl-paste the text and the document bytes' copies || return 1
    check 'File > Exit ends it' exits_by_menu_item
}

main() {
    take_program 'PROGRAM' 0 "$@"
    need_tools Xvfb openbox
    local missing
    if missing=$(wayland_missing wl-paste) || missing=$(a11y_missing); then
        skip "the clipboard on Wayland: $missing"
        close_count
        return
    fi
    open_session
    form=$session_dir/form.txt
    printf '%s\n' 'name=%E5%B1%B1%E7%94%B0' >"$form"
    run_scenario scenario
    close_count
}

main "$@"
