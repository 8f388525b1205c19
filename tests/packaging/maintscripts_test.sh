#!/usr/bin/env bash
# The package's postinst and postrm against a temporary root (DPKG_ROOT), as dpkg runs them:
# POSTINST POSTRM. They write and remove the package's one key of the machine-wide record and
# keep every other byte of the file; what is not a regular file they leave alone and say so.
set -euo pipefail
postinst=$1 postrm=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
folder="$root/etc/xdg/Kestrane Software"
record="$folder/Velmora.conf"
ours='Application%20Directory=/usr/lib/tamrik'
failures=0
fail() {
    echo "$case: $*"
    failures=$((failures + 1))
}
run() {
    DPKG_ROOT=$root "$@" 2>"$root/err" || fail "$* ended with status $?"
}
# Nothing but the record in its folder: no temporary file left behind.
alone() {
    [ "$(ls -A "$folder")" = Velmora.conf ] || fail "the folder holds $(ls -A "$folder" | tr '\n' ' ')"
}
fresh() {
    case=$1
    rm -rf "${root:?}/etc"
    mkdir -p "$folder"
}

case="no record yet"
rm -rf "${root:?}/etc"
run "$postinst" configure
[ "$(cat "$record")" = $'[Version%202.2]\n'"$ours" ] || fail "wrote: $(cat "$record")"
[ "$(stat -c %a "$record")" = 644 ] || fail "mode $(stat -c %a "$record")"
run "$postrm" remove
[ -f "$record" ] || fail "remove took the record"
run "$postrm" purge
[ ! -e "$folder" ] || fail "purge left $(ls -A "$folder")"

# A record with other groups around the package's, a key of the same name in another group
# and setup's directory in the package's key: only that key's value changes, at once (a
# second link to the old file keeps the old bytes), the file's owner and mode kept; again,
# nothing changes; purge takes the key alone.
fresh "a record with other groups"
printf '%s\n' '[General]' 'Application%20Directory=/elsewhere' '' '[Version%202.2]' \
    'Language%20button%20index=1' 'Application%20Directory=/opt/Tamrik' \
    'Recent%20File%20List\File1=/home/a b.txt' '' '[Version%202.2b]' 'Note=x' >"$record"
cp "$record" "$root/before"
chown nobody "$record"
chmod 600 "$record"
ln "$record" "$root/link"
run "$postinst" configure
sed 's|^Application%20Directory=/opt/Tamrik$|'"$ours"'|' "$root/before" >"$root/expected"
cmp -s "$root/expected" "$record" || fail "$(diff "$root/expected" "$record" 2>&1)"
cmp -s "$root/before" "$root/link" || fail "the old file was written over in place"
[ "$(stat -c '%a %U' "$record")" = "600 nobody" ] || fail "now $(stat -c '%a %U' "$record")"
alone
run "$postinst" configure
cmp -s "$root/expected" "$record" || fail "a reinstall changed it: $(diff "$root/expected" "$record" 2>&1)"
alone
run "$postrm" purge
grep -vx "$ours" "$root/expected" >"$root/purged"
cmp -s "$root/purged" "$record" || fail "purge: $(diff "$root/purged" "$record" 2>&1)"

# added CASE BEFORE INSTALLED [PURGED]: the package's key added to a group or a file without
# it, once; purge takes the key and no more, giving back BEFORE unless said otherwise.
added() {
    fresh "$1"
    printf "$2" >"$record"
    run "$postinst" configure
    printf "$3" >"$root/expected"
    cmp -s "$root/expected" "$record" || fail "$(diff "$root/expected" "$record" 2>&1)"
    run "$postinst" configure
    cmp -s "$root/expected" "$record" || fail "a reinstall changed it"
    run "$postrm" purge
    printf "${4:-$2}" >"$root/purged"
    cmp -s "$root/purged" "$record" || fail "purge: $(diff "$root/purged" "$record" 2>&1)"
}
key=${ours//%/%%} # in the formats of printf
added "the group without the key" '[Version%%202.2]\nA=1\n\n[B]\nC=2\n' \
    "[Version%%202.2]\n$key\nA=1\n\n[B]\nC=2\n"
added "no group" '[B]\nC=2\n' "[B]\nC=2\n\n[Version%%202.2]\n$key\n" \
    '[B]\nC=2\n\n[Version%%202.2]\n'
added "an empty group between two" '[A]\nx=1\n\n[Version%%202.2]\n\n[B]\ny=2\n' \
    "[A]\nx=1\n\n[Version%%202.2]\n$key\n\n[B]\ny=2\n"
added "blanks after the header, CR LF" '[Version%%202.2] \r\nA=1\r\n' \
    "[Version%%202.2] \r\n$key\nA=1\r\n"

fresh "no group, no line end at the end"
printf '[B]\nC=2' >"$record"
run "$postinst" configure
[ "$(cat "$record")" = $'[B]\nC=2\n\n[Version%202.2]\n'"$ours" ] || fail "wrote: $(cat "$record")"

# Setup's record, or one only naming the package's directory elsewhere, stays at purge.
fresh "another installation's record"
printf '%s\n' '[Version%202.2]' 'Application%20Directory=/opt/Tamrik' '[A]' "$ours" >"$record"
cp "$record" "$root/before"
run "$postrm" purge
cmp -s "$root/before" "$record" || fail "purge changed it"

# What is not a regular file at the record's place, or at its folder's, is left as it is,
# with a warning naming it; the configuration goes on (status 0).
# refused PATH SCRIPT ARGUMENT
refused() {
    run "$2" "$3"
    grep -qF "\"$1\" is not a" "$root/err" || fail "$2 $3 said: $(cat "$root/err")"
}
fresh "a directory at the record's place"
mkdir "$record"
: >"$record/kept"
refused "$record" "$postinst" configure
[ "$(ls -A "$record")" = kept ] && [ -d "$record" ] || fail "the directory now holds $(ls -A "$record")"
alone
refused "$record" "$postrm" purge
[ -f "$record/kept" ] || fail "purge took the directory's file"

fresh "a link at the record's place"
printf '[A]\nx=1\n' >"$root/target"
ln -s "$root/target" "$record"
refused "$record" "$postinst" configure
[ -L "$record" ] && [ "$(cat "$root/target")" = $'[A]\nx=1' ] || fail "the link or its file changed"
alone

fresh "a FIFO at the record's place"
mkfifo "$record"
refused "$record" "$postinst" configure
[ -p "$record" ] || fail "the FIFO went"

case="a file at the folder's place"
rm -rf "${root:?}/etc"
mkdir -p "$root/etc/xdg"
printf 'mine\n' >"$folder"
refused "$folder" "$postinst" configure
[ "$(cat "$folder")" = mine ] || fail "the file changed"

[ "$failures" = 0 ] || exit 1
echo "postinst and postrm keep the rest of the record, replace it at once and leave what is not a file"
