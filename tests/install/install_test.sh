#!/usr/bin/env bash
# Installs a built tree into a scratch root and checks that a desktop finds the program there:
# the launcher entry, the AppStream metadata and the icon theme's pictures, each where the
# freedesktop layout puts them, and both metadata files accepted by their validators.
#
# Usage: install_test.sh BUILD_DIR
set -euo pipefail

readonly build_dir=${1:?usage: install_test.sh BUILD_DIR}
readonly app_id=io.github.kowabi.Kowabi
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly source_dir
readonly form_type=application/x-www-form-urlencoded

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
readonly prefix=$root/usr

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Width and height from a PNG's header chunk (bytes 16..23, big-endian).
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

# A key's value from the [Desktop Entry] group of a .desktop file.
desktop_key() {
    sed -n "/^\[Desktop Entry\]/,/^\[/ s/^$2=//p" "$1"
}

check_layout() {
    [[ -x $prefix/bin/kowabi ]] || fail "bin/kowabi missing or not executable"
    # The command-line decoder ships beside the window program whenever the build has it.
    if [[ -x $build_dir/kowabi-decode && ! -x $prefix/bin/kowabi-decode ]]; then
        fail "bin/kowabi-decode missing though the build made it"
    fi
    [[ -f $prefix/share/applications/kowabi.desktop ]] || fail "share/applications/kowabi.desktop missing"
    [[ -f $prefix/share/metainfo/$app_id.metainfo.xml ]] || fail "share/metainfo/$app_id.metainfo.xml missing"
    [[ -f $prefix/share/doc/kowabi/copyright ]] || fail "share/doc/kowabi/copyright missing"
    local size png
    for size in 32 64 128 256; do
        png=$prefix/share/icons/hicolor/${size}x${size}/apps/kowabi.png
        if [[ ! -f $png ]]; then
            fail "icon ${size}x${size} missing"
        elif [[ $(head -c8 "$png" | od -An -tx1 | tr -d ' \n') != 89504e470d0a1a0a ]]; then
            fail "icon ${size}x${size} is not a PNG"
        elif [[ $(png_size "$png") != "${size}x${size}" ]]; then
            fail "icon ${size}x${size} is $(png_size "$png")"
        fi
    done
}

# The entry must start the installed program with the file it is given, under the icon name
# the theme holds; the metadata must name the entry and the program's version.
check_entry_points() {
    local desktop=$prefix/share/applications/kowabi.desktop
    local metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
    local exec icon version
    exec=$(desktop_key "$desktop" Exec)
    [[ $exec == "kowabi %f" ]] || fail "Exec is '$exec', not 'kowabi %f'"
    [[ -x $prefix/bin/${exec%% *} ]] || fail "Exec names '${exec%% *}', which is not installed"
    icon=$(desktop_key "$desktop" Icon)
    [[ -f $prefix/share/icons/hicolor/32x32/apps/$icon.png ]] || fail "Icon '$icon' is not in the theme"
    [[ $(desktop_key "$desktop" MimeType) == *"text/plain;"* ]] || fail "MimeType lacks text/plain"
    grep -q '<launchable type="desktop-id">kowabi.desktop</launchable>' "$metainfo" ||
        fail "metainfo does not launch kowabi.desktop"
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "metainfo has no release entry for version $version"
}

# --strict: warnings fail too, so a stale or sloppy file cannot slip through.
check_validators() {
    desktop-file-validate "$prefix/share/applications/kowabi.desktop" || fail "desktop-file-validate"
    appstreamcli validate --no-net --strict "$prefix/share/metainfo/$app_id.metainfo.xml" ||
        fail "appstreamcli validate"
    # The tree check also sees whether the launchable entry exists beside the metadata.
    appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli validate-tree"
}

# The form files' type: known to the MIME database once it is built from the installed
# package, as a kind of text; offered by the entry and the metadata.
check_form_type() {
    local mime=$prefix/share/mime
    [[ -f $mime/packages/$app_id.xml ]] || fail "share/mime/packages/$app_id.xml missing"
    update-mime-database "$mime" >/dev/null 2>&1 || fail "update-mime-database refused the package"
    grep -qx "$form_type" "$mime/types" 2>/dev/null || fail "$form_type is not in the MIME database"
    grep -qx "$form_type text/plain" "$mime/subclasses" 2>/dev/null ||
        fail "$form_type is no kind of text/plain"
    [[ $(desktop_key "$prefix/share/applications/kowabi.desktop" MimeType) == *"$form_type;"* ]] ||
        fail "MimeType lacks $form_type"
    grep -q "<mediatype>$form_type</mediatype>" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
        fail "metainfo does not provide $form_type"
}

# Keywords in both languages; each screenshot a picture the source tree holds.
check_listing() {
    local metainfo=$prefix/share/metainfo/$app_id.metainfo.xml desktop image
    desktop=$prefix/share/applications/kowabi.desktop
    [[ -n $(desktop_key "$desktop" Keywords) ]] || fail "the entry has no Keywords"
    [[ -n $(desktop_key "$desktop" 'Keywords\[ja\]') ]] || fail "the entry has no Keywords[ja]"
    grep -q '<keyword>' "$metainfo" || fail "metainfo has no English keywords"
    grep -q '<keyword xml:lang="ja">' "$metainfo" || fail "metainfo has no Japanese keywords"
    grep -q '<screenshot type="default">' "$metainfo" || fail "metainfo has no default screenshot"
    while read -r image; do
        [[ -f $source_dir/${image#*/main/} ]] || fail "screenshot $image is not in the source tree"
    done < <(sed -n 's|.*<image[^>]*>\([^<]*\)</image>.*|\1|p' "$metainfo")
}

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
check_layout
check_entry_points
check_form_type
check_listing
check_validators

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install layout and metadata: all checks passed"
