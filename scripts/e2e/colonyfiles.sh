#!/usr/bin/env bash
# End to end, on the real program under its own X server: the recent colonies of the File
# menu open the register their entry names, also after a third register was opened and closed;
# a register open already is shown in its window rather than opened twice; a save over the
# window's file changed on disk since it was read asks first, Cancel leaving the other
# program's bytes and Overwrite writing the window's register.
# $1 is the build folder; $2, if given, a folder for the picture of the question.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
PICTURES=${2:-}
source "$(dirname "$0")/../lib/xdrive.sh"
own_x_server "$0" "$@"
make_work

install_language "$BUILD" en
for id in A B C; do
    printf 'id,sex\n%s,m\n' "$id" >"$WORK/$id.csv"
done

start_main main ' - Velmora$'

# open_colony FILE: through File > Open Colony...; the window's id in colony.
open_colony() {
    local open
    press "$main" ctrl+shift+o
    open=$(wait_window '^Open$|Colony register') || fail "Open Colony opened no file dialog"
    xdotool windowfocus --sync "$open"
    xdotool type --delay 20 "$1"
    xdotool key --clearmodifiers Return
    colony=$(wait_window "^$(basename "$1" | sed 's/\./\\./g') - Colony - Velmora$") ||
        fail "$1 did not open"
}
# close_colony NAME: Ctrl+W in the colony's window, until it has gone.
close_colony() {
    press "$colony" ctrl+w
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$1 - Colony" >/dev/null || return 0
        sleep 0.2
    done
    fail "$1 did not close"
}
# recent_colony ENTRY NAME: the File menu's recent colony ENTRY opens the register NAME.
recent_colony() {
    press "$main" alt+f
    sleep 0.3
    xdotool key --clearmodifiers "$1"
    colony=$(wait_window "^$2 - Colony - Velmora$") ||
        fail "recent colony $1 did not open $2: $(xdotool search --onlyvisible --name ' - Colony' getwindowname %@ 2>/dev/null)"
}

open_colony "$WORK/A.csv"
close_colony A.csv
recent_colony 1 A.csv
close_colony A.csv
open_colony "$WORK/B.csv"
close_colony B.csv
# Two colonies listed, a third opened and closed, then the first entry.
open_colony "$WORK/C.csv"
close_colony C.csv
recent_colony 1 C.csv
kill -0 "$PROGRAM" || fail "the program ended"

# Opened again by the dialog and by the menu: the one window is shown.
open_colony "$WORK/C.csv"
recent_colony 1 C.csv
count=$(xdotool search --onlyvisible --name '^C\.csv - Colony' | wc -l)
[ "$count" -eq 1 ] || fail "C.csv is open in $count windows"

# An animal added, then the file changed by another program before the save.
press "$colony" ctrl+shift+a
sleep 0.5
xdotool key --clearmodifiers Escape
printf 'D,f\n' >>"$WORK/C.csv"
cp "$WORK/C.csv" "$WORK/theirs.csv"
press "$colony" ctrl+s
question=$(wait_window '^Velmora$') || fail "the save over the changed file did not ask"
if [ -n "$PICTURES" ]; then
    settle root "$PICTURES/changed-on-disk.png"
fi
press "$question" Escape
sleep 0.5
cmp "$WORK/C.csv" "$WORK/theirs.csv" || fail "Cancel did not leave the other program's bytes"
press "$colony" ctrl+s
question=$(wait_window '^Velmora$') || fail "the second save did not ask"
press "$question" alt+o
for _ in $(seq 100); do
    cmp -s "$WORK/C.csv" "$WORK/theirs.csv" || break
    sleep 0.2
done
grep -q '^D,f' "$WORK/C.csv" && fail "Overwrite did not write the window's register: $(cat "$WORK/C.csv")"
[ "$(wc -l <"$WORK/C.csv")" -eq 3 ] || fail "the register saved is not the window's: $(cat "$WORK/C.csv")"
wait_window '^C\.csv - Colony - Velmora$' >/dev/null || fail "the window is still marked as changed"

close_colony C.csv
press "$main" ctrl+q
wait_exit
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "colonyfiles: the recent colonies open what they name; an open register is shown, not" \
    "opened twice; a save over a file changed on disk asks, Cancel keeps it, Overwrite writes"
