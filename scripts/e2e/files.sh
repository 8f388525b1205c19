#!/usr/bin/env bash
# The real Tamrik under Xvfb with files that are not what they seem: a FIFO named on the
# command line or typed into File > Open is refused with a message at once, the window still
# answering; a name typed without an extension opens that file when it exists. As an
# ordinary user, Save As and tamrik-cli -o refuse to replace a file of mode 0444 and keep
# it; root replaces it, keeping its mode. Preferences in a file of mode 0444 are read at
# start without a word, and the save at exit says once that it failed, keeps the file and
# ends with status 0.
# $1 is the build folder.
set -euo pipefail
BUILD=$(cd "${1:?usage: files.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/../lib/xdrive.sh"
own_x_server "$0" "$BUILD"
make_work
program="$WORK/Tamrik"
install_program "$BUILD" "$program" "$WORK/xdg"
export XDG_CONFIG_DIRS="$WORK/xdg" XDG_CONFIG_HOME="$WORK/config"
pictures=${TAMRIK_KEEP_PICTURES:-$WORK}

# keep NAME: the screen as NAME.png among the kept pictures.
keep() {
    import -window root "$pictures/files-$1.png"
}

# accept_name TITLE: Return in the file dialog of that title until it closes or asks a
# question of the same title; a Return may only take the name that its completion offers.
accept_name() {
    for _ in $(seq 5); do
        xdotool key --clearmodifiers Return
        sleep 2
        [ "$(xdotool search --onlyvisible --name "$1" | wc -l)" = 1 ] || return 0
    done
    fail "the file dialog took no name"
}

# A FIFO on the command line: a message instead of a program waiting for a writer.
mkfifo "$WORK/fifo"
start_program "$program/Tamrik" "$WORK/fifo"
box=$(wait_window '^Velmora$') || fail "no message for a FIFO on the command line"
keep fifo-argument
press "$box" Return
wait_exit
[ "$status" = 1 ] || fail "a FIFO on the command line ended the program with status $status"

# The same FIFO through Ctrl+O: a message, and the window still answers.
start_main frame '^Unbenannt - Velmora$'
press "$frame" ctrl+o
open=$(wait_window '^(Öffnen|Open)$') || fail "Ctrl+O opened no file dialog"
xdotool windowfocus --sync "$open"
xdotool type --delay 20 "$WORK/fifo"
accept_name '^(Öffnen|Open)$'
box=$(wait_window '^Velmora$') || fail "no message for a FIFO opened with Ctrl+O"
keep fifo-open
press "$box" Return
before="$WORK/before.png"
import -window "$frame" "$before"
press "$frame" ctrl+l
picture_changes "$frame" "$before" "$WORK/after.png" ||
    fail "the window does not answer after the FIFO was refused"

# A file without an extension beside one with it: Ctrl+O opens the one typed.
printf 'notes\r\n' >"$WORK/notes"
printf 'notes.txt\r\n' >"$WORK/notes.txt"
press "$frame" ctrl+o
open=$(wait_window '^(Öffnen|Open)$') || fail "Ctrl+O opened no file dialog"
xdotool windowfocus --sync "$open"
xdotool type --delay 20 "$WORK/notes"
accept_name '^(Öffnen|Open)$'
wait_window '^notes - Velmora$' >/dev/null || fail "the file typed without an extension was not opened"
keep notes

press "$frame" ctrl+q
wait_exit
[ "$status" = 0 ] || fail "Ctrl+Q ended the program with status $status"

# An ordinary user with a folder of its own that holds a file of mode 0444; the user reaches
# the installation and the X server through names alone. Run as root, the script plays the
# user nobody; run as an ordinary user, it is that user itself. The user runs only copies in
# the work folder: the build may lie in a folder that only root may enter (a clone in a
# folder made by mktemp -d, or in a home folder).
chmod 711 "$WORK"
cli="$program/tamrik-cli"
cp "$BUILD/bin/tamrik-cli" "$cli"
user="$WORK/user"
mkdir -p "$user/runtime"
cp "$XAUTHORITY" "$user/xauthority"
chmod 700 "$user/runtime"
if [ "$(id -u)" = 0 ]; then
    give_user() { chown -R nobody:nogroup "$@"; }
    as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
    # A work folder below a private one (TMPDIR in a home folder) is out of nobody's reach.
    if ! as_user test -x "$cli"; then
        echo "files.sh: a FIFO is refused on the command line and through Ctrl+O; notes opens" \
            "notes; the ordinary user's cases skipped: nobody cannot reach $WORK"
        exit 0
    fi
else
    give_user() { :; }
    as_user() { "$@"; }
fi
give_user "$user"
in_user_session() {
    as_user env XAUTHORITY="$user/xauthority" XDG_RUNTIME_DIR="$user/runtime" \
        XDG_CONFIG_HOME="$user/config" "$@"
}
readonly_file() {
    printf 'old listing\r\n' >"$1"
    give_user "$1"
    chmod 0444 "$1"
}
readonly_file "$user/kept.txt"
in_user_session "$cli" cross "Golden Agouti" Black -o "$user/kept.txt" 2>"$WORK/err" &&
    fail "tamrik-cli -o replaced a read-only file"
grep -q 'is read-only' "$WORK/err" || fail "tamrik-cli -o said: $(cat "$WORK/err")"
[ "$(cat "$user/kept.txt")" = $'old listing\r' ] || fail "tamrik-cli -o changed the read-only file"

start_main frame '^Unbenannt - Velmora$' in_user_session "$program/Tamrik"
press "$frame" ctrl+s
save=$(wait_window '^(Speichern unter|Save As)$') || fail "Ctrl+S opened no file dialog"
xdotool windowfocus --sync "$save"
xdotool type --delay 20 "$user/kept.txt"
accept_name '^(Speichern unter|Save As)$'
# The dialog asks whether to replace the file: Yes.
keep replace-question
xdotool key --clearmodifiers alt+j
box=$(wait_window '^Velmora$') || fail "no message for a read-only file"
keep read-only
press "$box" Return
[ "$(cat "$user/kept.txt")" = $'old listing\r' ] || fail "Save As changed the read-only file"
press "$frame" ctrl+q
wait_exit
[ "$status" = 0 ] || fail "Ctrl+Q ended the ordinary user's program with status $status"

# Preferences the ordinary user may read but not write.
preferences="$user/config/Kestrane Software/Velmora.conf"
mkdir -p "$(dirname "$preferences")"
printf '%s\n' '[Version%202.2]' 'Language%20button%20index=0' 'Homozygous%20button%201=0' \
    'Homozygous%20button%202=0' 'Window%20Topleft%20X=200' 'Window%20Topleft%20Y=100' \
    'Window%20Size%20X=700' 'Window%20Size%20Y=500' >"$preferences"
cp "$preferences" "$WORK/preferences"
give_user "$user/config"
chmod 0444 "$preferences"
start_program in_user_session "$program/Tamrik"
dialog=$(wait_window '^Velmora$') || fail "no first window with read-only preferences"
keep preferences-start
# The parent-entry dialog comes first, with no message before it.
press "$dialog" Return
frame=$(timeout 20 xdotool search --sync --onlyvisible --name '^Unbenannt - Velmora$' |
    head -n 1) || fail "a message came before the parent-entry dialog"
eval "$(xdotool getwindowgeometry --shell "$frame")"
[ "$X,$Y ${WIDTH}x$HEIGHT" = "200,100 700x500" ] ||
    fail "the main window is at $X,$Y ${WIDTH}x$HEIGHT, not where the preferences put it"
press "$frame" ctrl+q
box=$(wait_window '^Velmora$') || fail "no message that the preferences could not be saved"
keep preferences-exit
press "$box" Return
wait_exit
[ "$status" = 0 ] || fail "the program ended with status $status after the failed save"
cmp -s "$preferences" "$WORK/preferences" || fail "the read-only preferences changed"

# Root replaces it and keeps its mode.
if [ "$(id -u)" = 0 ]; then
    "$BUILD/bin/tamrik-cli" cross "Golden Agouti" Black -o "$user/kept.txt" ||
        fail "root could not replace a read-only file"
    [ "$(stat -c %a "$user/kept.txt")" = 444 ] || fail "root's save changed the mode"
fi
echo "files.sh: a FIFO is refused on the command line and through Ctrl+O; notes opens notes;" \
    "a read-only file is kept from an ordinary user (and replaced by root); read-only" \
    "preferences are read, and their failed save is said once"
