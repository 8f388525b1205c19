#!/usr/bin/env bash
# Pictures of the Animal tab's Test mating section for each resource set, at the desktop's font
# and at 16 points: a register of 40 animals over four generations, a male with parents, the
# first mate of his first allele chosen and its chart shown. Runs under the X server
# scripts/screenshot starts; BUILD_DIR OUTDIR.
set -euo pipefail
BUILD=$(cd "${1:?usage: testmate.sh BUILD_DIR OUTDIR}" && pwd)
OUT="${2:?usage: testmate.sh BUILD_DIR OUTDIR}/testmate"
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
source "$(dirname "$0")/../lib/xdrive.sh"
make_work
cd "$WORK"
"$BUILD/bin/tamrik_registergen" --animals 40 --generations 4 --seed 1 -o "$WORK/colony40.csv"

for lang in de en; do
    for points in "" 16; do
        start_program "$BUILD/bin/tamrik-testmate-pictures" "$WORK/colony40.csv" a36 $lang $points
        window=$(wait_window 'colony40\.csv') || fail "$lang: no colony window"
        sleep 2
        settle "$window" "$OUT/$lang${points:+-${points}pt}.png"
        kill "$PROGRAM"
        wait "$PROGRAM" 2>/dev/null || true
    done
done
echo "pictures in $OUT"
