#!/usr/bin/env bash
# Pictures of the chart beside the listing, in both resource sets: the real program after the
# first dialog confirmed as it opens (Golden Agouti x Golden Agouti, open alleles: the cross
# and the colours to expect) and Ctrl+G, with its View menu open; then a cross of closed parents
# and one of open parents at the desktop's font and at 16 points; and the chart of an inference
# as tamrik-cli draws it. Runs under the X server that scripts/screenshot starts; $1 is the
# build folder, $2 the folder for the pictures.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
OUT=$2/chart
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
source "$(dirname "$0")/../lib/xdrive.sh"
make_work
cd "$WORK"

for lang in de en; do
    install_language "$BUILD" $lang
    if [ $lang = en ]; then
        title="Untitled - Velmora" view=alt+v
    else
        title="Unbenannt - Velmora" view=alt+a
    fi
    start_program "$program/Tamrik"
    dialog=$(wait_window '^Velmora$') || fail "$lang: no parent-entry dialog"
    press "$dialog" Return
    frame=$(wait_window "^$title\$") || fail "$lang: no main window"
    settle "$frame" "$WORK/listing.png"
    press "$frame" ctrl+g
    settle "$frame" "$OUT/$lang-program-open.png" "$WORK/listing.png"
    press "$frame" "$view"
    settle root "$OUT/$lang-view-menu.png"
    xdotool key Escape
    press "$frame" ctrl+q
    wait_exit

    for state in closed open; do
        for points in "" 16; do
            start_program "$BUILD/bin/tamrik-chart-pictures" $state $lang $points
            window=$(wait_window ' - Velmora$') || fail "$lang: no $state chart"
            settle "$window" "$OUT/$lang-$state${points:+-${points}pt}.png"
            kill "$PROGRAM"
            wait "$PROGRAM" 2>/dev/null || true
        done
    done
done
"$BUILD/bin/tamrik-cli" infer "Golden Agouti" "Golden Agouti" Black "Golden Agouti=2" --lang en \
    --chart "$OUT/cli-infer.png" >/dev/null
echo "pictures in $OUT"
