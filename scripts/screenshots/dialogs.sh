#!/usr/bin/env bash
# Pictures of the parent-entry dialog in both resource sets: as it opens, and after the user
# typed a colour with open alleles into parent 1's field. Runs under the X server that
# scripts/screenshot starts; $1 is the build folder, $2 the folder for the pictures.
set -euo pipefail
BUILD=$1
OUT=$2/dialogs
mkdir -p "$OUT"
WORK=$(mktemp -d)
PROGRAM=""
cleanup() {
    [ -z "$PROGRAM" ] || kill "$PROGRAM" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
# Nothing of the user's configuration is read or written.
export XDG_CONFIG_HOME=$WORK/config

# Saves a picture of window $1 as $2 once two pictures in a row agree (painting is done).
# $3, if given, is a picture that the window must no longer look like.
settle() {
    local window=$1 file=$2 unlike=${3:-} previous="$WORK/previous.png" now="$WORK/now.png"
    rm -f "$previous"
    for _ in $(seq 300); do
        import -window "$window" "$now"
        if [ -f "$previous" ] && cmp -s "$previous" "$now" &&
            [ "$(identify -format '%k' "$now")" -gt 2 ] &&
            { [ -z "$unlike" ] || ! cmp -s "$now" "$unlike"; }; then
            mv "$now" "$file"
            return 0
        fi
        mv "$now" "$previous"
        sleep 0.2
    done
    echo "window $window did not settle for $file" >&2
    return 1
}

for set in de en; do
    "$BUILD/bin/tamrik-parents-dialog" "$set" >"$WORK/out.txt" &
    PROGRAM=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1)
    xdotool windowfocus --sync "$window"
    settle "$window" "$OUT/parents-$set-open.png"
    # From OK: Tab to Cancel, Tab to parent 1's colour; "Schim" completes to Schimmel,
    # -- C- e(f)e(f) G- P-.
    xdotool key --clearmodifiers Tab Tab
    xdotool type --delay 50 "Schim"
    settle "$window" "$OUT/parents-$set-schimmel.png" "$OUT/parents-$set-open.png"
    xdotool key Escape
    wait "$PROGRAM"
    PROGRAM=""
    # Escape cancels; parent 1 keeps the colour typed.
    [ "$(head -n 1 "$WORK/out.txt")" = "$(printf '0\tSchimmel\tWildagouti')" ] ||
        { echo "unexpected end of the dialog: $(head -n 1 "$WORK/out.txt")" >&2; exit 1; }
done
echo "pictures in $OUT"
