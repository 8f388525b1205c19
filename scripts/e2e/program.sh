#!/usr/bin/env bash
# The real Tamrik under Xvfb, driven by real key presses, for each resource set: the first
# start opens the parent-entry dialog; Enter shows the main window with the report; Ctrl+L
# shows the colour list; Ctrl+Q ends the program with status 0 and the seven per-user values
# written. At the next start Escape ends it with status 0, no main window ever mapped.
set -euo pipefail
BUILD=$(cd "${1:?usage: program.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/../lib/xdrive.sh"
own_x_server "$0" "$BUILD"
make_work

for lang in de en; do
    # The program copied into a folder of its own, as an installation lays it out.
    install_language "$BUILD" $lang
    if [ $lang = en ]; then
        title="Untitled - Velmora"
    else
        title="Unbenannt - Velmora"
    fi

    # Started from another folder: the program finds its files beside itself.
    cd "$WORK"
    start_main frame "^$title\$"
    report="$WORK/$lang-report.png"
    import -window "$frame" "$report"

    press "$frame" ctrl+l
    picture_changes "$frame" "$report" "$WORK/$lang-colours.png" ||
        fail "$lang: Ctrl+L changed nothing in the window"

    press "$frame" ctrl+q
    wait_exit
    [ "$status" = 0 ] || fail "$lang: Ctrl+Q ended the program with status $status"
    values=$(grep -cE '^(Language%20button%20index|Homozygous%20button%20[12]|Window%20Topleft%20[XY]|Window%20Size%20[XY])=-?[0-9]+$' \
        "$XDG_CONFIG_HOME/Kestrane Software/Velmora.conf" || true)
    [ "$values" = 7 ] || fail "$lang: $values of the seven per-user values written"

    # Every window mapped during the second start, as the X server reports it.
    maps="$WORK/$lang-maps.txt"
    start_program xev -root -event substructure >"$maps"
    xev_pid=$PROGRAM
    start_program "$program/Tamrik"
    dialog=$(wait_window '^Velmora$') || fail "$lang: no parent-entry dialog at the second start"
    press "$dialog" Escape
    wait_exit
    [ "$status" = 0 ] || fail "$lang: Escape ended the program with status $status"
    kill "$xev_pid"
    mapped=$(grep -c '^MapNotify' "$maps" || true)
    [ "$mapped" = 1 ] || fail "$lang: $mapped windows mapped at a cancelled start, not the dialog alone"
    echo "program.sh: $lang set: dialog, report, colour list, exit and cancelled start as expected"
done
