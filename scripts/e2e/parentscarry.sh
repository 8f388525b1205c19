#!/usr/bin/env bash
# End to end, on the real program with the English set under its own X server: English chosen
# in the parent-entry dialog, Golden Agouti x Golden Agouti confirmed and the chart shown
# (Ctrl+G); then What the Parents Carry (Ctrl+I) with "Golden Agouti" typed as both parents, a
# row of one Black and a row of two Golden Agouti young added with the Insert key, OK, and
# Ctrl+S: the saved file is exactly what tamrik-cli infer writes with -o for the same parents
# and young. File > Export Chart as SVG then gives the bars of tamrik-cli infer --chart: the
# same colours and titles in the same order.
# $1 is the build folder.
set -euo pipefail
BUILD=$(cd "${1:?usage: parentscarry.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/../lib/xdrive.sh"
own_x_server "$0" "$BUILD"
make_work
install_language "$BUILD" en

start_program "$program/Tamrik"
dialog=$(wait_window '^Velmora$') || fail "the parent-entry dialog did not appear"
# The English language button is no tab stop: clicked where it lies, at 125, 227 of the
# dialog's 374 x 249 units.
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove --window "$dialog" $((WIDTH * 125 / 374)) $((HEIGHT * 227 / 249)) click 1
press "$dialog" Return
main=$(wait_window '^Untitled - Velmora$') || fail "the main window did not appear"
settle "$main" "$WORK/listing.png"
press "$main" ctrl+g
picture_changes "$main" "$WORK/listing.png" "$WORK/chart.png" || fail "Ctrl+G showed no chart"

press "$main" ctrl+i
carry=$(wait_window '^What the Parents Carry$') || fail "Ctrl+I opened no dialog"
xdotool windowfocus --sync "$carry"
# Parent 1's field has the focus with its text selected; Tab selects parent 2's.
xdotool type --delay 30 "Golden Agouti"
xdotool key --clearmodifiers Tab
xdotool type --delay 30 "Golden Agouti"
# Tab reaches the table of young, where Insert adds a row and edits its colour, also from
# within the row before; Tab goes on to its count.
xdotool key --clearmodifiers Tab Insert
xdotool type --delay 30 "Black"
xdotool key --clearmodifiers Insert
xdotool type --delay 30 "Golden Agouti"
xdotool key --clearmodifiers Tab
xdotool type --delay 30 "2"
# Enter ends the edit of the cell, Enter again presses OK.
xdotool key --clearmodifiers Return Return
for _ in $(seq 150); do
    xdotool search --onlyvisible --name '^What the Parents Carry$' >/dev/null || break
    sleep 0.2
done
xdotool search --onlyvisible --name '^What the Parents Carry$' >/dev/null &&
    fail "OK left the dialog open"

press "$main" ctrl+s
save=$(wait_window '^Save As$') || fail "Ctrl+S opened no file dialog"
save_as "$save" "$WORK/carry" "$WORK/carry.txt"

"$BUILD/bin/tamrik-cli" infer "Golden Agouti" "Golden Agouti" Black "Golden Agouti=2" --lang en \
    -o "$WORK/cli.txt"
cmp "$WORK/carry.txt" "$WORK/cli.txt" || fail "the saved listing differs from tamrik-cli infer's"

# The File menu from its mnemonic; T is Export Chart's.
press "$main" alt+f t
export=$(wait_window '^Export Chart$') || fail "File > Export Chart opened no file dialog"
save_as "$export" "$WORK/carry.svg"
"$BUILD/bin/tamrik-cli" infer "Golden Agouti" "Golden Agouti" Black "Golden Agouti=2" --lang en \
    --chart "$WORK/cli.svg" >/dev/null
# bars SVG: each bar's title and the fill of its bar, in order.
bars() {
    grep -o '<title>[^<]*</title>\|<rect[^>]*class="bar"[^>]*>' "$1" |
        sed 's/<rect[^>]*\(fill="[^"]*"\)[^>]*>/\1/'
}
[ -n "$(bars "$WORK/cli.svg")" ] || fail "tamrik-cli's chart has no bars"
[ "$(bars "$WORK/carry.svg")" = "$(bars "$WORK/cli.svg")" ] ||
    fail "the exported chart's bars differ from tamrik-cli's: $(bars "$WORK/carry.svg" | head -4)"

press "$main" ctrl+q
wait_exit
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "parentscarry: the saved listing equals tamrik-cli infer's ($(wc -l <"$WORK/cli.txt") lines)," \
    "the exported chart's $(bars "$WORK/cli.svg" | grep -c '<title>') bars its --chart's"
