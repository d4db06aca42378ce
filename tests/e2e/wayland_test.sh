#!/usr/bin/env bash
# The program on a Wayland compositor: Weston's headless backend, Qt's wayland plugin, a form
# file on the command line. What the program says to the compositor (WAYLAND_DEBUG) must
# show a top-level window titled after the loaded file, configured and drawn into. Skipped,
# with the reason, where Weston or the plugin is not installed. Prints one line per check
# and a count.
# Usage: wayland_test.sh PROGRAM
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
readonly SOCKET=wayland-kowabi-test
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

wayland_missing() {
    command -v weston >/dev/null || {
        echo 'weston is not installed'
        return 0
    }
    local plugin
    for plugin in /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so; do
        [[ -f $plugin ]] && return 1
    done
    echo "Qt's wayland plugin (qt6-wayland) is not installed"
    return 0
}

# A fresh home and runtime folder, and Weston on a socket of its own there.
start_weston() {
    session_dir=$(mktemp -d)
    export HOME=$session_dir/home XDG_CONFIG_HOME=$session_dir/home/.config
    export XDG_RUNTIME_DIR=$session_dir/runtime
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset DISPLAY
    weston --backend=headless-backend.so --socket="$SOCKET" --idle-time=0 \
        --width=1024 --height=768 >"$session_dir/weston.log" 2>&1 &
    track_pid $!
    wait_until 15 "Weston's socket" test -S "$XDG_RUNTIME_DIR/$SOCKET"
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

scenario() {
    printf '%s\n' 'name=%E5%B1%B1%E7%94%B0' >"$session_dir/form.txt"
    WAYLAND_DISPLAY=$SOCKET QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
        start_program kowabi "$session_dir/form.txt" || return 1
    check 'the form shows in a window of the compositor' shows_the_loaded_form || return 1
    check 'the program still runs' is_running "$prog_pid"
}

main() {
    take_program 'PROGRAM' 0 "$@"
    local missing
    if missing=$(wayland_missing); then
        skip "the program on Wayland: $missing"
        close_count
        return
    fi
    trap end_session EXIT
    if ! start_weston; then
        echo "FAIL  Weston: $why"
        echo "0 passed, 1 failed"
        exit 1
    fi
    run_scenario scenario
    close_count
}

main "$@"
