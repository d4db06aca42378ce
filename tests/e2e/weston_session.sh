# shellcheck shell=bash
# shellcheck disable=SC2154 # session_dir, prog_log, form, START_SECONDS: set by the sourcing script
# Weston and the program on it through Qt's wayland plugin, for the Wayland scripts: what they
# need, the compositor on a socket of its own in the run's runtime folder, the program started
# with its Wayland trace, and what that trace must show of the loaded form.

readonly WESTON_SOCKET=wayland-kowabi-test

# wayland_missing [TOOL...]: prints what is missing of Weston, Qt's plugin and the TOOLs, and
# succeeds when something is; fails when all is there.
wayland_missing() {
    first_missing weston "$@" && return 0
    compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' >/dev/null || {
        echo "Qt's wayland plugin (qt6-wayland) is not installed"
        return 0
    }
    return 1
}

# start_weston OPTION...: Weston with its backend and renderer OPTIONs, 1024x768; the scripts'
# later programs are its clients.
start_weston() {
    weston "$@" --socket="$WESTON_SOCKET" --idle-time=0 --width=1024 --height=768 \
        >"$session_dir/weston.log" 2>&1 &
    track_pid $!
    wait_until 15 "Weston's socket" test -S "$XDG_RUNTIME_DIR/$WESTON_SOCKET" || {
        why="$why; Weston says: $(one_line "$(tail -n3 "$session_dir/weston.log")")"
        return 1
    }
    export WAYLAND_DISPLAY=$WESTON_SOCKET
}

# The program on the form file, a Wayland client whatever else the session has, telling what it
# says to the compositor in its log. In a sanitizer build its leaks go unchecked here (the X
# tests check them): Qt loads Mesa's EGL driver and unloads it before the exit, so that its
# leaks are reported from a module no suppression can name, and Qt's wayland plugin frees
# neither its proxies of the display nor what was copied to the clipboard.
start_wayland_program() {
    ASAN_OPTIONS=${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0 QT_QPA_PLATFORM=wayland \
        WAYLAND_DEBUG=client start_program kowabi "$form"
}

said() {
    grep -Eq "$1" "$prog_log"
}

# The loader's last title names the file, so the title says the document was loaded.
shows_the_loaded_form() {
    wait_until "$START_SECONDS" 'a top-level window titled "Kowabi - form.txt"' \
        said 'xdg_toplevel@[0-9]+\.set_title\("Kowabi - form\.txt"\)' || return 1
    wait_until 5 'the compositor to configure the window' said 'xdg_toplevel@[0-9]+\.configure\(' ||
        return 1
    wait_until 5 'a picture attached to a surface' said 'wl_surface@[0-9]+\.attach\(wl_buffer@'
}
