#!/usr/bin/env bash
# End-to-end checks of the built program on a private Xvfb display with openbox, driven by
# keyboard and mouse as a person would. Prints one line per check and a closing count.
# Usage: desktop_test.sh PROGRAM [SCREENSHOT.png]
#   SCREENSHOT: where to save the picture of the main window showing the decoded example.
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly EXAMPLE=$HERE/../../examples/form.txt
readonly START_SECONDS=20 # a cold start of a Qt program on a busy machine
readonly EXIT_SECONDS=10  # Qt takes about a second to end after its last window closes
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

screenshot=''

# --- checks ------------------------------------------------------------------------------

typing_goes_in() {
    type_text 'hello kowabi'
    copied_is 'hello kowabi'
}

escape_keeps_window() {
    xdotool key Escape
    xdotool key ctrl+End
    type_text ' again'
    copied_is 'hello kowabi again' || {
        is_shown "$main_win" || why='the window closed on Escape'
        return 1
    }
}

read_only_refuses_typing() {
    choose_menu "$prog_pid" w r || return 1
    xdotool key ctrl+End
    type_text ' more'
    copied_is 'hello kowabi again'
}

# Sets frame_color, base_color and back_color from the window as it is: the edit's left
# border, a blank spot inside the edit near its bottom, the menu bar's background.
read_edit_colors() {
    local shot=$session_dir/colors.png w h colors
    import -window "$main_win" "$shot" || return 1
    read -r w h < <(window_size "$main_win")
    mapfile -t colors < <(pixels "$shot" "0,$((h / 2))" "$((w / 2)),$((h - 8))" "$((w - 3)),3")
    frame_color=${colors[0]}
    base_color=${colors[1]}
    back_color=${colors[2]}
    [[ $frame_color != "$back_color" && $base_color != "$back_color" ]] || {
        why="the edit (border $frame_color, inside $base_color) looks like the window"
        why+=" background ($back_color): a picture cannot tell them apart"
        return 1
    }
}

# Screenshots the window and sets `last_seen` to the colours of the edit's left border
# and of the points that edit_covers looks at.
read_edges() {
    local w=$1 h=$2 shot=$session_dir/edges.png
    import -window "$main_win" "$shot" 2>/dev/null || return 1
    last_seen=$(pixels "$shot" "0,$((h / 2))" "0,$((h - 1))" "$((w / 2)),$((h - 1))" \
        "$((w - 1)),$((h - 1))" "$((w - 1)),$((h / 2))" "6,$((h - 6))" \
        "$((w / 2)),$((h - 6))" | paste -sd' ' -)
}

# True when the edit's border runs along the client area's bottom and right edges and its
# blank inside reaches the bottom-left and bottom-middle: no margin, no gap.
edit_covers() {
    local f=$frame_color b=$base_color
    read_edges "$1" "$2" || return 1
    [[ $last_seen == "$f $f $f $f $f $b $b" ]]
}

# Like edit_covers for an edit full of text: only its border is looked at.
edit_edges_at() {
    local f
    read_edges "$1" "$2" || return 1
    f=${last_seen%% *}
    [[ $last_seen == "$f $f $f $f $f "* ]]
}

edit_follows_resize() {
    local size w h
    read_edit_colors || return 1
    for size in '820 560' '420 260'; do
        read -r w h <<<"$size"
        resize "$main_win" "$w" "$h" || return 1
        wait_until 5 "the edit to cover the ${w}x${h} client area" edit_covers "$w" "$h" || {
            why+=" (border $frame_color, inside $base_color expected; seen at left, bottom-left,"
            why+=" bottom, bottom-right, right, inside bottom-left, inside bottom: $last_seen)"
            return 1
        }
    done
}

closes_by_exit() {
    activate "$main_win" || return 1
    xdotool key alt+f
    wait_until 5 'the File menu to open' has_popup "$prog_pid" || return 1
    xdotool key x
    ends_after_no
}

closes_by_close_box() {
    activate "$main_win" || return 1
    click_close_box "$main_win"
    ends_cleanly
}

# What the example decodes to, worked out apart from the program: '&' ends a field, '+'
# is a space, %XX is a byte, the bytes are Shift-JIS (code page 932).
decoded_example() {
    tr '&+' '\n ' <"$EXAMPLE" | nkf --url-input --ic=CP932 --oc=UTF-8 -x -m0 -Lu
}

shows_decoded_example() {
    copied_is "$(decoded_example)"
}

starts_read_only() {
    profile_holds 1 || {
        why="the first start left no ReadOnly=1 to start with: $why"
        return 1
    }
    xdotool key ctrl+Home
    type_text 'zzz'
    copied_is "$(decoded_example)"
}

save_screenshot() {
    local target=${screenshot:-$session_dir/screenshot.png} w h
    resize "$main_win" 640 420 || return 1
    wait_until 5 'the edit to fill the 640x420 window' edit_edges_at 640 420 || return 1
    import -frame -window "$main_win" "$target" || {
        why="import could not save $target"
        return 1
    }
    # The frame adds a title bar and a border or two.
    read -r w h < <(identify -format '%w %h\n' "$target")
    ((w >= 640 && w < 660 && h >= 420 && h < 470)) || {
        why="$target is ${w}x$h, not the framed 640x420 window"
        return 1
    }
}

read_only_off() {
    choose_menu "$prog_pid" w r || return 1
    xdotool key ctrl+Home
    type_text 'Z'
    copied_is "Z$(decoded_example)"
}

# --- scenarios ---------------------------------------------------------------------------

# A fresh profile, no file: typing, Escape, read-only mode, resizing, Alt+F4.
plain_start() {
    start_program plain
    check 'started with no file: a window titled "Kowabi"' main_window_titled Kowabi || return 1
    check 'typed text goes into the edit' typing_goes_in || return 1
    check 'Escape leaves the window open and the text as it was' escape_keeps_window || return 1
    check 'Window > Read only: typing then does nothing' read_only_refuses_typing || return 1
    check 'the edit covers the client area when the window is enlarged or shrunk' \
        edit_follows_resize || return 1
    check 'Alt+F4 ends the program' closes_by_alt_f4 || return 1
    check 'the profile then holds ReadOnly=1' profile_holds 1
}

# The profile of plain_start, the example file: decoding, stored read-only, File > Exit.
example_start() {
    start_program example "$EXAMPLE"
    check 'started on form.txt: a window titled "Kowabi - form.txt"' \
        main_window_titled 'Kowabi - form.txt' || return 1
    check "a 640x420 screenshot of it as started is saved to ${screenshot:-a scratch file}" \
        save_screenshot || return 1
    check 'the edit shows form.txt decoded, one field per line' shows_decoded_example || return 1
    check 'with ReadOnly=1 stored, typing does nothing from the start' starts_read_only ||
        return 1
    check 'Window > Read only again: typing goes into the edit' read_only_off || return 1
    check 'File > Exit asks about the typed text; No ends the program' closes_by_exit || return 1
    check 'the profile then holds ReadOnly=0' profile_holds 0
}

# A file that does not exist: the message box first, then the window; the close box.
missing_file_start() {
    printf '[Kowabi]\nReadOnly=5\n' >"$(profile_file)"
    start_program missing "$session_dir/nosuch.txt"
    check 'started on a missing file: a message box captioned "kowabi" comes first' \
        box_comes_first || return 1
    check 'Enter dismisses it; then a window titled "Kowabi - nosuch.txt"' \
        enter_dismisses_box 'Kowabi - nosuch.txt' || return 1
    check 'the close box ends the program' closes_by_close_box || return 1
    check 'a stored ReadOnly=5 is stored back as ReadOnly=1' profile_holds 1
}

# --- main --------------------------------------------------------------------------------

main() {
    take_program "PROGRAM [SCREENSHOT.png]" 1 "$@"
    screenshot=${shot_paths[0]:-}
    need_tools Xvfb openbox xdotool xwininfo xprop xclip import identify nkf
    open_session
    run_scenario plain_start
    run_scenario example_start
    run_scenario missing_file_start

    close_count
}

main "$@"
