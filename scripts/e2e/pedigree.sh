#!/usr/bin/env bash
# End to end, on the real program under its own X server, as a breeder would: a register
# opened in its colony window, its last animal selected, its pedigree paper exported as PDF
# through File, Export Pedigree, the paper's dialog and the file dialog; the paper's text is
# what tamrik-cli pedigree writes of the same animal.
# $1 is the build folder.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
source "$(dirname "$0")/../lib/xdrive.sh"
own_x_server "$0" "$BUILD"
make_work

# The German program, whose output language is German as well, so that the command line's
# --lang de gives the same words and colour names.
install_language "$BUILD" de
{
    printf 'id,sex,colour,sire,dam,genotype,name\n'
    printf 'G1,m,Black,,,,\nG2,f,Golden Agouti,,,,\nG3,m,Argente Golden,,,Aa CC EE GG pp,\n'
    printf 'G4,f,Black,,,,\nS,m,Black,G1,G2,,\nD,f,Golden Agouti,G3,G4,,\n'
    printf 'Kira,f,Black,S,D,,Kira vom Sandberg\n'
} >"$WORK/colony.csv"

start_main main ' - Velmora$'
press "$main" ctrl+shift+o
open=$(wait_window '^Öffnen$|^Open$|Zuchtbuch') || fail "Open Colony opened no file dialog"
xdotool windowfocus --sync "$open"
xdotool type --delay 20 "$WORK/colony.csv"
xdotool key --clearmodifiers Return
colony=$(wait_window '^colony\.csv - ') || fail "the colony did not open"

# The last row, then File, Export Pedigree; while the answer is being worked out the window
# says so, and the breeder asks again.
press "$colony" ctrl+End
paper=
for _ in $(seq 50); do
    press "$colony" alt+d e
    found=$(wait_window '^Ahnentafel$|^Velmora$') || fail "Export Pedigree opened nothing"
    if [ "$(xdotool getwindowname "$found")" = Ahnentafel ]; then
        paper=$found
        break
    fi
    press "$found" Return
    sleep 0.3
done
[ -n "$paper" ] || fail "the paper's dialog never opened"
press "$paper" Return
save=$(wait_window '^Ahnentafel exportieren$') || fail "the paper's dialog opened no file dialog"
xdotool windowfocus --sync "$save"
xdotool key --clearmodifiers ctrl+a
save_as "$save" "$WORK/kira.pdf"

"$BUILD/bin/tamrik-cli" pedigree "$WORK/colony.csv" Kira --lang de -o "$WORK/cli.pdf"
pdftotext -layout "$WORK/kira.pdf" "$WORK/window.txt"
pdftotext -layout "$WORK/cli.pdf" "$WORK/cli.txt"
diff "$WORK/window.txt" "$WORK/cli.txt" || fail "the window's paper differs from tamrik-cli pedigree's"
for shown in "Ahnentafel von Kira" "Kira vom Sandberg" G1 G2 G3 G4 "Aa CC EE GG pp"; do
    grep -q "$shown" "$WORK/window.txt" || fail "the paper does not show $shown"
done

press "$colony" ctrl+w
press "$main" ctrl+q
wait_exit
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "pedigree: the paper exported from the window is what tamrik-cli pedigree writes"
