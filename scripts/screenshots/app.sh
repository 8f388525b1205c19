#!/usr/bin/env bash
# Pictures of the real program for each resource set: the main window with a report, each
# menu opened, the about box, the help text and Qt's file dialog. Runs under the X server scripts/screenshot
# starts; BUILD_DIR OUTDIR.
set -euo pipefail
BUILD=$(cd "${1:?usage: app.sh BUILD_DIR OUTDIR}" && pwd)
OUT="${2:?usage: app.sh BUILD_DIR OUTDIR}/app"
mkdir -p "$OUT"

source "$(dirname "$0")/../lib/xdrive.sh"

make_work
# The file dialog opens in the current folder: a neutral one.
cd "$WORK"

shot() {
    settle root "$OUT/$1.png"
}

for lang in de en; do
    install_language "$BUILD" $lang
    if [ $lang = en ]; then
        title="Untitled - Velmora" about="About Velmora" file=alt+f open=Open
    else
        title="Unbenannt - Velmora" about="Info über Velmora" file=alt+d open="Öffnen"
    fi

    start_program "$program/Tamrik"
    dialog=$(wait_window '^Velmora$') || fail "$lang: no parent-entry dialog"
    press "$dialog" Return
    frame=$(wait_window "^$title\$") || fail "$lang: no main window"
    shot "$lang-report"

    # The menus from the keyboard: the first by its mnemonic, Right opens the next.
    press "$frame" "$file"
    shot "$lang-menu-1"
    for menu in 2 3 4; do
        xdotool key Right
        shot "$lang-menu-$menu"
    done
    # The last menu's one item is the about box.
    xdotool key Return
    box=$(wait_window "^$about\$") || fail "$lang: no about box"
    shot "$lang-about"
    press "$box" Return

    press "$frame" ctrl+h
    shot "$lang-help"

    # Qt's own file dialog speaks the language of the set.
    press "$frame" ctrl+o
    dialog=$(wait_window "^$open\$") || fail "$lang: no file dialog titled '$open'"
    shot "$lang-open"
    press "$dialog" Escape

    press "$frame" ctrl+q
    wait_exit
done
