#!/usr/bin/env bash
# The program on a Wayland compositor: Weston's headless backend drawing with pixman, Qt's
# wayland plugin, a form file on the command line. What the program says to the compositor
# (WAYLAND_DEBUG) must show a top-level window titled after the loaded file, configured and
# drawn into, and the compositor's own picture must show it. Through the accessibility bus
# (the headless compositor has no seat, so no keyboard): the edit reads as the document, text
# appended there is written by File > Over Write, and File > Exit ends the program. Skipped,
# with the reason, where Weston or the plugin is not installed; the accessibility checks
# alone where AT-SPI is not. Prints one line per check and a count.
# Usage: wayland_test.sh PROGRAM [SHOTS_DIR]
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
readonly WAIT_SECONDS=5
# The edit's page at its default size is some 170,000 near-white pixels; Weston's background
# and panel have next to none.
readonly LIGHT_PIXELS=50000
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"
# shellcheck source-path=SCRIPTDIR source=atspi_session.sh
source "$HERE/atspi_session.sh"
# shellcheck source-path=SCRIPTDIR source=weston_session.sh
source "$HERE/weston_session.sh"

shots=''
form=''
pressing='' # the job pressing Over Write through the accessibility bus, until it is answered

# A fresh home and runtime folder, and Weston's headless backend. It draws nothing unless
# given a renderer; --debug lets weston-screenshooter ask for the output's picture.
open_headless_session() {
    make_session_home
    unset DISPLAY
    start_weston --backend=headless-backend.so --use-pixman --debug
}

# weston_shot NAME: the compositor's picture of its output as NAME.png in the session folder,
# and in `shots` if one is set.
weston_shot() {
    local dir=$session_dir/shot-$1 made
    mkdir -p "$dir"
    sleep 0.3 # the last paint
    (cd "$dir" && timeout 10 weston-screenshooter) >"$dir.log" 2>&1 || {
        why="weston-screenshooter failed: $(one_line "$(cat "$dir.log")")"
        return 1
    }
    made=$(find "$dir" -name '*.png' | head -n1)
    [[ -n $made ]] || {
        why='weston-screenshooter saved no picture'
        return 1
    }
    mv "$made" "$session_dir/$1.png"
    keep_shot "$session_dir/$1.png"
}

# The pixels of a picture lighter than 92% grey: the edit's page, active or not.
light_pixels() {
    convert "$1" -colorspace gray -threshold 92% -format '%[fx:round(mean*w*h)]' info:
}

shows_a_page() {
    weston_shot "$1" || return 1
    light=$(light_pixels "$session_dir/$1.png")
    ((light >= LIGHT_PIXELS))
}

# pictured NAME: the compositor's picture, NAME.png, shows the main window's edit.
pictured() {
    local light=''
    wait_until "$WAIT_SECONDS" "a picture with an edit's page" shows_a_page "$1" || {
        why="$why: ${light:-no} light pixels, fewer than $LIGHT_PIXELS"
        return 1
    }
}

appends() {
    act append "$1" || return 1
    reads $'text\ttext\tname=山田\\n'"$1" || return 1
    reads $'window\t*Kowabi - form.txt'
}

# Over Write's Press returns once its question is answered: it runs as a job of its own.
asks_over_write() {
    act press 'menu item' 'Over Write' &
    pressing=$!
    track_pid "$pressing"
    reads $'window\t上書き保存の確認' || return 1
    reads $'name\tlabel\t[ '"$form"' ] へ上書き保存しますか？'
}

# The question's Yes writes the text, then the press of Over Write comes back done.
yes_over_writes() {
    act press 'push button' 'はい(Y)' || return 1
    wait "$pressing" || {
        why='the press of Over Write failed'
        return 1
    }
    # name=山田 as loaded, UTF-8, a CR LF line end, then what was appended.
    bytes_are "$form" 6e616d653de5b1b1e794b00d0a26613d31 || {
        why="the file holds $(hex_of "$form")"
        return 1
    }
    reads $'window\tKowabi - form.txt'
}

accessible_checks() {
    check "the edit's text reads as the document" reads $'text\ttext\tname=山田\\n' || return 1
    check 'text appended to the edit reads there, and the title says it changed' \
        appends '&a=1' || return 1
    check 'File > Over Write asks its question, naming the file' asks_over_write || return 1
    check "the compositor's picture shows the question" weston_shot question || return 1
    check 'Yes writes the appended text, and the title says it is saved' yes_over_writes ||
        return 1
    check 'File > Exit ends it' exits_by_menu_item
}

scenario() {
    local lack=''
    if lack=$(a11y_missing); then
        skip "the program on Wayland through AT-SPI: $lack"
    else
        check 'a private session bus and accessibility bus' start_buses || return 1
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    fi
    printf '%s\n' 'name=%E5%B1%B1%E7%94%B0' >"$form"
    start_wayland_program || return 1
    check 'the form shows in a window of the compositor' shows_the_loaded_form || return 1
    check "the compositor's picture shows the window" pictured loaded || return 1
    check 'the program still runs' is_running "$prog_pid" || return 1
    [[ -n $lack ]] || accessible_checks
}

main() {
    take_program 'PROGRAM [SHOTS_DIR]' 0 "${1:-}"
    shots=${2:-}
    local missing
    if missing=$(wayland_missing weston-screenshooter); then
        skip "the program on Wayland: $missing"
        close_count
        return
    fi
    open_session open_headless_session Weston
    form=$session_dir/form.txt
    run_scenario scenario
    close_count
}

main "$@"
