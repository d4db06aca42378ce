#!/usr/bin/env bash
# shellcheck disable=SC2016 # each row's command is expanded when the row runs, not here
# The fault table: each row lays out a target, runs a real program under a real fault (a full
# disk, an injected system call error, another user, a hostile file) and checks that the target
# is byte for byte as it was, or as the program's message says. Prints one line a row and a
# closing count.
# Usage: fault_table.sh KOWABI_DECODE FAULT_PROBE SAVE_PROBE [SHARD SHARDS]
#   With SHARD and SHARDS, only the rows whose number (from 0, in table order) leaves SHARD
#   when divided by SHARDS run, so that several runs side by side share the table.
#
# Adding a row: one `row` line in the table at the end, and a setup function when none of those
# here fits. A row reads
#   row NAME NEEDS SETUP EXPECT COMMAND
#   NEEDS    what it needs, comma-separated, "-" for nothing: root, tmpfs (the row's folder on a
#            64 KiB tmpfs it mounts; root only), fiu (fiu-run), strace, noasan (a build without
#            AddressSanitizer)
#   SETUP    a function that lays out $D, the row's own folder, and sets T, the file to watch;
#            it may set IN (an input), EXPECTED (the bytes T must then hold) and CHECK (a command
#            that must succeed afterwards)
#   EXPECT   kept[:TEXT]  the command fails, saying TEXT on stderr; T is as it was, and nothing
#                         is left beside it
#            new          the command succeeds and T holds EXPECTED, its owner and mode as before
#            untouched    the command succeeds and T is as it was, the same file (inode, links)
#            passes       the command succeeds (it checks what it did itself)
#            damaged[:TEXT]  the command fails and says TEXT (default "may be damaged")
#   COMMAND  a command line, run with eval after SETUP; decode and probe name the programs;
#            as_nobody, with_fiu NAME ERRNO and with_strace ARGS -- wrap what follows
set -uo pipefail
export LC_ALL=C.UTF-8
# The preloaded fault library comes before a sanitizer's runtime; the sanitizer copes.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

readonly DECODE_BIN=$1 PROBE_BIN=$2 SAVE_BIN=$3 SHARD=${4:-0} SHARDS=${5:-1}
readonly ROW_SECONDS=20 # a row that takes longer hangs
readonly NOBODY=65534

passed=0
failed=0
skipped=0
WORK=$(mktemp -d)
chmod 755 "$WORK"
mounts=()

cleanup() {
    local m
    for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT

# --- the programs and the wrappers ---------------------------------------------------------
# Commands of their own on PATH, so that one wraps another: as_nobody with_fiu ... decode ...

mkdir "$WORK/bin"
ln -s "$(realpath "$DECODE_BIN")" "$WORK/bin/decode"
ln -s "$(realpath "$PROBE_BIN")" "$WORK/bin/probe"
ln -s "$(realpath "$SAVE_BIN")" "$WORK/bin/save"
cat >"$WORK/bin/as_nobody" <<EOF
#!/bin/sh
exec setpriv --reuid=$NOBODY --regid=$NOBODY --clear-groups "\$@"
EOF
cat >"$WORK/bin/with_fiu" <<'EOF'
#!/bin/sh
# with_fiu NAME ERRNO COMMAND...: every call of the failure point NAME fails with ERRNO.
name=$1 error=$2
shift 2
exec fiu-run -x -f '' -c "enable name=$name,failinfo=$error" "$@"
EOF
cat >"$WORK/bin/with_strace" <<'EOF'
#!/bin/bash
# with_strace ARGS... -- COMMAND...: strace's fault injection (ARGS) on COMMAND.
args=()
while [[ $1 != -- ]]; do
    args+=("$1")
    shift
done
shift
# LeakSanitizer stops the process under ptrace, which strace already holds.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
exec strace -f -qq -o /dev/null "${args[@]}" "$@"
EOF
chmod 755 "$WORK/bin"/*
# The runs of several processes, and of interrupted ones: contend, slow_set, interrupt.
for tool in "$(dirname "$0")"/bin/*; do ln -s "$(realpath "$tool")" "$WORK/bin/"; done
export PATH=$WORK/bin:$PATH

# --- data made once ------------------------------------------------------------------------

# About 1.9 MB of form data: its text is written in two blocks and does not fit a small disk.
awk 'BEGIN { for (i = 0; i < 40000; i++) { printf "k%d=", i; for (j = 0; j < i % 80 + 1; j++) printf "v"; printf "&" } }' \
    >"$WORK/big.txt"
"$DECODE_BIN" -o "$WORK/big.decoded" "$WORK/big.txt" || echo "cannot decode the row input"
printf 'a=1&b=2\n' >"$WORK/small.txt"
"$DECODE_BIN" -o "$WORK/small.decoded" "$WORK/small.txt"
# 4096 bytes of old text whose last line must survive.
{
    printf '[Kowabi]\nReadOnly=0\n'
    for ((i = 0; i < 203; i++)); do printf 'Filler%03d=xxxxxxxx\n' "$i"; done
    printf 'Pad=%s\n' 'xxxxxxx'
    printf 'LastLine=keep-me\n'
} >"$WORK/old.txt"
# Two network clipboard texts under the plain load's limit, the second shorter, so that a mixed
# read (the second text, then the first's tail) differs from both.
for ((i = 0; i < 600; i++)); do printf 'first text, line %03d: aaaaaaaa\r\n' "$i"; done >"$WORK/text_a"
for ((i = 0; i < 300; i++)); do printf 'second text, line %03d: bbb\r\n' "$i"; done >"$WORK/text_b"
# About 8 MB of form data, for writes long enough to be interrupted.
cat "$WORK/big.txt" "$WORK/big.txt" "$WORK/big.txt" "$WORK/big.txt" >"$WORK/huge.txt"
"$DECODE_BIN" -o "$WORK/huge.decoded" "$WORK/huge.txt" || echo "cannot decode the row input"
chmod 644 "$WORK"/*

# --- setups: each lays out $D ---------------------------------------------------------------

old_target() { # T: the 4096-byte old text, root's own
    T=$D/out.txt
    cp "$WORK/old.txt" "$T"
    IN=$WORK/big.txt
    EXPECTED=$WORK/big.decoded
}
nobodys_file_in_roots_folder() { # writable by nobody, its folder not
    old_target
    chown $NOBODY:$NOBODY "$T"
}
hard_linked() { # a second name the write must keep
    old_target
    ln "$T" "$D/other.txt"
    CHECK="cmp -s '$T' '$D/other.txt'"
}
hard_linked_short() { # the new text shorter than the old
    hard_linked
    IN=$WORK/small.txt
    EXPECTED=$WORK/small.decoded
}
fill_disk() { # nothing more fits beside what is there
    cat /dev/zero >"$D/filler" 2>/dev/null
    return 0
}
nobodys_file_full_disk() {
    nobodys_file_in_roots_folder
    fill_disk
}
old_target_full_disk() {
    old_target
    fill_disk
}
input_is_output() {
    T=$D/form.txt
    cp "$WORK/big.txt" "$T"
    ln -s form.txt "$D/link.txt"
}
missing_input() {
    old_target
    IN=$D/missing.txt
}
# A link nobody planted in a sticky, world-writable folder, to a file of root's elsewhere.
planted_link() {
    mkdir -m 1777 "$D/shared"
    mkdir "$D/root"
    T=$D/root/file.txt
    cp "$WORK/old.txt" "$T"
    ln -s "$T" "$D/shared/link.txt"
    chown -h $NOBODY:$NOBODY "$D/shared/link.txt"
    IN=$WORK/big.txt
}
nobodys_read_only_file() {
    old_target
    chown $NOBODY:$NOBODY "$D" "$T"
    chmod 444 "$T"
}
roots_file_in_nobodys_folder() {
    old_target
    chown $NOBODY:$NOBODY "$D"
}
roots_open_file_in_nobodys_folder() { # anyone may write it; only root may own it
    roots_file_in_nobodys_folder
    chmod 666 "$T"
}
long_name() {
    old_target
    T=$D/$(printf 'n%.0s' {1..250})
    cp "$WORK/old.txt" "$T"
}
dangling_link() {
    T=$D/made.txt
    ln -s made.txt "$D/link.txt"
    IN=$WORK/big.txt
    EXPECTED=$WORK/big.decoded
    CHECK="[[ -L '$D/link.txt' && \$(readlink '$D/link.txt') == made.txt ]]"
}
profile() { # kowabi.ini, 4096 bytes, its last line LastLine=keep-me
    T=$D/kowabi.ini
    cp "$WORK/old.txt" "$T"
}
nobodys_profile_in_roots_folder() {
    profile
    chown $NOBODY:$NOBODY "$T"
}
nobodys_profile_full_disk() {
    nobodys_profile_in_roots_folder
    fill_disk
}
profile_full_disk() {
    profile
    fill_disk
}
hard_linked_profile() {
    profile
    ln "$T" "$D/other.ini"
}
fifo_profile() {
    T=$D/kowabi.ini
    mkfifo "$T"
}
profile_to_dev_zero() {
    T=$D/kowabi.ini
    ln -s /dev/zero "$T"
}
bom_profile() {
    T=$D/kowabi.ini
    printf '\xef\xbb\xbf[Kowabi]\nReadOnly=1\n' >"$T"
    EXPECTED=$D/expected
    printf '\xef\xbb\xbf[Kowabi]\nReadOnly=1\nNetworkFile=/srv/x\n' >"$EXPECTED"
    CHECK="[[ \$(probe profile-read '$T' ReadOnly) == 1 ]]"
}
cr_only_profile() { # line ends of old Mac editors
    T=$D/kowabi.ini
    printf '[Kowabi]\rReadOnly=1\r' >"$T"
    EXPECTED=$D/expected
    printf '[Kowabi]\rReadOnly=1\rNetworkFile=/srv/x\r' >"$EXPECTED"
    CHECK="[[ \$(probe profile-read '$T' ReadOnly) == 1 ]]"
}

# The window's savers: the text to save is IN, a decoded document with CR LF line ends, which
# the plain form writes unchanged. Each failure names the full path in the window's message.
save_target() {
    old_target
    IN=$WORK/big.decoded
    EXPECTED=$WORK/big.decoded
    CHECK="grep -qF 'ファイル [$T] へ書き込めません.' '$D.err'"
}
save_to_a_device() { # a device node named as the document: /dev/null's numbers
    T=$D/null
    mknod "$T" c 1 3
    IN=$WORK/small.decoded
}
save_target_full_disk() {
    save_target
    fill_disk
}
save_nobodys_file_full_disk() {
    nobodys_file_full_disk
    save_target_keeping_owner
}
save_target_keeping_owner() { # after a setup that chose T and its owner
    IN=$WORK/big.decoded
    EXPECTED=$WORK/big.decoded
    CHECK="grep -qF 'ファイル [$T] へ書き込めません.' '$D.err'"
}
save_nobodys_file_full_disk_refused() { # the user answers No: nothing written, nothing said
    save_nobodys_file_full_disk
    CHECK=''
}
save_nobodys_file_in_roots_folder() {
    nobodys_file_in_roots_folder
    save_target_keeping_owner
    CHECK=''
}
save_private_file() { # mode 0600 and another owner, both kept by a replace
    save_target
    chmod 600 "$T"
    chown $NOBODY:$NOBODY "$T"
    CHECK=''
}
save_hard_linked() {
    hard_linked
    save_target_keeping_owner
    CHECK="cmp -s '$T' '$D/other.txt'"
}
save_nobodys_read_only_file() {
    nobodys_read_only_file
    IN=$WORK/big.decoded
    CHECK="grep -qF 'ファイル [$T] が開けません.' '$D.err'"
}
save_through_a_link() { # the link stays; the file it names gets the new text
    save_target
    mv "$T" "$D/real.txt"
    ln -s real.txt "$T"
    CHECK="[[ -L '$T' ]] && cmp -s '$D/real.txt' '$EXPECTED'"
}
save_hex_target() { # "a b" CR LF "c": %61%20%62 CR LF %63
    old_target
    IN=$D/text
    printf 'a b\r\nc' >"$IN"
    EXPECTED=$D/expected
    printf '%%61%%20%%62\r\n%%63' >"$EXPECTED"
}

# The network clipboard in a share, its file root's (mode 0666), written by nobody.
share_with_roots_file() { # $1: the share's mode
    mkdir -m "$1" "$D/share"
    T=$D/share/clip.txt
    cp "$WORK/text_a" "$T"
    chmod 666 "$T"
    cp "$WORK/text_a" "$WORK/text_b" "$D/"
}
sticky_share() { share_with_roots_file 1777; }
open_share() { share_with_roots_file 0777; }
# Interrupted writes: the old text is small, the new one about 8 MB.
interrupted_save() {
    old_target
    IN=$WORK/huge.decoded
}
interrupted_decode() {
    old_target
    IN=$WORK/huge.txt
    EXPECTED=$WORK/huge.decoded
}
interrupted_in_place() { # the old text large too, so that the copy of it takes a while
    interrupted_decode
    cp "$WORK/huge.txt" "$T"
    ln "$T" "$D/other.txt"
}
leftover_copy() { # an earlier write in place was cut short: its copy of the old text is there
    hard_linked
    cp "$WORK/old.txt" "$T.kowabi-recovery"
}
save_leftover_copy() {
    leftover_copy
    save_target_keeping_owner
    CHECK="grep -qF '[$T.kowabi-recovery] に残っています.' '$D.err'"
}
# 200 MB of old text (sparse) with a second name: written in place, under a memory limit below it.
large_hard_linked() {
    old_target
    truncate -s 200M "$T"
    ln "$T" "$D/other.txt"
    IN=$WORK/small.txt
    EXPECTED=$WORK/small.decoded
}
# nobody's link to a folder of root's, in a sticky share: share/dir -> root/
planted_folder_link() {
    mkdir -m 1777 "$D/shared"
    mkdir -m 700 "$D/root"
    T=$D/root/clip.txt
    cp "$WORK/old.txt" "$T"
    ln -s "$D/root" "$D/shared/dir"
    chown -h $NOBODY:$NOBODY "$D/shared/dir"
    IN=$WORK/big.txt
}
save_through_planted_folder_link() {
    planted_folder_link
    IN=$WORK/big.decoded
}

# --- the row machinery ---------------------------------------------------------------------

# What a file is, without opening anything that is not a regular file.
snapshot() {
    if [[ -L $1 ]]; then
        echo "link -> $(readlink "$1")"
    elif [[ -f $1 ]]; then
        echo "file $(stat -c '%u:%g %a' "$1") $(sha256sum <"$1" | cut -d' ' -f1)"
    elif [[ -e $1 ]]; then
        stat -c '%F %u:%g %a' "$1"
    else
        echo absent
    fi
}

identity() { stat -c '%i %h' "$1" 2>/dev/null; }
owner_mode() { stat -c '%u:%g %a' "$1" 2>/dev/null; }

missing_need() {
    local need
    for need in ${1//,/ }; do
        case $need in
            -) ;;
            root | tmpfs) [[ $(id -u) == 0 ]] || { echo "needs root"; return; } ;;
            fiu)
                command -v fiu-run >/dev/null || { echo "needs fiu-run (fiu-utils)"; return; }
                # fiu's preloaded library and AddressSanitizer's interceptors do not mix.
                # (Matched in the shell: grep -q leaving the pipe early would fail ldd.)
                if [[ $(ldd "$DECODE_BIN") == *libasan* ]]; then
                    echo "needs a build without AddressSanitizer for fiu-run"
                    return
                fi
                ;;
            strace) command -v strace >/dev/null || { echo "needs strace"; return; } ;;
            noasan) # AddressSanitizer reserves more address space than any limit leaves
                if [[ $(ldd "$DECODE_BIN") == *libasan* ]]; then
                    echo "needs a build without AddressSanitizer for prlimit --as"
                    return
                fi
                ;;
        esac
    done
}

make_folder() {
    D=$(mktemp -d "$WORK/row.XXXXXX")
    chmod 755 "$D"
    if [[ $1 == *tmpfs* ]]; then
        mount -t tmpfs -o size=64k,mode=755 tmpfs "$D" || return 1
        mounts+=("$D")
    fi
}

# The failure for a row's result, or nothing when it is as the row expects.
verdict() {
    local expect=$1 status=$2 before=$3 id_before=$4 stderr=$5 after
    after=$(snapshot "$T")
    case $expect in
        kept*)
            ((status != 0)) || { echo "exit 0 for a failure"; return; }
            [[ $after == "$before" ]] || { echo "target changed: $before -> $after"; return; }
            if [[ $expect == kept:* && $stderr != *"${expect#kept:}"* ]]; then
                echo "message lacks \"${expect#kept:}\""
                return
            fi
            local stray
            stray=$(find "$(dirname "$T")" -maxdepth 1 -name '.*.??????' | head -n1)
            [[ -z $stray ]] || echo "left beside it: $stray"
            ;;
        new)
            ((status == 0)) || { echo "exit $status"; return; }
            cmp -s "$T" "$EXPECTED" || { echo "target does not hold the new bytes"; return; }
            if [[ $before == file* && $(owner_mode "$T") != "$owner_before" ]]; then
                echo "owner or mode changed: $owner_before -> $(owner_mode "$T")"
            fi
            ;;
        passes)
            ((status == 0)) || echo "exit $status"
            ;;
        untouched)
            ((status == 0)) || { echo "exit $status"; return; }
            [[ $after == "$before" ]] || { echo "target changed: $before -> $after"; return; }
            [[ $(identity "$T") == "$id_before" ]] || echo "target replaced (inode, links)"
            ;;
        damaged*)
            ((status != 0)) || { echo "exit 0 for a failure"; return; }
            local says=${expect#damaged:}
            [[ $says != damaged ]] || says="may be damaged"
            [[ $stderr == *"$says"* ]] || echo "no word that it may be damaged"
            ;;
    esac
}

# row NAME NEEDS SETUP EXPECT COMMAND
row_number=0
row() {
    local name=$1 needs=$2 setup=$3 expect=$4 command=$5 missing
    row_number=$((row_number + 1))
    (((row_number - 1) % SHARDS == SHARD)) || return 0
    missing=$(missing_need "$needs")
    if [[ -n $missing ]]; then
        skipped=$((skipped + 1))
        echo "SKIP  $name: $missing"
        return
    fi
    T='' IN='' EXPECTED='' CHECK=''
    make_folder "$needs" || {
        skipped=$((skipped + 1))
        echo "SKIP  $name: cannot mount a tmpfs here"
        return
    }
    "$setup"
    local before id_before status problem=''
    before=$(snapshot "$T")
    id_before=$(identity "$T")
    owner_before=$(owner_mode "$T")
    T=$T IN=$IN D=$D timeout "$ROW_SECONDS" bash -c "$command" </dev/null >"$D.out" 2>"$D.err"
    status=$?
    local stderr
    stderr=$(<"$D.err")
    if ((status == 124)); then
        problem="hung for ${ROW_SECONDS} s"
    else
        problem=$(verdict "$expect" "$status" "$before" "$id_before" "$stderr")
    fi
    if [[ -z $problem && -n $CHECK ]] && ! eval "$CHECK"; then problem="failed: $CHECK"; fi
    if [[ -z $problem ]]; then
        passed=$((passed + 1))
        echo "PASS  $name: ${stderr:-(no message)}" | head -n 3
    else
        failed=$((failed + 1))
        echo "FAIL  $name: $problem"
        sed 's/^/      | /' "$D.err" | head -n 5
    fi
}

# --- the table -----------------------------------------------------------------------------
# kowabi-decode -o: a document the user names, which may be written in place.
row "decode -o, disk full" \
    tmpfs old_target_full_disk "kept:No space left on device" 'decode -o "$T" "$IN"'
row "decode -o, disk full, folder not nobody's (in place)" \
    tmpfs nobodys_file_full_disk "kept:no copy of its old text could be made" 'as_nobody decode -o "$T" "$IN"'
row "decode -o, write fails" \
    fiu old_target "kept:No space left on device" 'with_fiu posix/io/rw/pwrite 28 decode -o "$T" "$IN"'
row "decode -o, fsync fails" \
    fiu old_target "kept:Input/output error" 'with_fiu posix/io/sync/fsync 5 decode -o "$T" "$IN"'
row "decode -o, close fails" \
    fiu old_target "kept:Input/output error" 'with_fiu posix/io/oc/close 5 decode -o "$T" "$IN"'
row "decode -o, rename fails" \
    strace old_target "kept:Input/output error" \
    'with_strace -e inject=rename,renameat,renameat2:error=EIO -- decode -o "$T" "$IN"'
row "decode -o, hard links, in place" \
    - hard_linked new 'decode -o "$T" "$IN"'
row "decode -o, hard links, write fails midway" \
    strace hard_linked "kept:No space left on device" \
    'with_strace -e inject=pwrite64:error=ENOSPC:when=2 -- decode -o "$T" "$IN"'
row "decode -o, hard links, ftruncate fails" \
    fiu hard_linked_short "kept:Input/output error" 'with_fiu posix/io/rw/ftruncate 5 decode -o "$T" "$IN"'
row "decode -o, hard links, fsync fails" \
    fiu hard_linked "kept:Input/output error" 'with_fiu posix/io/sync/fsync 5 decode -o "$T" "$IN"'
row "decode -o, hard links, write and its undoing fail" \
    strace hard_linked damaged \
    'with_strace -e inject=pwrite64:error=ENOSPC:when=2+ -- decode -o "$T" "$IN"'
row "decode -o F F" \
    - input_is_output "kept:input file is output file" 'decode -o "$T" "$T"'
row "decode -o F, F through a link" \
    - input_is_output "kept:input file is output file" 'decode -o "$D/link.txt" "$T"'
row "decode -o T missing.txt" \
    - missing_input "kept:left as it was" 'decode -o "$T" "$IN"'
row "decode -o T folder" \
    - old_target "kept:Is a directory" 'decode -o "$T" "$D"'
row "decode -o T, standard input closed" \
    - old_target "kept:Bad file descriptor" 'decode -o "$T" - <&-'
row "decode -o T, read error midway" \
    strace old_target "kept:Input/output error" \
    'with_strace -P "$IN" -e trace=read -e inject=read:error=EIO:when=3 -- decode -o "$T" "$IN"'
row "decode -o through nobody's link in a sticky folder" \
    root planted_link "kept:Permission denied" 'decode -o "$D/shared/link.txt" "$IN"'
row "decode -o, nobody's 0444 file" \
    root nobodys_read_only_file "kept:Permission denied" 'as_nobody decode -o "$T" "$IN"'
row "decode -o, root's 0644 file in nobody's folder" \
    root roots_file_in_nobodys_folder "kept:Permission denied" 'as_nobody decode -o "$T" "$IN"'
row "decode -o, root's 0666 file in nobody's folder (in place, owner kept)" \
    root roots_open_file_in_nobodys_folder new 'as_nobody decode -o "$T" "$IN"'
row "decode -o, a 250-byte name" \
    - long_name new 'decode -o "$T" "$IN"'
row "decode -o through a dangling link" \
    - dangling_link new 'decode -o "$D/link.txt" "$IN"'
# The window's Save and Over Write: a document, written in place where a replace cannot keep it.
row "save, disk full" \
    tmpfs save_target_full_disk kept:"へ書き込めません." 'save plain "$T" "$IN"'
# No room for a copy of the old text: the save asks before it writes in place without one.
row "save, disk full, folder not nobody's (in place, no copy: asked, No)" \
    tmpfs save_nobodys_file_full_disk_refused kept:"控えなしで上書きしますか?" 'as_nobody save plain "$T" "$IN" no'
row "save, disk full, folder not nobody's (in place, no copy: asked, Yes)" \
    tmpfs save_nobodys_file_full_disk damaged:"ファイルが壊れている可能性があります." \
    'as_nobody save plain "$T" "$IN" yes'
row "save, write fails" \
    fiu save_target kept:"へ書き込めません." 'with_fiu posix/io/rw/pwrite 28 save plain "$T" "$IN"'
row "save, fsync fails" \
    fiu save_target kept:"へ書き込めません." 'with_fiu posix/io/sync/fsync 5 save plain "$T" "$IN"'
row "save, close fails" \
    fiu save_target kept:"へ書き込めません." 'with_fiu posix/io/oc/close 5 save plain "$T" "$IN"'
row "save, rename fails" \
    strace save_target kept:"へ書き込めません." \
    'with_strace -e inject=rename,renameat,renameat2:error=EIO -- save plain "$T" "$IN"'
row "save, hard links, the write fails (in place)" \
    strace save_hard_linked kept:"へ書き込めません." \
    'with_strace -e inject=pwrite64:error=ENOSPC:when=1 -- save plain "$T" "$IN"'
row "save, hard links, cutting to length fails after the write (old text put back)" \
    strace save_hard_linked kept:"へ書き込めません." \
    'with_strace -e inject=ftruncate:error=EIO:when=1 -- save plain "$T" "$IN"'
row "save, folder not nobody's, file nobody's (in place)" \
    root save_nobodys_file_in_roots_folder new 'as_nobody save plain "$T" "$IN"'
row "save, mode 0600 and owner kept" \
    root save_private_file new 'save plain "$T" "$IN"'
row "save, hard links kept (in place)" \
    - save_hard_linked new 'save plain "$T" "$IN"'
row "save, nobody's 0444 file" \
    root save_nobodys_read_only_file kept:"が開けません." 'as_nobody save plain "$T" "$IN"'
row "save, hard links, cutting to length and its undoing fail" \
    strace save_hard_linked damaged:"ファイルが壊れている可能性があります." \
    'with_strace -e inject=ftruncate:error=EIO -e inject=pwrite64:error=ENOSPC:when=2+ -- save plain "$T" "$IN"'
row "save through a symbolic link" \
    - save_through_a_link untouched 'save plain "$T" "$IN"'
row "save hex" \
    - save_hex_target new 'save hex "$T" "$IN"'
row "save onto a device (no success for text it swallows)" \
    root save_to_a_device kept:"が開けません." 'save plain "$T" "$IN"'
# The profile: replaced by rename or not at all.
row "profile, disk full" \
    tmpfs profile_full_disk kept:"not written" 'probe profile-write "$T" ReadOnly 1'
row "profile, nobody's, folder not nobody's, disk full" \
    tmpfs nobodys_profile_full_disk kept:"not written" 'as_nobody probe profile-write "$T" ReadOnly 1'
row "profile, folder not nobody's" \
    root nobodys_profile_in_roots_folder kept:"not written" 'as_nobody probe profile-write "$T" ReadOnly 1'
row "profile, write fails" \
    fiu profile kept:"not written" 'with_fiu posix/io/rw/pwrite 28 probe profile-write "$T" ReadOnly 1'
row "profile, fsync fails" \
    fiu profile kept:"not written" 'with_fiu posix/io/sync/fsync 5 probe profile-write "$T" ReadOnly 1'
row "profile, hard links, value already there" \
    - hard_linked_profile untouched 'probe profile-write "$T" ReadOnly 0'
row "profile, hard links, value changed" \
    - hard_linked_profile kept:"not written" 'probe profile-write "$T" ReadOnly 1'
row "profile, a FIFO, read" \
    - fifo_profile untouched '[[ $(probe profile-read "$T" ReadOnly) == "(default)" ]]'
row "profile, a FIFO, written" \
    - fifo_profile kept:"not written" 'probe profile-write "$T" ReadOnly 1'
row "profile, a link to /dev/zero" \
    - profile_to_dev_zero kept:"not written" \
    '[[ $(probe profile-read "$T" ReadOnly) == "(default)" ]] && probe profile-write "$T" ReadOnly 1'
row "profile, a byte order mark" \
    - bom_profile new 'probe profile-write "$T" NetworkFile /srv/x'
row "profile, CR-only line ends (read as lines, kept)" \
    - cr_only_profile new 'probe profile-write "$T" NetworkFile /srv/x'

# The network clipboard shared by several users: no Get ever reads part of one text and part of
# another, whoever owns the file.
row "net set and get, three processes, sticky share, the file root's (locked, in place)" \
    root sticky_share passes 'contend 15 "$T" "$D/text_a" "$D/text_b"'
row "net set and get, three processes, open share, the file root's (replaced, nobody's then)" \
    root open_share passes 'contend 10 "$T" "$D/text_a" "$D/text_b"'
row "net get while a set's truncate is held up 3 s" \
    root,strace sticky_share passes 'slow_set "$T" "$D/text_b"'
row "net set through nobody's folder link in a sticky share" \
    root save_through_planted_folder_link kept:"が開けません." 'save netset "$D/shared/dir/clip.txt" "$IN"'
# Interrupted writes leave the whole old file or the whole new one, and nothing beside it.
for signal in KILL TERM INT; do
    row "over write of 8 MB, SIGNAL $signal at random, 30 runs" \
        - interrupted_save passes "interrupt $signal 30 80 \"\$T\" \"\$D/../old.txt\" \"\$IN\" -- save plain \"\$T\" \"\$IN\""
    row "decode -o of 8 MB, SIGNAL $signal at random, 30 runs" \
        - interrupted_decode passes "interrupt $signal 30 25 \"\$T\" \"\$D/../old.txt\" \"\$D/../huge.decoded\" -- decode -o \"\$T\" \"\$IN\""
done
row "decode -o in place (hard links), kill -9 at random, 30 runs: the old text always kept" \
    - interrupted_in_place passes 'interrupt KILL 30 30 "$T" "$IN" "$D/../huge.decoded" -- decode -o "$T" "$IN"'
row "decode -o in place, a copy left by an earlier write (named, kept)" \
    - leftover_copy "kept:its old text is in" 'decode -o "$T" "$IN"'
row "save in place, a copy left by an earlier write (named, kept)" \
    - save_leftover_copy kept:"へ書き込めません." 'save plain "$T" "$IN"'
row "decode -o onto a hard-linked 200 MB file under a 150 MB address space limit" \
    noasan large_hard_linked new 'prlimit --as=150000000 decode -o "$T" "$IN"'
row "decode -o of 8 MB, hard links, address space limits of 5 to 12 MB: a message, never an abort" \
    noasan interrupted_in_place passes 'tight_memory "$T" "$IN" "$D/../huge.decoded" -- decode -o "$T" "$IN"'
row "decode -o through nobody's folder link in a sticky folder" \
    root planted_folder_link "kept:Permission denied" 'decode -o "$D/shared/dir/clip.txt" "$IN"'

echo "fault table: $passed passed, $failed failed, $skipped skipped"
((failed == 0))
