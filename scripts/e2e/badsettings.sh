#!/usr/bin/env bash
# The real Tamrik under Xvfb with a per-user settings file of binary junk, and with one of
# numbers far beyond any int: it starts, its dialog takes Enter, and the main window comes up
# on the screen at a usable size and answers Ctrl+L and Ctrl+Q (for the junk, which is kept
# rather than overwritten, after a message that the preferences were not saved).
set -euo pipefail
BUILD=$(cd "${1:?usage: badsettings.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/../lib/xdrive.sh"
own_x_server "$0" "$BUILD"
make_work
program="$WORK/Tamrik"
install_program "$BUILD" "$program" "$WORK/xdg"
export XDG_CONFIG_DIRS="$WORK/xdg"

for kind in junk huge; do
    export XDG_CONFIG_HOME="$WORK/$kind"
    user="$XDG_CONFIG_HOME/Kestrane Software/Velmora.conf"
    mkdir -p "$(dirname "$user")"
    if [ $kind = junk ]; then
        # The same 4 KB of bytes every run.
        perl -e 'srand(15); print map { chr(int(rand(256))) } 1 .. 4096' >"$user"
    else
        printf '%s\n' '[Version%202.2]' 'Language%20button%20index=4294967297' \
            'Homozygous%20button%201=-99999999999999999999' 'Homozygous%20button%202=1e309' \
            'Window%20Topleft%20X=99999999999999999999' 'Window%20Topleft%20Y=-2147483648' \
            'Window%20Size%20X=2147483647' 'Window%20Size%20Y=-2147483649' >"$user"
    fi
    start_program "$program/Tamrik"
    # A message about the damaged preferences may come first; Enter answers it.
    dialog=$(wait_window '^Velmora$') || fail "$kind: no dialog"
    press "$dialog" Return
    frame=$(timeout 10 xdotool search --sync --onlyvisible --name '^Unbenannt - Velmora$' |
        head -n 1 || true)
    if [ -z "$frame" ]; then
        dialog=$(wait_window '^Velmora$') || fail "$kind: no parent-entry dialog"
        press "$dialog" Return
        frame=$(wait_window '^Unbenannt - Velmora$') || fail "$kind: no main window"
    fi
    eval "$(xdotool getwindowgeometry --shell "$frame")"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] &&
        [ $((Y + HEIGHT)) -le 1024 ] && [ "$WIDTH" -ge 200 ] && [ "$HEIGHT" -ge 150 ] ||
        fail "$kind: main window at $X,$Y size ${WIDTH}x$HEIGHT is not usable on 1280x1024"
    before="$WORK/$kind-before.png"
    after="$WORK/$kind-after.png"
    import -window "$frame" "$before"
    press "$frame" ctrl+l
    picture_changes "$frame" "$before" "$after" || fail "$kind: Ctrl+L changed nothing in the window"
    [ -n "${TAMRIK_KEEP_PICTURES:-}" ] && cp "$before" "$after" "$TAMRIK_KEEP_PICTURES/"
    press "$frame" ctrl+q
    if [ $kind = junk ]; then
        # The damaged file is kept, not overwritten, and the exit says so.
        box=$(wait_window '^Velmora$') || fail "$kind: no message that the preferences were not saved"
        press "$box" Return
    fi
    wait_exit
    [ "$status" = 0 ] || fail "$kind: Ctrl+Q ended the program with status $status"
    echo "badsettings.sh: $kind settings: window at $X,$Y ${WIDTH}x$HEIGHT, colour list, exit 0"
done
