#!/usr/bin/env bash
# Pictures of the colony window's genetic health for each resource set, at the desktop's font
# and at 16 pt: the Colony tab of a register of 40 animals over four generations, half of them
# alive, and the planner ranking its living pairs by the diversity they keep. Runs under the X
# server scripts/screenshot starts; BUILD_DIR OUTDIR.
set -euo pipefail
BUILD=$(cd "${1:?usage: health.sh BUILD_DIR OUTDIR}" && pwd)
OUT="${2:?usage: health.sh BUILD_DIR OUTDIR}/health"
mkdir -p "$OUT"

source "$(dirname "$0")/../lib/xdrive.sh"

make_work
cd "$WORK"
"$BUILD/bin/tamrik_registergen" --animals 40 --generations 4 --living 0.5 --seed 1 \
    -o "$WORK/colony40.csv"

for size in standard 16pt; do
    # 9 pt fonts drawn at 171 dpi have the pixels of 16 pt at 96 dpi.
    if [ $size = 16pt ]; then export QT_FONT_DPI=171; else unset QT_FONT_DPI; fi
    for lang in de en; do
        install_language "$BUILD" $lang
        if [ $lang = en ]; then
            title=Colony planner=alt+p diversity=alt+d rank=alt+r
        else
            title=Zuchtbuch planner=alt+v diversity=alt+r rank=alt+w
        fi
        name=$lang-$size

        start_program "$program/Tamrik" "$WORK/colony40.csv"
        colony=$(wait_window "^colony40\\.csv - $title - Velmora\$") || fail "$name: no colony window"
        sleep 1
        press "$colony" alt+o
        sleep 1
        settle "$colony" "$OUT/$name-colony.png"

        press "$colony" "$planner"
        sleep 0.3
        press "$colony" "$diversity"
        press "$colony" "$rank"
        sleep 1
        settle "$colony" "$OUT/$name-diversity.png"
        kill "$PROGRAM"
        wait "$PROGRAM" 2>/dev/null || true
    done
done
