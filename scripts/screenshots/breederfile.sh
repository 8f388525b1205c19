#!/usr/bin/env bash
# Pictures of a breeder's German export in the colony window for each resource set, at the
# desktop's font and at 16 pt: the fields that do not read marked and listed, the Add Litter
# dialog for the first two animals, the Add Column dialog, and the planner with its
# candidates, limit and pair count over the mended register. Runs under the X server
# scripts/screenshot starts; BUILD_DIR OUTDIR.
set -euo pipefail
BUILD=$(cd "${1:?usage: breederfile.sh BUILD_DIR OUTDIR}" && pwd)
OUT="${2:?usage: breederfile.sh BUILD_DIR OUTDIR}/breederfile"
mkdir -p "$OUT"

source "$(dirname "$0")/../lib/xdrive.sh"

make_work
cd "$WORK"
printf '%s\n' 'Name;Geschlecht;Farbe;Vater;Mutter;Geboren;Notizen;Status' \
    'Anton;m;Schwartz;;;02.01.2025;von Züchterin Maier;' \
    'Berta;w;Wildagutti;;;03.02.2025;"ruhig; zahm";' \
    'Cora;w;Gold;Anton;Berta;04.03.2025;;' \
    'Dora;w;Wildagouti;Anton;Berta;04.03.2025;;verkauft' \
    'Emil;m;Schwarz;Anton;Berta;04.03.2025;;' \
    'Fritz;m;Wildagouti;;;01.01.2024;gekauft;tot' >"$WORK/zucht.csv"

for size in standard 16pt; do
    # 9 pt fonts drawn at 171 dpi have the pixels of 16 pt at 96 dpi.
    if [ $size = 16pt ]; then export QT_FONT_DPI=171; else unset QT_FONT_DPI; fi
    for lang in de en; do
        install_language "$BUILD" $lang
        if [ $lang = en ]; then
            title=Colony litter='Add Litter' column='Add Column' edit=alt+e add=m planner=alt+p rank=alt+r
        else
            title=Zuchtbuch litter='Wurf anfügen' column='Spalte anfügen' edit=alt+b add=s planner=alt+v rank=alt+w
        fi
        name=$lang-$size
        cp "$WORK/zucht.csv" "$WORK/register.csv"

        start_program "$program/Tamrik" "$WORK/register.csv"
        colony=$(wait_window "^register\\.csv - $title - Velmora\$") || fail "$name: no colony window"
        sleep 1
        settle "$colony" "$OUT/$name-problems.png"

        press "$colony" ctrl+Home shift+Down ctrl+shift+l
        dialog=$(wait_window "^$litter\$") || fail "$name: no litter dialog"
        sleep 0.5
        settle "$dialog" "$OUT/$name-litter.png"
        press "$dialog" Escape

        press "$colony" "$edit" "$add"
        dialog=$(wait_window "^$column\$") || fail "$name: no column dialog"
        sleep 0.5
        settle "$dialog" "$OUT/$name-column.png"
        press "$dialog" Escape

        # Mended, the colony is worked out; the planner ranks the living.
        press "$colony" ctrl+Home Right Right
        xdotool type --delay 30 "Schwarz"
        xdotool key --clearmodifiers Return Down
        sleep 0.2
        xdotool type --delay 30 "Wildagouti"
        xdotool key --clearmodifiers Return
        sleep 1
        press "$colony" "$planner"
        sleep 0.3
        press "$colony" "$rank"
        sleep 1
        settle "$colony" "$OUT/$name-planner.png"
        kill "$PROGRAM"
        wait "$PROGRAM" 2>/dev/null || true
    done
done
