#!/usr/bin/env bash
# A Shift-JIS submission whose characters outside Shift-JIS came as decimal character
# references, as a browser writes them, beside its UTF-8 twin: the built program on a private
# Xvfb display, driven by keyboard. Both windows give the same text to Edit > Copy, Over Write
# of the Shift-JIS one leaves its bytes as they came, and kowabi-decode --to-utf8 writes the
# same text for both. Prints one line per check and a count.
# Usage: references_test.sh PROGRAM DECODER [TWINS.png]  (the Shift-JIS window beside the UTF-8)
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

decoder=''
twins_shot=''
# One text for both forms: a family name outside Shift-JIS, emoji, a ZWJ family, a flag,
# Korean and signs Shift-JIS lacks.
readonly FIELDS=(
    $'名前=\U00020BB7野家'
    $'注文=寿司\U0001F363とビール\U0001F37A'
    $'家族=\U0001F468\u200D\U0001F469\u200D\U0001F467'
    $'旗=\U0001F1EF\U0001F1F5'
    $'韓国=김민준'
    $'記号=© € é ♡'
)
TEXT=$(printf '%s\n' "${FIELDS[@]}")
readonly TEXT

# The text in Shift-JIS as a browser's form encoder makes it: each character the page cannot
# hold as a decimal reference.
as_shift_jis() {
    local text=$1 i ch bytes
    for ((i = 0; i < ${#text}; i++)); do
        ch=${text:i:1}
        if bytes=$(printf '%s' "$ch" | iconv -f UTF-8 -t CP932 2>/dev/null); then
            printf '%s' "$bytes"
        else
            printf '&#%d;' "'$ch"
        fi
    done
}

# NAME=VALUE fields joined by '&', each side percent-encoded in the page's bytes.
write_form() {
    local file=$1 convert=$2 field line='' name value
    for field in "${FIELDS[@]}"; do
        name=$(percent_encoded "$($convert "${field%%=*}")")
        value=$(percent_encoded "$($convert "${field#*=}")")
        line+="${line:+&}$name=$value"
    done
    printf '%s\n' "$line" >"$file"
}

as_utf8() { printf '%s' "$1"; }

write_forms() {
    mkdir -p "$session_dir/sjis" "$session_dir/utf8"
    write_form "$session_dir/sjis/form.txt" as_shift_jis
    write_form "$session_dir/utf8/form.txt" as_utf8
    # What Over Write must leave: the decoded bytes as sent, references as they came.
    "$decoder" "$session_dir/sjis/form.txt" >"$session_dir/sjis/expected"
    # And the text the batch decoder gives for each, before Over Write changes the first.
    "$decoder" --to-utf8 "$session_dir/sjis/form.txt" >"$session_dir/sjis/utf8.txt" 2>/dev/null
    "$decoder" --to-utf8 "$session_dir/utf8/form.txt" >"$session_dir/utf8/utf8.txt" 2>/dev/null
}

over_write_keeps_the_bytes() {
    activate "$main_win" || return 1
    choose_menu "$prog_pid" f w || return 1
    wait_window "$prog_pid" '上書き保存の確認' 5 || return 1
    xdotool key Return
    wait_until 5 'form.txt to hold the bytes as sent' \
        cmp -s "$session_dir/sjis/form.txt" "$session_dir/sjis/expected"
}

decoder_gives_the_same_for_both() {
    local sjis utf8
    sjis=$(<"$session_dir/sjis/utf8.txt")
    utf8=$(<"$session_dir/utf8/utf8.txt")
    [[ -n $sjis && $sjis == "$utf8" ]] || {
        why="Shift-JIS gives \"$(one_line "$sjis")\", UTF-8 \"$(one_line "$utf8")\""
        return 1
    }
}

shot_of() {
    [[ -z $twins_shot ]] && return 0
    activate "$main_win" || return 1
    xdotool key ctrl+Home
    save_shot "$main_win" "$session_dir/$1.png"
}

sjis_scenario() {
    start_program kowabi "$session_dir/sjis/form.txt"
    check 'a Shift-JIS form with character references opens' \
        main_window_titled 'Kowabi - form.txt' || return 1
    check 'Edit > Copy gives the characters the customer typed' menu_copy_is "$TEXT" || return 1
    check 'a picture of the Shift-JIS window' shot_of sjis || return 1
    check 'File > Over Write, Enter: the bytes stay as they came' over_write_keeps_the_bytes ||
        return 1
    check 'File > Exit ends the program' exits_by_menu
}

utf8_scenario() {
    start_program kowabi "$session_dir/utf8/form.txt"
    check 'its UTF-8 twin opens' main_window_titled 'Kowabi - form.txt' || return 1
    check 'Edit > Copy gives the same text' menu_copy_is "$TEXT" || return 1
    check 'a picture of the UTF-8 window' shot_of utf8 || return 1
    check 'File > Exit ends the program' exits_by_menu
}

main() {
    if (($# < 2)); then
        echo "usage: $0 PROGRAM DECODER [TWINS.png]" >&2
        exit 2
    fi
    decoder=$(realpath "$2")
    take_program "PROGRAM DECODER [TWINS.png]" 1 "$1" "${@:3}"
    twins_shot=${shot_paths[0]:-}
    need_tools Xvfb openbox xdotool xwininfo xprop xclip import convert cmp iconv od
    open_session
    write_forms
    run_scenario sjis_scenario
    run_scenario utf8_scenario
    check 'kowabi-decode --to-utf8 writes the same text for both' decoder_gives_the_same_for_both
    if [[ -n $twins_shot ]] && ((failed == 0)); then
        check 'the two pictures side by side' side_by_side "$session_dir/sjis.png" "$session_dir/utf8.png" "$twins_shot"
    fi
    close_count
}

main "$@"
