#!/usr/bin/env bash
# The real program on files that are no documents, on a private Xvfb display with openbox: a
# pipe nobody writes, /dev/zero, a file whose reading fails halfway, and a start minimised that
# is closed before it is ever drawn. Prints one line per check and a closing count.
# Usage: hostile_files_test.sh PROGRAM [SCREENSHOT.png]
#   SCREENSHOT: where to save the picture of the message for the pipe.
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20 # a cold start of a Qt program on a busy machine, under strace too
readonly EXIT_SECONDS=10
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

screenshot=''

# --- checks ------------------------------------------------------------------------------

save_box_screenshot() {
    [[ -n $screenshot ]] || return 0
    activate "$box_win" || return 1
    save_shot "$box_win" "$screenshot"
}

# --- scenarios ---------------------------------------------------------------------------

# A file that is no document is a file that cannot be opened: the message, then an empty
# window titled as the file, as for a missing file.
unreadable_start() {
    local name=$1 path=$2 title=$3
    shift 3
    start_wrapped "$name" "$@" -- "$path"
    check "$name: the message box comes first, without a hang" box_comes_first || return 1
    if [[ $name == pipe ]]; then
        check "$name: a screenshot of the message" save_box_screenshot || return 1
    fi
    check "$name: Enter dismisses it; then a window titled \"$title\"" \
        enter_dismisses_box "$title" || return 1
    # An empty edit copies nothing, so what is typed must then be all it holds.
    type_text 'z'
    check "$name: the document is empty" copied_is 'z' || return 1
    check "$name: Alt+F4 asks about the typed text; No ends the program" closes_by_alt_f4_after_no
}

pipe_start() {
    mkfifo "$session_dir/pipe.txt"
    unreadable_start pipe "$session_dir/pipe.txt" 'Kowabi - pipe.txt'
}

dev_zero_start() {
    unreadable_start dev-zero /dev/zero 'Kowabi - zero'
}

# A file of more than one read: a field, then lines cut short at a NUL (which decode to
# nothing), then another field. Its second read fails.
read_error_start() {
    if ! command -v strace >/dev/null; then
        skip 'read error: strace is not installed'
        return 0
    fi
    local file=$session_dir/broken.txt
    {
        printf 'a=first\n'
        for ((i = 0; i < 80; i++)); do printf '\0%01000d\n' 0; done
        printf 'b=second\n'
    } >"$file"
    # A sanitizer's leak check cannot run under ptrace.
    unreadable_start read-error "$file" 'Kowabi - broken.txt' \
        env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        strace -f -qq -o /dev/null -P "$file" -e trace=read -e inject=read:error=EIO:when=2
}

# The window manager shows every new window minimised, as a desktop rule would; the window is
# then never drawn before the close.
start_minimised() {
    local rc=$XDG_CONFIG_HOME/openbox/rc.xml
    mkdir -p "$(dirname "$rc")"
    sed 's|^</applications>|<application class="*"><iconic>yes</iconic></application>\n&|' \
        /etc/xdg/openbox/rc.xml >"$rc"
    openbox --reconfigure
}

# Sets `found` to the program's window once the window manager holds it minimised.
has_iconic_window() {
    local w
    found=''
    for w in $(xdotool search --pid "$win_pid" 2>/dev/null || true); do
        if xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; then
            found=$w
            return 0
        fi
    done
    return 1
}

minimised_close_keeps() {
    local stored=$1
    printf '[Kowabi]\nReadOnly=%s\n' "$stored" >"$(profile_file)"
    start_program "minimised-$stored"
    check "minimised, ReadOnly=$stored: the window starts minimised" \
        wait_until "$START_SECONDS" 'a minimised window' has_iconic_window || return 1
    # A close request as the desktop sends it (the window manager's close).
    wmctrl -i -c "$found"
    check "minimised, ReadOnly=$stored: the close ends the program" ends_cleanly || return 1
    check "minimised, ReadOnly=$stored: the profile still holds $stored" profile_holds "$stored"
}

# --- main --------------------------------------------------------------------------------

main() {
    take_program "PROGRAM [SCREENSHOT.png]" 1 "$@"
    screenshot=${shot_paths[0]:-}
    need_tools Xvfb openbox xdotool xwininfo xprop xclip import wmctrl pgrep
    open_session
    run_scenario pipe_start
    run_scenario dev_zero_start
    run_scenario read_error_start
    # Last: from here on every window starts minimised.
    start_minimised
    run_scenario minimised_close_keeps 1
    run_scenario minimised_close_keeps 0

    close_count
}

main "$@"
