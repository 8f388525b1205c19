#!/usr/bin/env bash
# End to end, on the real program under its own X server, as a new user would: File, New
# Colony; two founders and a litter of three typed into the table; saved under a name; opened
# again; what the sire carries, copied from the window, equals tamrik-cli colony's table; the
# planner ranks the pairs for Black and Cross these shows the cross of the first pair's most
# probable genotypes, as tamrik-cli cross writes it.
# $1 is the build folder.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
source "$(dirname "$0")/../lib/xdrive.sh"
own_x_server "$0" "$BUILD"
make_work

install_language "$BUILD" en

start_main main ' - Velmora$'
press "$main" ctrl+shift+n
colony=$(wait_window '^Untitled - Colony - Velmora$') || fail "New Colony opened no window"

# type_cells WORDS...: each word typed into the current cell, Tab to the next one; Return
# after the last, which leaves the table without an open editor.
type_cells() {
    local count=$#
    for word in "$@"; do
        [ -n "$word" ] && xdotool type --delay 30 "$word"
        count=$((count - 1))
        if [ "$count" -gt 0 ]; then
            xdotool key --clearmodifiers Tab
        else
            xdotool key --clearmodifiers Return
        fi
        sleep 0.1
    done
}
xdotool windowfocus --sync "$colony"
xdotool key --clearmodifiers ctrl+shift+a
type_cells Sire m "Golden Agouti"
xdotool key --clearmodifiers ctrl+shift+a
type_cells Dam f "Golden Agouti"
# A young of the two founders: both rows selected, then Add Young.
for colour in Black "Golden Agouti" "Golden Agouti"; do
    xdotool key --clearmodifiers ctrl+Home shift+Down ctrl+shift+y
    type_cells "" "" "$colour"
done
xdotool key --clearmodifiers ctrl+s
save=$(wait_window '^Save As$') || fail "Save opened no file dialog"
save_as "$save" "$WORK/colony.csv"
wait_window '^colony\.csv - Colony - Velmora$' >/dev/null || fail "the window is not titled after the file"

printf 'id,sex,colour,sire,dam,genotype\r\nSire,m,Golden Agouti,,,\r\nDam,f,Golden Agouti,,,\r\n3,,Black,Sire,Dam,\r\n4,,Golden Agouti,Sire,Dam,\r\n5,,Golden Agouti,Sire,Dam,\r\n' >"$WORK/expected.csv"
cmp "$WORK/colony.csv" "$WORK/expected.csv" || fail "the saved register is not what was typed: $(cat -A "$WORK/colony.csv")"

press "$colony" ctrl+w
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^colony\.csv - Colony' >/dev/null || break
    sleep 0.2
done
press "$main" ctrl+shift+o
open=$(wait_window '^Open$|Colony register') || fail "Open Colony opened no file dialog"
xdotool windowfocus --sync "$open"
xdotool type --delay 20 "$WORK/colony.csv"
xdotool key --clearmodifiers Return
colony=$(wait_window '^colony\.csv - Colony - Velmora$') || fail "the colony did not open again"

# The sire is the first row, shown at once; his table is copied once the answer is there.
"$BUILD/bin/tamrik-cli" colony "$WORK/colony.csv" Sire --tsv >"$WORK/cli.tsv"
for _ in $(seq 100); do
    press "$colony" ctrl+c
    xclip -o -selection clipboard >"$WORK/copied.tsv" 2>/dev/null || true
    [ -s "$WORK/copied.tsv" ] && break
    sleep 0.2
done
cmp "$WORK/copied.tsv" "$WORK/cli.tsv" || fail "the window's answer for the sire differs from tamrik-cli colony"
grep -q $'^pair\tSire\tA\tAa\t1/1\t1.0000$' "$WORK/copied.tsv" || fail "the sire is not Aa for certain"

# The planner: Black (the output language is German) as the target, the pairs ranked, the
# first crossed; the main window's listing is the cross of the two most probable genotypes.
press "$colony" alt+p
sleep 0.5
xdotool key --clearmodifiers alt+t
xdotool type --delay 30 "Schwarz"
xdotool key --clearmodifiers alt+r
sleep 1
xdotool key --clearmodifiers alt+c
first_genotype() { awk -F'\t' '$1 == "genotype" { print $4; exit }' "$1"; }
"$BUILD/bin/tamrik-cli" colony "$WORK/colony.csv" Dam --tsv >"$WORK/dam.tsv"
"$BUILD/bin/tamrik-cli" cross "$(first_genotype "$WORK/cli.tsv")" "$(first_genotype "$WORK/dam.tsv")" \
    --lang de -o "$WORK/cross.txt"
press "$main" ctrl+s
save=$(wait_window '^Save As$') || fail "Save in the main window opened no file dialog"
save_as "$save" "$WORK/crossed.txt"
cmp "$WORK/crossed.txt" "$WORK/cross.txt" || fail "Cross these did not show the cross of the first pair"

press "$colony" ctrl+w
press "$main" ctrl+q
wait_exit
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "colony: typed, saved, opened again; the sire carries what tamrik-cli colony says;" \
    "the first planned pair crossed as tamrik-cli cross does"
