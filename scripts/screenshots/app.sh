#!/usr/bin/env bash
# Pictures of the real program for each resource set: the main window with a report, each
# menu opened, the about box, the help text and Qt's file dialog. Runs under the X server scripts/screenshot
# starts; BUILD_DIR OUTDIR.
set -euo pipefail
BUILD=$(cd "${1:?usage: app.sh BUILD_DIR OUTDIR}" && pwd)
OUT="${2:?usage: app.sh BUILD_DIR OUTDIR}/app"
mkdir -p "$OUT"

source "$(dirname "$0")/../lib/xdrive.sh"

work=$(mktemp -d)
pid=""
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "app.sh: $*" >&2
    exit 1
}
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The file dialog opens in the current folder: a neutral one.
cd "$work"

# Waits until the screen stops changing, so that a picture shows what was asked for.
settle() {
    local before="$work/before.png" after="$work/after.png"
    import -window root "$before"
    for _ in $(seq 50); do
        sleep 0.1
        import -window root "$after"
        [ "$(compare -metric AE "$before" "$after" null: 2>&1 || true)" = 0 ] && return
        mv "$after" "$before"
    done
}
shot() {
    settle
    import -window root "$OUT/$1.png"
}

for lang in de en; do
    program="$work/$lang/Tamrik"
    system="$work/$lang/xdg"
    export XDG_CONFIG_HOME="$work/$lang/home"
    export XDG_CONFIG_DIRS="$system"
    install_program "$BUILD" "$program" "$system" $lang
    if [ $lang = en ]; then
        title="Untitled - Velmora" about="About Velmora" file=alt+f open=Open
    else
        title="Unbenannt - Velmora" about="Info über Velmora" file=alt+d open="Öffnen"
    fi

    "$program/Tamrik" &
    pid=$!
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
    timeout 60 tail --pid="$pid" -f /dev/null || fail "$lang: the program did not end"
    pid=""
done
