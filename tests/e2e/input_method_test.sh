#!/usr/bin/env bash
# Japanese typed through an input method, end to end: ENGINE (ibus or fcitx5, each with its
# anthy engine; ENGINE_session.sh) on a private Xvfb display, the program on a form file.
# Romaji typed, converted, committed into the edit, then File > Over Write: the file holds the
# converted text's bytes. Skipped, with the reason, where the input method or its anthy
# engine is not installed. Prints one line per check and a count.
# Usage: input_method_test.sh PROGRAM ENGINE [SHOTS_DIR]
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
readonly WAIT_SECONDS=5
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

shots=''
form=''

# Types "nihongo", converts it with Space and commits it with Enter at the end of the text.
types_through_anthy() {
    activate "$main_win" || return 1
    xdotool key ctrl+End
    ime_turn_on || return 1
    type_converted nihongo
}

over_writes_the_converted_text() {
    choose_menu "$prog_pid" f w || return 1
    wait_window "$prog_pid" '上書き保存の確認' "$WAIT_SECONDS" || return 1
    xdotool key Return # Yes is the default button
    # a=1, then 日本語 in Shift-JIS, the document's page, with CR LF line ends.
    comes_to_hold "$form" 613d310d0a93fa967b8cea 'Over Write to leave the converted text'
}

scenario() {
    check "$IME_NAME run on the display" start_ime || return 1
    start_program kowabi "$form" || return 1
    check 'the form shows' main_window_titled 'Kowabi - form.txt' || return 1
    check 'romaji typed, converted and committed through anthy' types_through_anthy || return 1
    check 'Over Write saves the converted text' over_writes_the_converted_text || return 1
    shot written
    # Over Write made the text the file's: no question about changes on the way out.
    check 'Alt+F4 ends it' closes_by_alt_f4
}

main() {
    local engine=${2:-}
    [[ $engine == ibus || $engine == fcitx5 ]] || {
        echo "usage: $0 PROGRAM ibus|fcitx5 [SHOTS_DIR]" >&2
        exit 2
    }
    take_program 'PROGRAM ENGINE [SHOTS_DIR]' 0 "$1"
    shots=${3:-}
    # shellcheck source-path=SCRIPTDIR source=ibus_session.sh
    source "$HERE/${engine}_session.sh"
    need_tools Xvfb openbox xdotool xwininfo
    local missing
    if missing=$(ime_missing); then
        skip "typing through $IME_NAME: $missing"
        close_count
        return
    fi
    open_session
    form=$session_dir/form.txt
    printf 'a=1\n' >"$form"
    run_scenario scenario
    close_count
}

main "$@"
