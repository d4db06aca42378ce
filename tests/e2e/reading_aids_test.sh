#!/usr/bin/env bash
# The reading aids on the real program: a file of three Shift-JIS submissions opens with a
# thin rule between each two and the field names (not the second line of a two-line value)
# in a quieter colour than their values, on a light desktop and on a dark one (a KDE
# session's dark colour scheme, which Qt reads from kdeglobals); a plain load of the same
# file shows neither. Pictures of the window are
# measured (rows that are a rule, colours of a name and of its value) and, with a folder
# given, kept as aids-light.png, aids-dark.png and plain.png for a person to look at.
# Prints one line per check and a closing count.
# Usage: reading_aids_test.sh PROGRAM [SCREENSHOT_FOLDER]
set -euo pipefail
export LC_ALL=C.UTF-8

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly START_SECONDS=20
readonly EXIT_SECONDS=10
readonly WAIT_SECONDS=10
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$HERE/checks.sh"

shots=''
work=''

# Breeze Dark's colours, as a KDE Plasma user's kdeglobals holds them.
write_dark_scheme() {
    cat >"$XDG_CONFIG_HOME/kdeglobals" <<'KDE'
[General]
ColorScheme=BreezeDark

[Colors:View]
BackgroundNormal=35,38,41
BackgroundAlternate=49,54,59
ForegroundNormal=239,240,241
ForegroundInactive=161,169,177
DecorationFocus=61,174,233
DecorationHover=61,174,233

[Colors:Window]
BackgroundNormal=49,54,59
BackgroundAlternate=35,38,41
ForegroundNormal=239,240,241
ForegroundInactive=161,169,177

[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=239,240,241

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
KDE
}

# measure PICTURE: prints what the picture of the edit shows, as "KEY VALUE" lines:
#   base R,G,B     the edit's background (the commonest colour)
#   rules N        rows that are a thin line across the right half, background above and below
#   quiet 0|1      the first line's name ("name") is drawn lighter (dark: darker) than its
#                  value: its ink is nearer the background
measure() {
    convert "$1" -depth 8 ppm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
fields, at = [], 0
while len(fields) < 4:  # P6, width, height, maxval
    while data[at:at + 1].isspace(): at += 1
    start = at
    while not data[at:at + 1].isspace(): at += 1
    fields.append(data[start:at])
at += 1
w, h = int(fields[1]), int(fields[2])
px = lambda x, y: data[at + 3 * (y * w + x): at + 3 * (y * w + x) + 3]
counts = {}
for y in range(0, h, 3):
    for x in range(0, w, 3):
        counts[px(x, y)] = counts.get(px(x, y), 0) + 1
base = max(counts, key=counts.get)
left, right = w // 2, w - 24
rules = 0
for y in range(1, h - 1):
    row = {px(x, y) for x in range(left, right)}
    if len(row) != 1 or base in row: continue
    if all(px(x, y - 1) == base and px(x, y + 1) == base for x in range(left, right, 7)):
        rules += 1
# The first text line: below the menu bar and the frame (where the middle of the window turns
# to the background), the first row with ink near the left edge.
lum = lambda p: p[0] + p[1] + p[2]
edit_top = next((y for y in range(h) if px(w // 2, y) == base), 0)
ink_rows = [y for y in range(edit_top, h) if any(px(x, y) != base for x in range(4, w // 3))]
top = ink_rows[0] if ink_rows else 0
def ink(x0, x1):
    # The farthest from the background of the columns x0..x1 over the line.
    far = 0
    for y in range(top, min(top + 16, h)):
        for x in range(x0, x1):
            far = max(far, abs(lum(px(x, y)) - lum(base)))
    return far
cols = [x for x in range(4, w // 2) if any(px(x, y) != base for y in range(top, min(top + 16, h)))]
# "name" is the first four letters; its value starts after "=" (a gap-free run is fine).
first, last = (cols[0], cols[-1]) if cols else (0, 0)
span = last - first
name, value = ink(first, first + span // 4), ink(last - span // 4, last + 1)
print("base", ",".join(map(str, base)))
print("rules", rules)
print("quiet", int(name < 0.8 * value))
'
}

# aids_are PICTURE RULES QUIET BRIGHTNESS: the picture shows RULES rules, names quieter or not,
# on a light or dark background.
aids_are() {
    local picture=$1 rules=$2 quiet=$3 brightness=$4 measured base sum
    measured=$(measure "$picture") || {
        why="the picture $picture could not be measured"
        return 1
    }
    base=$(sed -n 's/^base //p' <<<"$measured")
    sum=$((${base//,/+}))
    if [[ $brightness == light ]] && ((sum < 600)) || [[ $brightness == dark ]] && ((sum > 200)); then
        why="the background is $base, not $brightness"
        return 1
    fi
    if ! grep -qx "rules $rules" <<<"$measured" || ! grep -qx "quiet $quiet" <<<"$measured"; then
        why="it shows: $(tr '\n' ' ' <<<"$measured")"
        return 1
    fi
}

# picture_of NAME: the main window's client area as NAME.png in the session, copied to the
# screenshot folder when one is given.
picture_of() {
    sleep 0.5 # the last paint
    import -window "$main_win" "$session_dir/$1.png" || {
        why="import could not take the window"
        return 1
    }
    keep_shot "$session_dir/$1.png"
}

# pictured_as NAME RULES QUIET BRIGHTNESS: a picture of the window shows that, taken again
# while it does not (a loaded machine may not have painted all of it yet).
pictured_as() {
    local last=''
    picture_shows() {
        picture_of "$1" && aids_are "$session_dir/$1.png" "$2" "$3" "$4" && return 0
        last=$why
        return 1
    }
    wait_until "$WAIT_SECONDS" "the picture $1" picture_shows "$@" || {
        why="$why; $last"
        return 1
    }
}

reload_plain() {
    activate "$main_win" || return 1
    xdotool keydown shift
    choose_menu "$prog_pid" f r
    xdotool keyup shift
    wait_other_window "the load question" || return 1
    xdotool key n # No: not decoded
    wait_until "$WAIT_SECONDS" "the question to close" only_main_window
}

shows_aids() { # shows_aids THEME
    start_program kowabi "$work/form.txt"
    check "the program starts on the form ($1)" main_window_titled 'Kowabi - form.txt' || return 1
    xdotool windowsize "$main_win" 520 300
    check "a rule between each two submissions, names quieter ($1)" \
        pictured_as "aids-$1" 2 1 "$1" || return 1
    if [[ $1 == light ]]; then
        check "a plain load shows neither" \
            eval "reload_plain && pictured_as plain 0 0 light"
    fi
}

main() {
    take_program 'PROGRAM [SCREENSHOT_FOLDER]' 0 "${1:-}"
    shots=${2:-}
    need_tools Xvfb openbox xdotool xwininfo xprop import convert python3
    open_session
    work=$session_dir/files
    mkdir -p "$work"
    # 日本, 語, a check box ticked twice, and a note of two lines (its second no field).
    printf 'name=%%93%%FA%%96%%7B&opt=a&opt=b&note=hello%%0D%%0Asee+you=soon\nname=%%8C%%EA&opt=c&note=x\nname=yy&note=z\n' \
        >"$work/form.txt"
    run_scenario shows_aids light
    write_dark_scheme
    QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true \
        run_scenario shows_aids dark
    close_count
}

main "$@"
