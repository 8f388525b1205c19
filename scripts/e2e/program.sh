#!/usr/bin/env bash
# The real Tamrik under Xvfb, driven by real key presses, for each resource set: the first
# start opens the parent-entry dialog; Enter shows the main window with the report; Ctrl+L
# shows the colour list; Ctrl+Q ends the program with status 0 and the seven per-user values
# written. At the next start Escape ends it with status 0, no main window ever mapped.
set -euo pipefail
BUILD=$(cd "${1:?usage: program.sh BUILD_DIR}" && pwd)
if [ -z "${TAMRIK_UNDER_XVFB:-}" ]; then
    TAMRIK_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$BUILD"
fi

source "$(dirname "$0")/../lib/xdrive.sh"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
fail() {
    echo "program.sh: $*" >&2
    exit 1
}

# The program's status once it has ended, waited for generously, in $status.
wait_exit() {
    timeout 60 tail --pid="$pid" -f /dev/null || fail "the program did not end"
    status=0
    wait "$pid" || status=$?
}

# One start: the program copied into a folder of its own, as an installation lays it out.
start() {
    "$program/Tamrik" &
    pid=$!
    pids+=("$pid")
}

for lang in de en; do
    program="$work/$lang/Tamrik"
    system="$work/$lang/xdg"
    export XDG_CONFIG_HOME="$work/$lang/home"
    export XDG_CONFIG_DIRS="$system"
    install_program "$BUILD" "$program" "$system" $lang
    if [ $lang = en ]; then
        title="Untitled - Velmora"
    else
        title="Unbenannt - Velmora"
    fi

    # Started from another folder: the program finds its files beside itself.
    cd "$work"
    start
    dialog=$(wait_window '^Velmora$') || fail "$lang: no parent-entry dialog"
    press "$dialog" Return
    frame=$(wait_window "^$title\$") || fail "$lang: no main window titled '$title'"
    report="$work/$lang-report.png"
    import -window "$frame" "$report"

    press "$frame" ctrl+l
    colours="$work/$lang-colours.png"
    for _ in $(seq 100); do
        import -window "$frame" "$colours"
        [ "$(compare -metric AE "$report" "$colours" null: 2>&1 || true)" != 0 ] && break
        sleep 0.2
    done
    [ "$(compare -metric AE "$report" "$colours" null: 2>&1 || true)" != 0 ] ||
        fail "$lang: Ctrl+L changed nothing in the window"

    press "$frame" ctrl+q
    wait_exit
    [ "$status" = 0 ] || fail "$lang: Ctrl+Q ended the program with status $status"
    values=$(grep -cE '^(Language%20button%20index|Homozygous%20button%20[12]|Window%20Topleft%20[XY]|Window%20Size%20[XY])=-?[0-9]+$' \
        "$XDG_CONFIG_HOME/Kestrane Software/Velmora.conf" || true)
    [ "$values" = 7 ] || fail "$lang: $values of the seven per-user values written"

    # Every window mapped during the second start, as the X server reports it.
    maps="$work/$lang-maps.txt"
    xev -root -event substructure >"$maps" &
    pids+=("$!")
    xev_pid=$!
    start
    dialog=$(wait_window '^Velmora$') || fail "$lang: no parent-entry dialog at the second start"
    press "$dialog" Escape
    wait_exit
    [ "$status" = 0 ] || fail "$lang: Escape ended the program with status $status"
    kill "$xev_pid"
    mapped=$(grep -c '^MapNotify' "$maps" || true)
    [ "$mapped" = 1 ] || fail "$lang: $mapped windows mapped at a cancelled start, not the dialog alone"
    echo "program.sh: $lang set: dialog, report, colour list, exit and cancelled start as expected"
done
