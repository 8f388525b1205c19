#!/usr/bin/env bash
# Pictures of the pedigree paper for each resource set, at the desktop's font and at 16 pt:
# the paper's dialog over the colony window, and the papers of a full four-generation
# pedigree and of one with unknown ancestors, as PNG pages of their PDFs. Runs under the X
# server scripts/screenshot starts; BUILD_DIR OUTDIR.
set -euo pipefail
BUILD=$(cd "${1:?usage: paper.sh BUILD_DIR OUTDIR}" && pwd)
OUT="${2:?usage: paper.sh BUILD_DIR OUTDIR}/paper"
mkdir -p "$OUT"

source "$(dirname "$0")/../lib/xdrive.sh"

make_work
cd "$WORK"
# Thirty-one animals: the last with every ancestor over four generations; the oldest sires
# agouti, so that every pair can have the young recorded.
{
    echo "id,sex,colour,sire,dam,name,born"
    sires=("Golden Agouti" "Argente Golden" "Dark Eyed Honey (DEH)")
    dams=(Black "Golden Agouti" Slate)
    for ((i = 30; i >= 0; i--)); do
        sex=f
        [ $((i % 2)) -eq 1 ] && sex=m
        colour="Golden Agouti"
        if [ "$i" -ge 15 ]; then
            if [ $sex = m ]; then colour=${sires[$((i % 3))]}; else colour=${dams[$((i % 3))]}; fi
        fi
        sire= dam=
        [ $((2 * i + 1)) -lt 31 ] && sire=$(printf 'A%02d' $((2 * i + 1))) dam=$(printf 'A%02d' $((2 * i + 2)))
        name=
        [ "$i" -eq 0 ] && name="Sandberg Amira"
        printf 'A%02d,%s,%s,%s,%s,%s,2026-03-%02d\n' "$i" "$sex" "$colour" "$sire" "$dam" "$name" $((i % 28 + 1))
    done
} >"$WORK/full.csv"
printf 'id,sex,colour,sire,dam,genotype\nG1,m,Black,,,\nG2,f,Argente Golden,,,Aa CC EE GG pp\nS,m,Black,G1,G2,\nK,f,Golden Agouti,S,,\n' \
    >"$WORK/unknown.csv"

for lang in de en; do
    "$BUILD/bin/tamrik-cli" pedigree "$WORK/full.csv" A00 --generations 4 --lang $lang -o "$WORK/full.pdf"
    "$BUILD/bin/tamrik-cli" pedigree "$WORK/unknown.csv" K --lang $lang -o "$WORK/unknown.pdf"
    pdftoppm -r 100 -png -singlefile "$WORK/full.pdf" "$OUT/$lang-full"
    pdftoppm -r 100 -png -singlefile "$WORK/unknown.pdf" "$OUT/$lang-unknown"
done

for size in standard 16pt; do
    # 9 pt fonts drawn at 171 dpi have the pixels of 16 pt at 96 dpi.
    if [ $size = 16pt ]; then export QT_FONT_DPI=171; else unset QT_FONT_DPI; fi
    for lang in de en; do
        install_language "$BUILD" $lang
        if [ $lang = en ]; then
            title=Colony file=alt+f dialog='^Pedigree Paper$'
        else
            title=Zuchtbuch file=alt+d dialog='^Ahnentafel$'
        fi
        name=$lang-$size
        start_program "$program/Tamrik" "$WORK/full.csv"
        colony=$(wait_window "^full\\.csv - $title - Velmora\$") || fail "$name: no colony window"
        sleep 1
        press "$colony" ctrl+End Home
        sleep 1
        # Export Pedigree, once the answer is in.
        for _ in $(seq 30); do
            press "$colony" "$file" e
            found=$(wait_window "$dialog|^Velmora\$") || fail "$name: Export Pedigree opened nothing"
            xdotool getwindowname "$found" | grep -qE "$dialog" && break
            press "$found" Return
            sleep 0.5
        done
        sleep 0.5
        import -window root "$OUT/$name-dialog.png"
        kill "$PROGRAM"
        wait "$PROGRAM" 2>/dev/null || true
    done
done
