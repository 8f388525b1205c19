#!/usr/bin/env bash
# Pictures of the listing view: the worst-case report from the top and scrolled to its
# middle, the colour list, the help text, and the first page of the report's print preview.
# Runs under the X server that scripts/screenshot starts; $1 is the build folder, $2 the
# folder for the pictures.
set -euo pipefail
BUILD=$1
OUT=$2/docview
mkdir -p "$OUT"
WORK=$(mktemp -d)
PROGRAM=""
cleanup() {
    [ -z "$PROGRAM" ] || kill "$PROGRAM" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$WORK/config
# The German help text as an installation holds it.
mkdir -p "$WORK/install"
cp "$BUILD/bin/HelpDeu.tx~" "$WORK/install/Help.txt"

# Saves a picture of window $1 as $2 once two pictures in a row agree (painting is done).
settle() {
    local window=$1 file=$2 previous="$WORK/previous.png" now="$WORK/now.png"
    rm -f "$previous"
    for _ in $(seq 300); do
        import -window "$window" "$now"
        if [ -f "$previous" ] && cmp -s "$previous" "$now" &&
            [ "$(identify -format '%k' "$now")" -gt 2 ]; then
            mv "$now" "$file"
            return 0
        fi
        mv "$now" "$previous"
        sleep 0.2
    done
    echo "window $window did not settle for $file" >&2
    return 1
}

# picture STATE NAME WINDOW-TITLE-PATTERN [ARGUMENT]
picture() {
    "$BUILD/bin/tamrik-docview-pictures" "$1" ${4:+"$4"} &
    PROGRAM=$!
    local window
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "$3" | head -n 1)
    settle "$window" "$OUT/$2.png"
    kill "$PROGRAM"
    wait "$PROGRAM" 2>/dev/null || true
    PROGRAM=""
}

picture top report-top ' - Velmora$'
picture middle report-middle ' - Velmora$'
picture colours colour-list ' - Velmora$'
picture help help-text ' - Velmora$' "$WORK/install"
picture preview print-preview '^(Print Preview|Druckvorschau)$'
echo "pictures in $OUT"
