# shellcheck shell=bash
# shellcheck disable=SC2034 # main_win and prog_log are read by the script that sources this
# shellcheck disable=SC2154 # START_SECONDS, EXIT_SECONDS, WAIT_SECONDS, shots: set by that script
# The harness the end-to-end scripts share: checks counted and reported one line each, the
# program started and stopped, and the checks every script makes of its windows and profile.
# Sourced by the scripts in this folder after they set START_SECONDS, EXIT_SECONDS and, for
# the helpers that use them, WAIT_SECONDS and `shots`; it sources desktop_session.sh.
# `program` is the program under test, `prog_pid` its process, `win_pid` the program itself
# (the wrapper's child when it was started through one), whose windows are its own.

# shellcheck source-path=SCRIPTDIR source=desktop_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop_session.sh"

passed=0
failed=0
skipped=0
program=''
prog_pid=''
win_pid=''
prog_log=''
main_win=''
box_win=''

# --- bookkeeping -------------------------------------------------------------------------

# check DESCRIPTION COMMAND...: runs one check and prints its line.
check() {
    local description=$1
    shift
    why='it failed'
    if "$@"; then
        passed=$((passed + 1))
        echo "PASS  $description"
    else
        failed=$((failed + 1))
        echo "FAIL  $description: $why"
        return 1
    fi
}

# take_program USAGE SHOTS ARG...: the program under test (the first ARG) and, optionally,
# exactly SHOTS picture paths after it, made absolute into the array shot_paths. Any other
# command line is told USAGE and ends the script with 2.
take_program() {
    local usage=$1 shots=$2 path
    shift 2
    if (($# != 1 && $# != 1 + shots)); then
        echo "usage: $0 $usage" >&2
        exit 2
    fi
    [[ -x $1 ]] || {
        echo "not a program: $1" >&2
        exit 2
    }
    program=$(realpath "$1")
    shift
    shot_paths=()
    for path; do shot_paths+=("$(realpath -m "$path")"); done
}

# skip DESCRIPTION: a check that cannot be made here, counted apart.
skip() {
    skipped=$((skipped + 1))
    echo "SKIP  $1"
}

# need_tools TOOL...: exits 2, naming them, when any is not installed.
need_tools() {
    local tool missing=()
    for tool; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    if ((${#missing[@]})); then
        echo "missing tools: ${missing[*]} (scripts/setup installs them)" >&2
        exit 2
    fi
}

# first_missing TOOL...: prints "TOOL is not installed" for the first TOOL that is not, and
# succeeds then; fails when all are there.
first_missing() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null || {
            echo "$tool is not installed"
            return 0
        }
    done
    return 1
}

# open_session [START NAME]: starts the private display (or what the function START starts,
# called NAME in the report), ended with the script; one that does not come up is the one
# failed check.
# shellcheck disable=SC2120 # the scripts on an X display call it with no arguments
open_session() {
    local start=${1:-start_session} name=${2:-the display}
    trap end_session EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    if ! "$start"; then
        echo "FAIL  $name: $why"
        echo "0 passed, 1 failed"
        exit 1
    fi
}

# Prints the closing count, with the skipped checks if there were any; succeeds when no check
# failed.
close_count() {
    local skips=''
    ((skipped == 0)) || skips=", $skipped skipped"
    echo "$passed passed, $failed failed$skips"
    ((failed == 0))
}

# --- the program -------------------------------------------------------------------------

# start_program NAME ARGS...: starts the program in the background, its output to NAME.log.
start_program() {
    local name=$1
    shift
    start_wrapped "$name" -- "$@"
}

# start_wrapped NAME [WRAPPER...] -- ARGS...: as start_program, through the wrapper if any
# (strace, env); win_pid is then the program the wrapper runs, once it has started it.
start_wrapped() {
    local name=$1 wrapper=()
    shift
    while [[ $1 != -- ]]; do
        wrapper+=("$1")
        shift
    done
    shift
    prog_log=$session_dir/$name.log
    "${wrapper[@]}" "$program" "$@" >"$prog_log" 2>&1 &
    prog_pid=$!
    track_pid "$prog_pid"
    if ((${#wrapper[@]} == 0)); then
        win_pid=$prog_pid
    else
        wait_until "$START_SECONDS" 'the program to start under its wrapper' program_child ||
            return 1
    fi
}

# Sets win_pid to the program run by the wrapper.
program_child() {
    win_pid=$(pgrep -P "$prog_pid" -x "$(basename "$program")" | head -n1)
    [[ -n $win_pid ]]
}

stop_program() {
    if [[ -n $prog_pid ]] && is_running "$prog_pid"; then
        kill "$prog_pid" 2>/dev/null || true
    fi
    if [[ -n $win_pid && $win_pid != "$prog_pid" ]] && is_running "$win_pid"; then
        kill "$win_pid" 2>/dev/null || true
    fi
    if [[ -n $prog_pid ]]; then
        wait "$prog_pid" 2>/dev/null || true
    fi
}

# run_scenario FUNCTION [ARGS...]: one start of the program; its first failed check ends it,
# and the end of the program's output is shown.
run_scenario() {
    prog_pid=''
    win_pid=''
    if ! "$@"; then
        if [[ -n $prog_log && -s $prog_log ]]; then
            sed 's/^/      | /' "$prog_log" | tail -n 20
        fi
    fi
    stop_program
}

program_ended() {
    ! is_running "$prog_pid"
}

# Waits for the program to end after a close and expects a clean exit.
ends_cleanly() {
    local status=0
    wait_until "$EXIT_SECONDS" 'the program to end' program_ended || return 1
    wait "$prog_pid" || status=$?
    ((status == 0)) || {
        why="the program ended with status $status"
        return 1
    }
}

profile_file() {
    echo "$XDG_CONFIG_HOME/kowabi.ini"
}

# --- windows -----------------------------------------------------------------------------

# Sets main_win to the program's window titled TITLE once it is shown, and activates it.
main_window_titled() {
    wait_window "$win_pid" "$1" "$START_SECONDS" || return 1
    main_win=$found
    activate "$main_win"
}

has_title() {
    [[ $(xdotool getwindowname "$main_win" 2>/dev/null) == "$1" ]]
}

# wait_title TITLE: waits WAIT_SECONDS for the main window's title to become TITLE.
wait_title() {
    wait_until "$WAIT_SECONDS" "the title \"$1\" (it is \"$(xdotool getwindowname "$main_win")\")" \
        has_title "$1"
}

# The window of the program that is not the main window: a dialog or a message box.
other_window() {
    local w
    found=''
    for w in $(windows_of "$prog_pid"); do
        [[ $w == "$main_win" ]] && continue
        found=$w
        return 0
    done
    return 1
}

# wait_other_window WHAT: waits WAIT_SECONDS for another window and activates it.
wait_other_window() {
    wait_until "$WAIT_SECONDS" "$1" other_window || return 1
    activate "$found"
}

only_main_window() {
    ! other_window
}

has_window() {
    [[ -n $(windows_of "$1") ]]
}

window_gone() {
    ! is_shown "$1"
}

# save_shot WINDOW FILE: a framed picture of the window; nothing when FILE is empty.
save_shot() {
    local window=$1 target=$2
    [[ -z $target ]] && return 0
    sleep 0.3 # the last paint
    import -frame -window "$window" "$target" || {
        why="import could not save $target"
        return 1
    }
}

# shot NAME: a picture of the whole screen as NAME.png in the folder `shots`, if one is set.
shot() {
    [[ -n $shots ]] || return 0
    mkdir -p "$shots"
    import -window root "$shots/$1.png" 2>/dev/null || true
}

# keep_shot FILE: a copy of the picture in the folder `shots`, if one is set.
keep_shot() {
    [[ -n $shots ]] || return 0
    mkdir -p "$shots"
    cp "$1" "$shots/"
}

# type_converted ROMAJI: ROMAJI typed into the input method's preedit, converted with Space and
# committed with Enter; the preedit shows inline before the conversion (the shots preedit.png,
# converted.png).
type_converted() {
    xdotool type --delay 40 "$1"
    sleep 0.5
    shot preedit
    xdotool key space
    sleep 0.5
    shot converted
    xdotool key Return
}

# --- checks the scripts share -----------------------------------------------------------

# The message box of a load that failed comes before the main window, alone, captioned with
# the program's name; sets box_win to it.
box_comes_first() {
    local shown
    wait_until "$START_SECONDS" 'a first window' has_window "$win_pid" || return 1
    shown=$(titled_windows_of "$win_pid")
    [[ $(wc -l <<<"$shown") == 1 && ${shown#*$'\t'} == kowabi ]] || {
        why="the first windows shown are: $(shown_titles "$win_pid")"
        return 1
    }
    box_win=${shown%%$'\t'*}
}

# enter_dismisses_box TITLE: Enter closes the box; then the main window titled TITLE shows.
enter_dismisses_box() {
    activate "$box_win" || return 1
    xdotool key Return
    wait_until 5 'the message box to close' window_gone "$box_win" || return 1
    main_window_titled "$1"
}

# copied_is TEXT: the edit's whole text, as another program copies it, is TEXT.
copied_is() {
    copy_all || return 1
    [[ $copied == "$1" ]] || {
        why="the edit holds \"$(one_line "$copied")\", expected \"$(one_line "$1")\""
        return 1
    }
}

# menu_copy_is TEXT: Edit > Copy puts TEXT on the clipboard. A marker goes there first, so
# a copy left from before cannot pass for this one.
menu_copy_is() {
    mark_clipboard "marker-$RANDOM" || return 1
    activate "$main_win" || return 1
    choose_menu "$prog_pid" e c || return 1
    wait_until 5 'Edit > Copy to fill the clipboard' clipboard_is "$1" || {
        why="it holds \"$(one_line "$(clipboard)")\""
        return 1
    }
}

# percent_encoded TEXT: every byte as %XX, as a browser's form encoder may write it.
percent_encoded() {
    printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n' | sed 's/../%&/g' | tr a-f A-F
}

# A text on one line of the report: line ends shown as \n, at most 100 characters.
one_line() {
    local text=${1//$'\n'/\\n}
    ((${#text} <= 100)) || text="${text:0:100}..."
    printf '%s' "$text"
}

# File > Exit by keyboard, and the program ends cleanly.
exits_by_menu() {
    activate "$main_win" || return 1
    xdotool key alt+f x
    ends_cleanly
}

# side_by_side LEFT RIGHT OUT: two pictures side by side, 16 white pixels between them.
side_by_side() {
    convert "$1" "$2" -background white -splice 16x0 +append -chop 16x0 "$3"
}

closes_by_alt_f4() {
    activate "$main_win" || return 1
    xdotool key alt+F4
    ends_cleanly
}

# Sets `found` to a window of the program itself (run through a wrapper or not) that is not
# the main window.
question_window() {
    local w
    found=''
    for w in $(windows_of "$win_pid"); do
        [[ $w == "$main_win" ]] && continue
        found=$w
        return 0
    done
    return 1
}

# After a close of a window whose text changed: the question about saving it shows, and its
# No (the key n) ends the program.
ends_after_no() {
    wait_until 5 'the question about the changed text' question_window || return 1
    activate "$found" || return 1
    xdotool key n
    ends_cleanly
}

closes_by_alt_f4_after_no() {
    activate "$main_win" || return 1
    xdotool key alt+F4
    ends_after_no
}

# hex_of [FILE]: the bytes of FILE, or of standard input without one, as one line of lower-case
# hex.
# shellcheck disable=SC2120 # the calls that pipe into it pass no FILE
hex_of() {
    od -An -tx1 -v "$@" | tr -d ' \n'
}

# bytes_are FILE HEX: the file's bytes are HEX.
bytes_are() {
    [[ $(hex_of "$1") == "$2" ]]
}

# comes_to_hold FILE HEX [WHAT]: waits WAIT_SECONDS for the file's bytes to be HEX, as a save
# the program makes in its own time leaves them. The failure names WHAT was waited for and the
# bytes found; without WHAT, the bytes found and those expected.
comes_to_hold() {
    local file=$1 hex=$2 what=${3:-}
    wait_until "$WAIT_SECONDS" "${what:-the file to hold $hex}" bytes_are "$file" "$hex" &&
        return 0
    if [[ -n $what ]]; then
        why="$why; the file holds $(hex_of "$file")"
    else
        why="the file holds $(hex_of "$file"), expected $hex"
    fi
    return 1
}

# profile_holds VALUE: the profile's [Kowabi] ReadOnly is VALUE.
profile_holds() {
    local file value
    file=$(profile_file)
    [[ -f $file ]] || {
        why="there is no $file"
        return 1
    }
    value=$(tr -d '\r' <"$file" | awk -F= '
        /^\[/ { inside = ($0 == "[Kowabi]") }
        inside && $1 == "ReadOnly" { print $2 }')
    [[ $value == "$1" ]] || {
        why="[Kowabi] ReadOnly is \"$value\" in: $(tr '\r\n' '  ' <"$file")"
        return 1
    }
}
