# shellcheck shell=bash
# shellcheck disable=SC2034 # read_out is read by the script that sources this
# shellcheck disable=SC2154 # session_dir, prog_pid, EXIT_SECONDS: set before this is sourced
# A private D-Bus session and the accessibility bus on it, for the scripts that read or act on
# the program through AT-SPI (atspi_read.py, atspi_act.py). Sourced after checks.sh; the buses
# are ended with the session.

read_out='' # what atspi_read.py read last

# Prints what is missing for AT-SPI and succeeds when something is; fails when all is there.
a11y_missing() {
    first_missing dbus-daemon /usr/libexec/at-spi-bus-launcher && return 0
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || {
        echo 'the system python3 has no pyatspi (python3-pyatspi)'
        return 0
    }
    return 1
}

# A session bus of this run's own, and the accessibility bus on it.
start_buses() {
    start_session_bus || return 1
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    track_pid $!
}

# atspi SCRIPT ARG...: one of the AT-SPI scripts, run by the system python3 that has pyatspi.
atspi() {
    local script=$1
    shift
    local here
    here=$(dirname "${BASH_SOURCE[0]}")
    PATH="/usr/bin:/bin:$PATH" timeout 20 /usr/bin/python3 "$here/$script" "$@"
}

# read_holds LINE: what the accessibility tree shows holds LINE exactly. A tree that changes
# while it is read (a window closing) makes pyatspi complain: into the session's read.log.
read_holds() {
    read_out=$(atspi atspi_read.py kowabi 2>>"$session_dir/read.log") || return 1
    grep -Fxq -- "$1" <<<"$read_out"
}

# reads LINE: waits for the accessibility tree to show LINE.
reads() {
    wait_until 15 "the accessibility tree to show \"$1\"" read_holds "$1" || {
        why="$why; it shows: $(one_line "$read_out")"
        return 1
    }
}

# act ARG...: atspi_act.py on the program, its complaints kept in the session's act.log.
act() {
    atspi atspi_act.py kowabi "$@" >>"$session_dir/act.log" 2>&1 || {
        why="atspi_act.py $*: $(one_line "$(tail -n1 "$session_dir/act.log")")"
        return 1
    }
}

# File > Exit through the accessibility bus ends the program. The press runs as a job of its
# own: the program may end before it answers, or ask about a changed text first, a question
# answered here by No.
exits_by_menu_item() {
    act press 'menu item' Exit &
    track_pid $!
    wait_until "$EXIT_SECONDS" 'the program to end, or its question' ended_or_asks || return 1
    if is_running "$prog_pid"; then
        act press 'push button' No || return 1
    fi
    ends_cleanly
}

ended_or_asks() {
    program_ended || read_holds $'name\tpush button\tNo'
}
