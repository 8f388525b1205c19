#!/usr/bin/env bash
# Pictures of the parent-entry dialog in both resource sets: as it opens, and after the user
# typed a colour with open alleles into parent 1's field. Runs under the X server that
# scripts/screenshot starts; $1 is the build folder, $2 the folder for the pictures.
set -euo pipefail
BUILD=$1
OUT=$2/dialogs
mkdir -p "$OUT"
source "$(dirname "$0")/../lib/xdrive.sh"
make_work
# Nothing of the user's configuration is read or written.
export XDG_CONFIG_HOME=$WORK/config

for set in de en; do
    start_program "$BUILD/bin/tamrik-parents-dialog" "$set" >"$WORK/out.txt"
    window=$(wait_window '^Velmora$')
    xdotool windowfocus --sync "$window"
    settle "$window" "$OUT/parents-$set-open.png"
    # From OK: Tab to Cancel, Tab to parent 1's colour; "Schim" completes to Schimmel,
    # -- C- e(f)e(f) G- P-.
    xdotool key --clearmodifiers Tab Tab
    xdotool type --delay 50 "Schim"
    settle "$window" "$OUT/parents-$set-schimmel.png" "$OUT/parents-$set-open.png"
    xdotool key Escape
    wait_exit
    # Escape cancels; parent 1 keeps the colour typed.
    [ "$(head -n 1 "$WORK/out.txt")" = "$(printf '0\tSchimmel\tWildagouti')" ] ||
        fail "unexpected end of the dialog: $(head -n 1 "$WORK/out.txt")"
done
echo "pictures in $OUT"
