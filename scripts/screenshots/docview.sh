#!/usr/bin/env bash
# Pictures of the listing view: the worst-case report from the top and scrolled to its
# middle, the colour list, the help text, and the first page of the report's print preview.
# Runs under the X server that scripts/screenshot starts; $1 is the build folder, $2 the
# folder for the pictures.
set -euo pipefail
BUILD=$1
OUT=$2/docview
mkdir -p "$OUT"
source "$(dirname "$0")/../lib/xdrive.sh"
make_work
export XDG_CONFIG_HOME=$WORK/config
# The German help text as an installation holds it.
mkdir -p "$WORK/install"
cp "$BUILD/bin/HelpDeu.tx~" "$WORK/install/Help.txt"

# picture STATE NAME WINDOW-TITLE-PATTERN [ARGUMENT]
picture() {
    start_program "$BUILD/bin/tamrik-docview-pictures" "$1" ${4:+"$4"}
    local window
    window=$(wait_window "$3")
    settle "$window" "$OUT/$2.png"
    kill "$PROGRAM"
    wait "$PROGRAM" 2>/dev/null || true
}

picture top report-top ' - Velmora$'
picture middle report-middle ' - Velmora$'
picture colours colour-list ' - Velmora$'
picture help help-text ' - Velmora$' "$WORK/install"
picture preview print-preview '^(Print Preview|Druckvorschau)$'
echo "pictures in $OUT"
