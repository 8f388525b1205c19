#!/usr/bin/env bash
# End to end, on the real program under its own X server, as a breeder would: a German
# spreadsheet export with two misspelt colours opens with the two cells marked; they are
# mended in the table; a litter of five of the first two animals, born the same day, is added
# with Add Litter; Save writes the file byte for byte as expected, the rest as it was read.
# $1 is the build folder.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
source "$(dirname "$0")/../lib/xdrive.sh"
own_x_server "$0" "$BUILD"
make_work

install_language "$BUILD" en

# As a spreadsheet exports it with German settings: semicolons, line feeds, a field holding
# the separator quoted, UTF-8 text.
printf '%s\n' 'Name;Geschlecht;Farbe;Vater;Mutter;Geboren;Notizen' \
    'Anton;m;Schwartz;;;02.01.2025;von Züchterin Maier' \
    'Berta;w;Wildagutti;;;03.02.2025;"ruhig; zahm"' \
    'Cora;w;Gold;;;04.03.2025;' >"$WORK/zucht.csv"

start_program "$program/Tamrik" "$WORK/zucht.csv"
colony=$(wait_window '^zucht\.csv - Colony - Velmora$') || fail "the export opened no colony window"

# The first row's colour, then the second's: typed over in their cells.
press "$colony" ctrl+Home Right Right
xdotool type --delay 30 "Schwarz"
xdotool key --clearmodifiers Return Down
sleep 0.2
xdotool type --delay 30 "Wildagouti"
xdotool key --clearmodifiers Return
sleep 0.2

# Anton and Berta selected, Add Litter: five young, the birth date given once.
xdotool key --clearmodifiers ctrl+Home shift+Down ctrl+shift+l
litter=$(wait_window '^Add Litter$') || fail "Add Litter opened no dialog"
xdotool windowfocus --sync "$litter"
xdotool key --clearmodifiers Tab Tab Tab
xdotool type --delay 30 "01.09.2025"
xdotool key --clearmodifiers Return
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Add Litter$' >/dev/null || break
    sleep 0.2
done
wait_window '^zucht\.csv\* - Colony - Velmora$' >/dev/null || fail "the litter left the window unchanged"

press "$colony" ctrl+s
printf '%s\n' 'Name;Geschlecht;Farbe;Vater;Mutter;Geboren;Notizen' \
    'Anton;m;Schwarz;;;02.01.2025;von Züchterin Maier' \
    'Berta;w;Wildagouti;;;03.02.2025;"ruhig; zahm"' \
    'Cora;w;Gold;;;04.03.2025;' >"$WORK/expected.csv"
for young in 1 2 3 4 5; do
    printf 'Berta-%s;;;Anton;Berta;01.09.2025;\n' "$young" >>"$WORK/expected.csv"
done
for _ in $(seq 100); do
    cmp -s "$WORK/zucht.csv" "$WORK/expected.csv" && break
    sleep 0.2
done
cmp "$WORK/zucht.csv" "$WORK/expected.csv" ||
    fail "the saved register is not what was expected: $(cat -A "$WORK/zucht.csv")"

# Exit from the colony window ends the program, nothing being unsaved.
press "$colony" ctrl+q
wait_exit
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "breederfile: a German export with two misspelt colours mended in the table, a litter" \
    "of five added, saved byte for byte as expected"
