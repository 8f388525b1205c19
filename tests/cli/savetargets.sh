#!/bin/sh
# Saves with -o onto devices, standard output, full disks (a hard-linked file too), a folder
# without room for a new file, an ordinary user's read-only folder and past the file-size limit. It runs in a private mount namespace, with its own /dev on a tmpfs, so the
# machine's own /dev/null is never at stake. Exit 77 (skipped) where no namespace can be had.
# $1: tamrik-cli
set -u
if [ -z "${TAMRIK_IN_NAMESPACE:-}" ]; then
    unshare -m true 2>/dev/null || { echo "no private mount namespace: skipped"; exit 77; }
    TAMRIK_IN_NAMESPACE=1 exec unshare -m --propagation private sh "$0" "$@"
fi
cli=$1
parent="Aa CC EE Gg PP"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

scratch=$(mktemp -d)
trap 'umount "$scratch/full" "$scratch/noinodes" "$scratch/readonly" 2>/dev/null; rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_CONFIG_DIRS="$scratch/system"
"$cli" cross "$parent" "$parent" -o "$scratch/expected.txt" || fail "plain save"

# Own device nodes under /dev, as the program is given them by name.
mount -t tmpfs -o size=1m tamrik-dev /dev || { echo "cannot mount here: skipped"; exit 77; }
mknod /dev/null c 1 3 && mknod /dev/full c 1 7 && mknod /dev/zero c 1 5 || { echo "no device nodes: skipped"; exit 77; }
ln -s /proc/self/fd /dev/fd && ln -s /proc/self/fd/1 /dev/stdout

# target | expected status | expected message (a part of it, empty for none)
for case in "/dev/null|0|" "/dev/full|1|No space left on device"; do
    target=${case%%|*}; rest=${case#*|}; status=${rest%%|*}; message=${rest#*|}
    "$cli" cross "$parent" "$parent" -o "$target" 2>"$scratch/err"
    got=$?
    [ "$got" = "$status" ] || fail "$target: exit $got, expected $status"
    [ -c "$target" ] || fail "$target is no longer a character device"
    [ "$(wc -l <"$scratch/err")" -le 1 ] || fail "$target: more than one line on stderr"
    if [ -n "$message" ]; then
        grep -q "$message" "$scratch/err" || fail "$target: message $(cat "$scratch/err")"
    else
        [ ! -s "$scratch/err" ] || fail "$target: message $(cat "$scratch/err")"
    fi
done
"$cli" cross "$parent" "$parent" -o /dev/stdout | cat >"$scratch/piped.txt"
cmp -s "$scratch/piped.txt" "$scratch/expected.txt" || fail "-o /dev/stdout into a pipe"
[ -L /dev/stdout ] || fail "/dev/stdout is no longer a link"

# A full disk: the old file stays as it was and no temporary is left, whether the file is
# replaced or, having a second name, written in place.
mkdir "$scratch/full" && mount -t tmpfs -o size=64k tamrik-full "$scratch/full"
printf 'old listing' >"$scratch/full/result.txt"
ln "$scratch/full/result.txt" "$scratch/full/other.txt"
dd if=/dev/zero of="$scratch/full/filler" bs=4k 2>/dev/null
for name in result.txt other.txt; do
    "$cli" colours -o "$scratch/full/$name" 2>"$scratch/err"
    [ $? = 1 ] || fail "full disk, $name: exit status"
    grep -q "No space left on device" "$scratch/err" || fail "full disk: $(cat "$scratch/err")"
    for kept in result.txt other.txt; do
        [ "$(cat "$scratch/full/$kept")" = "old listing" ] || fail "full disk: $kept changed"
    done
    [ "$(ls -A "$scratch/full" | tr '\n' ' ')" = "filler other.txt result.txt " ] ||
        fail "full disk: left $(ls -A "$scratch/full")"
done

# Room for the new bytes beside a hard-linked file, but not for the file to grow by them: it is
# not touched. 16 pages: the file takes 1, the filler 11, the copy of 3 the rest but 1.
"$cli" colours -o "$scratch/colours.txt" || fail "plain save of the colours"
rm "$scratch/full/filler"
dd if=/dev/zero of="$scratch/full/filler" bs=4k count=11 2>/dev/null
"$cli" colours -o "$scratch/full/result.txt" 2>"$scratch/err"
[ $? = 1 ] || fail "no room to grow: exit status"
grep -q "No space left on device" "$scratch/err" || fail "no room to grow: $(cat "$scratch/err")"
[ "$(cat "$scratch/full/other.txt")" = "old listing" ] || fail "no room to grow: file changed"
rm "$scratch/full/filler"
"$cli" colours -o "$scratch/full/result.txt" 2>"$scratch/err" || fail "hard link: $(cat "$scratch/err")"
cmp -s "$scratch/full/other.txt" "$scratch/colours.txt" || fail "hard link: other name not written"
[ "$(stat -c %i "$scratch/full/result.txt")" = "$(stat -c %i "$scratch/full/other.txt")" ] ||
    fail "hard link: the names are two files now"

# A folder where no new file can be made: the file is written in place, its new bytes first
# in the temporary folder.
mkdir "$scratch/noinodes" "$scratch/tmp" &&
    mount -t tmpfs -o size=1m,nr_inodes=4 tamrik-inodes "$scratch/noinodes"
printf 'old listing' >"$scratch/noinodes/result.txt"
i=0
while { true >"$scratch/noinodes/f$i"; } 2>/dev/null; do i=$((i + 1)); done
TMPDIR="$scratch/tmp" "$cli" cross "$parent" "$parent" -o "$scratch/noinodes/result.txt" \
    2>"$scratch/err" || fail "no room for a new file: $(cat "$scratch/err")"
cmp -s "$scratch/noinodes/result.txt" "$scratch/expected.txt" || fail "no room: not written"
[ -z "$(ls -A "$scratch/tmp")" ] || fail "no room: left $(ls -A "$scratch/tmp")"

# An ordinary user's file in the user's folder of mode 555, on a disk too full for it to grow:
# kept as it was; with room again, written in place and still the user's. The program is copied where the user
# reaches it.
chmod 755 "$scratch"
mkdir "$scratch/user" && cp "$cli" "$(dirname "$cli")/VlmLocal.rcc" "$scratch/user/" &&
    chmod 1777 "$scratch/tmp"
mkdir "$scratch/readonly" && mount -t tmpfs -o size=64k tamrik-readonly "$scratch/readonly"
mkdir "$scratch/readonly/box"
printf 'old listing' >"$scratch/readonly/box/result.txt"
chown -R nobody:nogroup "$scratch/readonly/box"
chmod 555 "$scratch/readonly/box"
dd if=/dev/zero of="$scratch/readonly/filler" bs=4k 2>/dev/null
as_user() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups env TMPDIR="$scratch/tmp" \
        XDG_CONFIG_HOME="$scratch/tmp/config" "$scratch/user/tamrik-cli" "$@"
}
as_user colours -o "$scratch/readonly/box/result.txt" 2>"$scratch/err"
[ $? = 1 ] || fail "read-only folder, full disk: exit status"
grep -q "No space left on device" "$scratch/err" || fail "read-only folder: $(cat "$scratch/err")"
[ "$(cat "$scratch/readonly/box/result.txt")" = "old listing" ] || fail "read-only folder: changed"
rm "$scratch/readonly/filler"
as_user colours -o "$scratch/readonly/box/result.txt" 2>"$scratch/err" ||
    fail "read-only folder with room: $(cat "$scratch/err")"
cmp -s "$scratch/readonly/box/result.txt" "$scratch/colours.txt" || fail "read-only: not written"
[ "$(stat -c %U "$scratch/readonly/box/result.txt")" = nobody ] || fail "read-only: owner changed"
[ "$(ls -A "$scratch/readonly/box")" = result.txt ] || fail "read-only: left a file"

# Over the file-size limit a save fails as any other: exit 1, the old file and nothing else.
mkdir "$scratch/limit" && printf 'old listing' >"$scratch/limit/result.txt"
prlimit --fsize=4096 "$cli" colours -o "$scratch/limit/result.txt" 2>"$scratch/err"
got=$?
[ "$got" = 1 ] || fail "file-size limit: exit $got"
grep -q "File too large" "$scratch/err" || fail "file-size limit: $(cat "$scratch/err")"
[ "$(cat "$scratch/limit/result.txt")" = "old listing" ] || fail "file-size limit: changed"
[ "$(ls -A "$scratch/limit")" = result.txt ] || fail "file-size limit: left $(ls -A "$scratch/limit")"

[ "$failures" = 0 ] && echo "all saves as expected"
[ "$failures" = 0 ]
