#!/usr/bin/env bash
# The main window's place end to end, on a private Xvfb display with a window manager: it
# opens at a size for a screenful of fields, is an ordinary window to the window manager
# (no modal state), is made at the size it shows at (its frame known before it shows), and
# opens again where it was left after a resize and a move; a junk place in the profile gives
# the first size again. Prints one line per check and a count.
# Usage: window_place_test.sh PROGRAM
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

first_size=''
left_at=''

# "X Y WIDTH HEIGHT" of the main window's client area on the screen.
geometry() {
    # shellcheck disable=SC2034 # SCREEN and WINDOW come with the others from --shell
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$main_win")"
    echo "$X $Y $WIDTH $HEIGHT"
}

not_modal() {
    local state
    state=$(xprop -id "$main_win" _NET_WM_STATE WM_TRANSIENT_FOR 2>&1)
    [[ $state != *_NET_WM_STATE_MODAL* && $state != *'WM_TRANSIENT_FOR(WINDOW)'* ]] || {
        why="xprop says: $(tr '\n' ' ' <<<"$state")"
        return 1
    }
}

# What the window manager hears of the windows made from here on, before it takes each into
# its frame (xev says nothing once it listens, hence the pause).
watch_root() {
    xev -root -event substructure >"$session_dir/root-events.txt" 2>&1 &
    watch_pid=$!
    track_pid "$watch_pid"
    sleep 0.3
}

# The last size the main window had before the window manager took it, as "WIDTH HEIGHT".
size_when_taken() {
    local id
    id=$(printf '0x%x' "$main_win")
    awk -v id="$id," '
        /^[A-Za-z]+ event,/ { kind = $1; next }
        kind == "" { next }
        {
            for (i = 1; i < NF; i++) if ($i == "window" && $(i + 1) == id) mine = 1
            if (mine && kind == "ReparentNotify") { print size; exit }
            if (mine && match($0, /width [0-9]+, height [0-9]+/)) {
                split(substr($0, RSTART, RLENGTH), v, /[ ,]+/)
                size = v[2] " " v[4]
            }
            kind = ""
            mine = 0
        }' "$session_dir/root-events.txt"
}

# It is made at the size it shows at, its frame known before: not laid out and painted a
# second time once the window manager has framed it.
made_at_its_size() {
    local x y w h taken
    sleep 0.3
    kill "$watch_pid" 2>/dev/null || true
    wait "$watch_pid" 2>/dev/null || true
    taken=$(size_when_taken)
    read -r x y w h < <(geometry)
    [[ -n $taken && $taken == "$w $h" ]] || {
        why="it was made at \"$taken\" and shows at \"$w $h\""
        return 1
    }
}

# About 80 columns by 25 lines of a 9-point font: well beyond the template's 333 x 228.
opens_at_a_screenful() {
    local x y w h
    read -r x y w h < <(geometry)
    first_size="$w $h"
    ((w >= 500 && w <= 1024 && h >= 300 && h <= 768)) || {
        why="the window opened at ${w}x$h"
        return 1
    }
}

moved_and_resized() {
    resize "$main_win" 900 600 || return 1
    xdotool windowmove "$main_win" 37 45
    wait_until 5 'the window to move' has_moved || return 1
    left_at=$(geometry)
}

has_moved() {
    local x y w h
    read -r x y w h < <(geometry)
    ((x != 0 || y != 0)) && [[ "$w $h" == '900 600' ]]
}

opens_where_it_was_left() {
    [[ $(geometry) == "$left_at" ]] || {
        why="it opened at \"$(geometry)\", it was left at \"$left_at\""
        return 1
    }
}

profile_place_is() {
    grep -q "^Window=$1\$" "$(profile_file)" || {
        why="the profile holds: $(tr '\n' ' ' <"$(profile_file)")"
        return 1
    }
}

first_run() {
    watch_root
    start_program kowabi || return 1
    check 'the main window shows' main_window_titled Kowabi || return 1
    check 'it is made at the size it shows at' made_at_its_size || return 1
    check 'the window manager sees no modal state and no owner' not_modal || return 1
    check 'it opens at about 80 columns by 25 lines' opens_at_a_screenful || return 1
    check 'it takes a resize to 900x600 and a move' moved_and_resized || return 1
    check 'Alt+F4 ends it' closes_by_alt_f4
}

second_run() {
    start_program kowabi || return 1
    check 'the next start shows the window' main_window_titled Kowabi || return 1
    check 'it opens where it was left, at the size it was given' opens_where_it_was_left ||
        return 1
    check 'Alt+F4 ends it again' closes_by_alt_f4
}

junk_run() {
    sed -i 's/^Window=.*/Window=900x600+junk/' "$(profile_file)"
    start_program kowabi || return 1
    check 'with a junk place the window shows' main_window_titled Kowabi || return 1
    local x y w h
    read -r x y w h < <(geometry)
    check 'a junk place gives the first size' test "$w $h" == "$first_size" || return 1
    check 'Alt+F4 ends it a third time' closes_by_alt_f4 || return 1
    check 'the place it closed at replaces the junk' profile_place_is '[-0-9]*,[-0-9]*,[0-9]*,[0-9]*'
}

main() {
    take_program 'PROGRAM' 0 "$@"
    need_tools Xvfb openbox xdotool xwininfo xprop xev
    open_session
    run_scenario first_run
    run_scenario second_run
    run_scenario junk_run
    close_count
}

main "$@"
