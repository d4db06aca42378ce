# shellcheck shell=bash
# shellcheck disable=SC2034 # IME_NAME is read by the script that sources this
# shellcheck disable=SC2154 # session_dir: set by desktop_session.sh
# ibus with its anthy engine on the test's display, for input_method_test.sh: what it needs,
# how it starts (exporting what the program is told), and how the focused edit is made to
# take hiragana.
# The daemon's configuration is kept in memory, the profile's untouched.

readonly IME_NAME='ibus and anthy'

# ibus's engines are Python programs of the system's own python3, with its gi.
ime_path() {
    echo "/usr/bin:/bin:$PATH"
}

# Prints what is missing and succeeds when something is; fails when all is there.
ime_missing() {
    first_missing ibus-daemon ibus /usr/libexec/ibus-engine-anthy /usr/libexec/ibus-memconf &&
        return 0
    PATH=$(ime_path) /usr/bin/python3 -c 'import gi' 2>/dev/null || {
        echo "the system python3 has no gi"
        return 0
    }
    return 1
}

engine_is_anthy() {
    [[ $(PATH=$(ime_path) ibus engine 2>/dev/null) == anthy ]]
}

ibus_knows_anthy() {
    PATH=$(ime_path) ibus list-engine 2>/dev/null | grep -qw anthy
}

# ibus 1.5.27's `engine NAME` sets the engine and still ends with 1: what it reads back counts.
set_anthy() {
    PATH=$(ime_path) ibus engine anthy >/dev/null 2>&1 || true
    engine_is_anthy
}

# The daemon in the foreground of a job of ours, so that its PID is known and ended with
# the session. The program finds it by its own bus, named outright: no session bus is needed.
start_ime() {
    PATH=$(ime_path) ibus-daemon --replace --panel=disable --config=/usr/libexec/ibus-memconf \
        >"$session_dir/ibus.log" 2>&1 &
    track_pid $!
    wait_until 15 'ibus to know its anthy engine' ibus_knows_anthy || return 1
    wait_until 10 'ibus to take the anthy engine' set_anthy || return 1
    QT_IM_MODULE=ibus IBUS_ADDRESS=$(PATH=$(ime_path) ibus address)
    export QT_IM_MODULE IBUS_ADDRESS
}

# With the edit focused: anthy, which starts in Latin mode, turned to hiragana by Ctrl+J (its
# default on_off key).
ime_turn_on() {
    set_anthy || return 1
    xdotool key ctrl+j
    sleep 0.3
}
