# shellcheck shell=bash
# shellcheck disable=SC2034 # found, copied and why are read by the script that sources this
# Helpers for driving a program's windows on a private X display, as a person would.
# Sourced by desktop_test.sh. Every wait is bounded; a helper that fails sets `why` to a
# sentence saying what did not happen and returns 1.

why=''
started_pids=()
session_dir=''
found=''  # the window find_window and wait_window found
copied='' # the text copy_all copied

# --- processes ---------------------------------------------------------------------------

# Remembers a PID so that end_session kills it if it is still running.
track_pid() {
    started_pids+=("$1")
}

# True while the process runs; a zombie (exited, not yet reaped) counts as ended.
is_running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
}

# Kills, by PID only, whatever this session started that still runs.
end_session() {
    local pid i
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        pid=${started_pids[i]}
        if is_running "$pid"; then
            kill "$pid" 2>/dev/null || true
        fi
    done
    for pid in "${started_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [[ -n $session_dir ]]; then
        rm -rf "$session_dir"
    fi
}

# A D-Bus session bus of this run's own, in the session folder, for the programs started after;
# one bus however many helpers ask for it.
start_session_bus() {
    [[ ${DBUS_SESSION_BUS_ADDRESS:-} != "unix:path=$session_dir/bus" ]] || return 0
    dbus-daemon --session --nofork --address="unix:path=$session_dir/bus" >/dev/null 2>&1 &
    track_pid $!
    wait_until 10 'the session bus' test -S "$session_dir/bus" || return 1
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$session_dir/bus
}

# --- waiting -----------------------------------------------------------------------------

now_ms() {
    local t=${EPOCHREALTIME//[!0-9]/}
    echo $((10#$t / 1000))
}

# wait_until SECONDS WHAT COMMAND...: runs COMMAND every 20 ms until it succeeds.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    # A slower build (the sanitizer's, on few cores) gets longer: KOWABI_WAIT_SCALE times.
    seconds=$((seconds * ${KOWABI_WAIT_SCALE:-1}))
    local deadline=$(($(now_ms) + seconds * 1000))
    until "$@"; do
        if (($(now_ms) > deadline)); then
            why="timed out after ${seconds} s waiting for $what"
            return 1
        fi
        sleep 0.02
    done
}

# --- the display -------------------------------------------------------------------------

# The run's session folder, and in it a fresh HOME, profile and runtime folder.
make_session_home() {
    session_dir=$(mktemp -d)
    export HOME=$session_dir/home
    export XDG_CONFIG_HOME=$HOME/.config
    export XDG_RUNTIME_DIR=$session_dir/runtime
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# Starts Xvfb on a free display and openbox on it; gives the run a fresh HOME and profile.
start_session() {
    make_session_home

    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$session_dir/display" >"$session_dir/xvfb.log" 2>&1 &
    track_pid $!
    wait_until 15 "Xvfb to report its display number" \
        grep -q '^[0-9]' "$session_dir/display" || return 1
    DISPLAY=:$(head -n1 "$session_dir/display")
    export DISPLAY
    # The program must open real windows on this display, whatever the caller's setting.
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY

    openbox --sm-disable >"$session_dir/openbox.log" 2>&1 &
    track_pid $!
    wait_until 15 "openbox to manage the display" window_manager_ready
}

window_manager_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# --- windows -----------------------------------------------------------------------------

# Prints the mapped, managed windows of a process: open menus (override-redirect popups)
# and Qt's hidden helper windows are left out.
windows_of() {
    local pid=$1 w info
    for w in $(xdotool search --pid "$pid" 2>/dev/null || true); do
        info=$(xwininfo -id "$w" 2>/dev/null) || continue
        [[ $info == *'Map State: IsViewable'* && $info == *'Override Redirect State: no'* ]] &&
            echo "$w"
    done
    return 0
}

# True while the process shows an override-redirect window (an open menu).
has_popup() {
    local w info
    for w in $(xdotool search --pid "$1" 2>/dev/null || true); do
        info=$(xwininfo -id "$w" 2>/dev/null) || continue
        [[ $info == *'Map State: IsViewable'* && $info == *'Override Redirect State: yes'* ]] &&
            return 0
    done
    return 1
}

has_no_popup() {
    ! has_popup "$1"
}

# Prints "id<TAB>title" for each window of windows_of.
titled_windows_of() {
    local w
    for w in $(windows_of "$1"); do
        printf '%s\t%s\n' "$w" "$(xdotool getwindowname "$w" 2>/dev/null)"
    done
}

# Sets `found` to the window of PID whose title is exactly TITLE.
find_window() {
    local pid=$1 title=$2 line
    found=''
    while IFS= read -r line; do
        if [[ ${line#*$'\t'} == "$title" ]]; then
            found=${line%%$'\t'*}
            return 0
        fi
    done < <(titled_windows_of "$pid")
    return 1
}

# wait_window PID TITLE SECONDS: sets `found` to the window once it is shown.
wait_window() {
    wait_until "$3" "a window titled \"$2\"" find_window "$1" "$2" || {
        why+="; shown: $(shown_titles "$1")"
        return 1
    }
}

shown_titles() {
    local titles
    titles=$(titled_windows_of "$1" | cut -f2 | sed 's/.*/"&"/' | paste -sd, -)
    echo "${titles:-none}"
}

is_shown() {
    [[ $(xwininfo -id "$1" 2>/dev/null) == *'Map State: IsViewable'* ]]
}

is_active() {
    [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]
}

# Gives the window the keyboard focus, as a click on its title would.
activate() {
    xdotool windowactivate "$1" 2>/dev/null || true
    wait_until 5 "window $1 to become the active window" is_active "$1"
}

# Prints "WIDTH HEIGHT" of a window's client area.
window_size() {
    xwininfo -id "$1" 2>/dev/null |
        awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w, h}'
}

has_size() {
    [[ $(window_size "$1") == "$2 $3" ]]
}

# resize WINDOW WIDTH HEIGHT: resizes the client area and waits until the server says so.
resize() {
    xdotool windowsize "$1" "$2" "$3"
    wait_until 5 "window $1 to become $2x$3" has_size "$1" "$2" "$3"
}

# Prints the id of the window manager's frame around a client window.
frame_of() {
    local w=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4; exit}')
    while :; do
        parent=$(xwininfo -tree -id "$w" | awk '/Parent window id:/ {print $4; exit}')
        if [[ -z $parent || $((parent)) == $((root)) ]]; then
            echo "$w"
            return 0
        fi
        w=$parent
    done
}

# Clicks the close box of openbox's default theme: the rightmost title-bar button.
click_close_box() {
    local frame x y w
    frame=$(frame_of "$1")
    eval "$(xdotool getwindowgeometry --shell "$frame" | grep -E '^(X|Y|WIDTH)=')"
    x=$((X + WIDTH - 11))
    y=$((Y + 10))
    xdotool mousemove "$x" "$y" click 1
}

# --- keyboard and clipboard --------------------------------------------------------------

type_text() {
    xdotool type --delay 15 -- "$1"
}

# Opens a menu by its mnemonic and chooses an item by its letter, waiting for the popup.
choose_menu() {
    local pid=$1 menu=$2 item=$3
    xdotool key "alt+$menu"
    wait_until 5 "the menu of Alt+$menu to open" has_popup "$pid" || return 1
    xdotool key "$item"
    wait_until 5 "the menu to close after choosing $item" has_no_popup "$pid"
}

clipboard() {
    timeout 2 xclip -selection clipboard -o 2>/dev/null
}

clipboard_is() {
    [[ $(clipboard) == "$1" ]]
}

clipboard_is_not() {
    local text
    text=$(clipboard) || return 1
    [[ $text != "$1" ]]
}

# Puts a marker text on the clipboard from an xclip of our own, which ends as soon as
# another program takes the clipboard.
mark_clipboard() {
    printf '%s' "$1" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
    track_pid $!
    wait_until 5 "the clipboard to hold the marker" clipboard_is "$1"
}

# Selects all of the focused edit and copies it; sets `copied` to the text. A marker
# put on the clipboard first tells a fresh copy from a stale one.
copy_all() {
    local marker="marker-$RANDOM$RANDOM"
    mark_clipboard "$marker" || return 1
    xdotool key ctrl+a ctrl+c
    wait_until 5 "Ctrl+A Ctrl+C to replace the clipboard" clipboard_is_not "$marker" ||
        return 1
    copied=$(clipboard)
}

# --- pictures ----------------------------------------------------------------------------

# pixels FILE X,Y...: prints one "R,G,B" line for each point of a picture.
pixels() {
    local file=$1 point format=''
    shift
    for point; do
        format+="%[fx:round(255*p{$point}.r)],%[fx:round(255*p{$point}.g)],"
        format+="%[fx:round(255*p{$point}.b)]\n"
    done
    identify -format "$format" "$file"
}
