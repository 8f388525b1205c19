#!/usr/bin/env bash
# Pictures of What the Parents Carry in both resource sets, at the desktop's font and at
# 16 pt: the dialog as it opens, with a refused genotype, filled in, with a refused count, and
# the listing it gives with its chart. Runs under the X server that scripts/screenshot starts;
# $1 is the build folder, $2 the folder for the pictures.
set -euo pipefail
BUILD=$(cd "${1:?usage: parentscarry.sh BUILD_DIR OUTDIR}" && pwd)
OUT="${2:?usage: parentscarry.sh BUILD_DIR OUTDIR}/parentscarry"
mkdir -p "$OUT"
source "$(dirname "$0")/../lib/xdrive.sh"
make_work

# 9 pt fonts drawn at 171 dpi have the pixels of 16 pt at 96 dpi.
for size in standard 16pt; do
    if [ $size = 16pt ]; then export QT_FONT_DPI=171; else unset QT_FONT_DPI; fi
    for lang in de en; do
        # A fresh installation each time, so that no run finds the chart the last one showed.
        rm -rf "${WORK:?}/$lang"
        install_language "$BUILD" $lang
        if [ $lang = en ]; then
            title="Untitled - Velmora" caption="What the Parents Carry"
        else
            title="Unbenannt - Velmora" caption="Was die Eltern tragen"
        fi
        shot="$OUT/$lang-$size"
        start_program "$program/Tamrik"
        dialog=$(wait_window '^Velmora$') || fail "$lang: no parent-entry dialog"
        press "$dialog" Return
        main=$(wait_window "^$title\$") || fail "$lang: no main window"
        # The chart beside the listing (View > Chart), so that the listing's picture shows
        # the next young's bars.
        press "$main" ctrl+g
        press "$main" ctrl+i
        carry=$(wait_window "^$caption\$") || fail "$lang: Ctrl+I opened no dialog"
        xdotool windowfocus --sync "$carry"
        settle "$carry" "$shot-open.png"

        # The names in the output language: German until the user switches. A genotype with
        # a token of no locus is refused, the field marked.
        xdotool type --delay 30 "Wildagouti"
        xdotool key --clearmodifiers Tab
        xdotool type --delay 30 "Aa C- E- Gx P-"
        xdotool key --clearmodifiers Return
        settle "$carry" "$shot-refused-parent.png" "$shot-open.png"
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 30 "Aa C- E- Gg P-"
        xdotool key --clearmodifiers Tab Insert
        xdotool type --delay 30 "Schwarz"
        xdotool key --clearmodifiers Insert
        xdotool type --delay 30 "Wildagouti"
        xdotool key --clearmodifiers Tab
        xdotool type --delay 30 "0"
        xdotool key --clearmodifiers Return
        settle "$carry" "$shot-filled.png" "$shot-open.png"
        # OK refuses the count of 0 and marks it.
        xdotool key --clearmodifiers Return
        settle "$carry" "$shot-refused-count.png" "$shot-filled.png"
        xdotool type --delay 30 "3"
        xdotool key --clearmodifiers Return Return
        for _ in $(seq 150); do
            xdotool search --onlyvisible --name "^$caption\$" >/dev/null || break
            sleep 0.2
        done
        settle "$main" "$shot-listing.png"
        press "$main" ctrl+q
        wait_exit
    done
done
echo "pictures in $OUT"
