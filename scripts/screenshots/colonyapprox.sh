#!/usr/bin/env bash
# Pictures of the colony window for each resource set with a breeding colony of 10,000 animals
# answered, the approximate figures of its last animal marked. Runs under the X server
# scripts/screenshot starts; BUILD_DIR OUTDIR.
set -euo pipefail
BUILD=$(cd "${1:?usage: colonyapprox.sh BUILD_DIR OUTDIR}" && pwd)
OUT="${2:?usage: colonyapprox.sh BUILD_DIR OUTDIR}/colony"
mkdir -p "$OUT"

source "$(dirname "$0")/../lib/xdrive.sh"

make_work
cd "$WORK"
"$BUILD/bin/tamrik_registergen" --animals 10000 --generations 12 --mates pairs --unnamed unknown \
    --seed 1 -o "$WORK/breeding10000.csv"

for lang in de en; do
    install_language "$BUILD" $lang
    if [ $lang = en ]; then title=Colony; else title=Zuchtbuch; fi
    start_program "$program/Tamrik" "$WORK/breeding10000.csv"
    colony=$(wait_window "^breeding10000\\.csv - $title - Velmora\$") ||
        fail "$lang: no colony window"
    # The answer takes a few seconds; then the last animal, with the id column in view again.
    sleep 8
    press "$colony" ctrl+End Home
    sleep 1
    settle "$colony" "$OUT/$lang-approximate.png"
    kill "$PROGRAM"
    wait "$PROGRAM" 2>/dev/null || true
done
