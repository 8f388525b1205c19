#!/bin/sh
# Saves with -o onto devices, standard output, a full disk and a folder without room for a
# new file. It runs in a private mount namespace, with its own /dev on a tmpfs, so the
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
trap 'umount "$scratch/full" "$scratch/noinodes" 2>/dev/null; rm -rf "$scratch"' EXIT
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

# A full disk: the old file stays as it was and no temporary is left.
mkdir "$scratch/full" && mount -t tmpfs -o size=64k tamrik-full "$scratch/full"
printf 'old listing' >"$scratch/full/result.txt"
dd if=/dev/zero of="$scratch/full/filler" bs=4k 2>/dev/null
"$cli" cross "$parent" "$parent" -o "$scratch/full/result.txt" 2>"$scratch/err"
[ $? = 1 ] || fail "full disk: exit status"
grep -q "No space left on device" "$scratch/err" || fail "full disk: $(cat "$scratch/err")"
[ "$(cat "$scratch/full/result.txt")" = "old listing" ] || fail "full disk: old file changed"
[ "$(ls -A "$scratch/full" | tr '\n' ' ')" = "filler result.txt " ] ||
    fail "full disk: left $(ls -A "$scratch/full")"

# A folder where no new file can be made: the file is written in place.
mkdir "$scratch/noinodes" && mount -t tmpfs -o size=1m,nr_inodes=4 tamrik-inodes "$scratch/noinodes"
printf 'old listing' >"$scratch/noinodes/result.txt"
i=0
while { true >"$scratch/noinodes/f$i"; } 2>/dev/null; do i=$((i + 1)); done
"$cli" cross "$parent" "$parent" -o "$scratch/noinodes/result.txt" 2>"$scratch/err" ||
    fail "no room for a new file: $(cat "$scratch/err")"
cmp -s "$scratch/noinodes/result.txt" "$scratch/expected.txt" || fail "no room: not written"

[ "$failures" = 0 ] && echo "all saves as expected"
[ "$failures" = 0 ]
