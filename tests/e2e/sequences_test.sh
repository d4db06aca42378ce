#!/usr/bin/env bash
# Emoji and variation sequences of a UTF-8 form end to end: the built program on a private
# Xvfb display, driven by keyboard. Each sequence shows as itself beside the marks of bytes
# that are no character, and the edit's copy and Edit > Copy hand another program exactly
# the code points that were sent. Prints one line per check and a count.
# Usage: sequences_test.sh PROGRAM [WINDOW.png]
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

window_shot=''
# Heart with VS16, 葛 with an ideographic variation selector, a ZWJ family, the flag of
# Scotland in tag characters, a keycap; the last field ends in a lead byte cut short.
readonly FIELDS=(
    $'気持ち=ハート\u2764\uFE0F'
    $'名前=\u845B\U000E0100城'
    $'家族=\U0001F468\u200D\U0001F469\u200D\U0001F467'
    $'旗=\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F'
    $'番号=1\uFE0F\u20E3'
)
SHOWN="$(printf '%s\n' "${FIELDS[@]}")"$'\n末尾=x〖81〗'
readonly SHOWN
# Edit > Copy hands over the text as a plain text copy converts it: a byte that starts no
# character is U+FFFD there.
COPIED="$(printf '%s\n' "${FIELDS[@]}")"$'\n末尾=x\uFFFD'
readonly COPIED

write_form() {
    local field line=''
    for field in "${FIELDS[@]}"; do
        line+="$(percent_encoded "${field%%=*}")=$(percent_encoded "${field#*=}")&"
    done
    line+="$(percent_encoded '末尾')=x%81"
    printf '%s\n' "$line" >"$session_dir/form.txt"
}

edit_copy_gives() {
    activate "$main_win" || return 1
    copied_is "$1"
}

# The picture without the copy's selection over the text.
shot_of_window() {
    activate "$main_win" || return 1
    xdotool key ctrl+Home
    save_shot "$main_win" "$window_shot"
}

sequences_scenario() {
    start_program kowabi "$session_dir/form.txt"
    check 'a UTF-8 form of emoji and variation sequences opens' \
        main_window_titled 'Kowabi - form.txt' || return 1
    check 'Ctrl+A Ctrl+C: another program reads each sequence as sent, the mark as shown' \
        edit_copy_gives "$SHOWN" || return 1
    check 'Edit > Copy gives the same code points' menu_copy_is "$COPIED" || return 1
    check 'a picture of the window' shot_of_window || return 1
    check 'File > Exit ends the program' exits_by_menu
}

main() {
    take_program "PROGRAM [WINDOW.png]" 1 "$@"
    window_shot=${shot_paths[0]:-}
    need_tools Xvfb openbox xdotool xwininfo xprop xclip import od
    open_session
    write_form
    run_scenario sequences_scenario
    close_count
}

main "$@"
