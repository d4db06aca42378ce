# shellcheck shell=bash
# shellcheck disable=SC2034 # IME_NAME is read by the script that sources this
# shellcheck disable=SC2154 # session_dir: set by desktop_session.sh
# fcitx5 with its anthy engine on the test's display, for input_method_test.sh: what it needs,
# how it starts (exporting what the program is told), and how the focused edit is made to
# take hiragana.
# The daemon reads a profile of this run's own and talks to the program on a session bus of
# this run's own.

readonly IME_NAME='fcitx5 and anthy'

# Prints what is missing and succeeds when something is; fails when all is there.
ime_missing() {
    first_missing fcitx5 fcitx5-remote dbus-daemon && return 0
    compgen -G '/usr/lib/*/fcitx5/anthy.so' >/dev/null || {
        echo 'the anthy engine of fcitx5 (fcitx5-anthy) is not installed'
        return 0
    }
    local plugins='/usr/lib/*/qt6/plugins/platforminputcontexts'
    compgen -G "$plugins/libfcitx5platforminputcontextplugin.so" >/dev/null || {
        echo "fcitx5's Qt 6 module (fcitx5-frontend-qt6) is not installed"
        return 0
    }
    return 1
}

# One group, keyboard-us then anthy: an input context that is active takes anthy, and every
# new one is active, so the edit types hiragana from its first key.
write_fcitx5_profile() {
    local dir=$XDG_CONFIG_HOME/fcitx5
    mkdir -p "$dir"
    cat >"$dir/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=anthy

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=anthy
Layout=

[GroupOrder]
0=Default
PROFILE
    cat >"$dir/config" <<'CONFIG'
[Hotkey/TriggerKeys]
0=Control+space

[Behavior]
ActiveByDefault=True
ShareInputState=No
CONFIG
}

fcitx5_answers() {
    fcitx5-remote >/dev/null 2>&1
}

current_im_is_anthy() {
    [[ $(fcitx5-remote -n 2>/dev/null) == anthy ]]
}

# The daemon in the foreground of a job of ours, so that its PID is known and ended with the
# session; its Wayland front ends left out: Qt's module talks to it over the session bus, on X
# and on Wayland alike.
start_ime() {
    start_session_bus || return 1
    write_fcitx5_profile
    fcitx5 -D --disable=wayland,waylandim >"$session_dir/fcitx5.log" 2>&1 &
    track_pid $!
    wait_until 15 'fcitx5 to answer on the session bus' fcitx5_answers || return 1
    export QT_IM_MODULE=fcitx
    # In a sanitizer build the program's leaks go unchecked with this module (the other tests
    # check them): a D-Bus call it has pending when the program ends leaves its watcher and
    # what that holds, allocated from Qt's libraries with no frame a suppression could name.
    export ASAN_OPTIONS=${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0
}

# With the edit focused: its input context comes up active, on anthy, in hiragana.
ime_turn_on() {
    wait_until 5 'fcitx5 to put the focused edit on anthy' current_im_is_anthy || {
        why="$why; it is on \"$(fcitx5-remote -n 2>/dev/null)\""
        return 1
    }
}
