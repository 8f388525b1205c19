#!/usr/bin/env bash
# Pictures of the colony window for each resource set, at the desktop's font and at 16 pt: a
# register of 40 animals over four generations with the detail pane and pedigree of its last
# animal, the
# planner with the pairs ranked, a colour refused in its cell, and the busy pane while the
# inference of 10,000 animals runs. Runs under the X server scripts/screenshot starts;
# BUILD_DIR OUTDIR.
set -euo pipefail
BUILD=$(cd "${1:?usage: colony.sh BUILD_DIR OUTDIR}" && pwd)
OUT="${2:?usage: colony.sh BUILD_DIR OUTDIR}/colony"
mkdir -p "$OUT"

source "$(dirname "$0")/../lib/xdrive.sh"

make_work
cd "$WORK"
"$BUILD/bin/tamrik_registergen" --animals 40 --generations 4 --seed 1 -o "$WORK/colony40.csv"
"$BUILD/bin/tamrik_registergen" --animals 10000 --generations 12 --seed 1 -o "$WORK/colony10000.csv"

for size in standard 16pt; do
    # 9 pt fonts drawn at 171 dpi have the pixels of 16 pt at 96 dpi.
    if [ $size = 16pt ]; then export QT_FONT_DPI=171; else unset QT_FONT_DPI; fi
    for lang in de en; do
        install_language "$BUILD" $lang
        if [ $lang = en ]; then
            title=Colony planner=alt+p rank=alt+r
        else
            title=Zuchtbuch planner=alt+v rank=alt+w
        fi
        name=$lang-$size

        start_program "$program/Tamrik" "$WORK/colony40.csv"
        colony=$(wait_window "^colony40\\.csv - $title - Velmora\$") || fail "$name: no colony window"
        # The last animal, with the most ancestors, with the id column in view again; once the
        # answer is in, the pane shows no busy bar: two pictures alike.
        sleep 1
        press "$colony" ctrl+End Home
        sleep 0.5
        settle "$colony" "$OUT/$name-window.png"

        press "$colony" "$planner"
        sleep 0.3
        press "$colony" "$rank"
        sleep 1
        settle "$colony" "$OUT/$name-planner.png"

        # A colour no table names, typed into the first animal's colour cell: its editor opens
        # again with it, in red, the reason at the cell and in the status bar.
        press "$colony" ctrl+Home Right Right
        xdotool type --delay 30 "Blak"
        xdotool key --clearmodifiers Return
        sleep 0.5
        import -window root "$OUT/$name-refused.png"
        kill "$PROGRAM"
        wait "$PROGRAM" 2>/dev/null || true

        start_program "$program/Tamrik" "$WORK/colony10000.csv"
        colony=$(wait_window "^colony10000\\.csv - $title - Velmora\$") || fail "$name: no window of 10,000 animals"
        import -window "$colony" "$OUT/$name-busy.png"
        kill "$PROGRAM"
        wait "$PROGRAM" 2>/dev/null || true
    done
done
