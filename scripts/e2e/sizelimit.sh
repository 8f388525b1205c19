#!/usr/bin/env bash
# End to end, on the real program under its own X server and a file-size limit smaller than
# its report: Save reports the failed save in a message box and the program goes on, leaving
# no file and no temporary; it ends normally afterwards.
# $1 is the build folder; $2, if given, a folder for a picture of the message.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
PICTURES=${2:-}
source "$(dirname "$0")/../lib/xdrive.sh"
own_x_server "$0" "$@"
make_work

program=$WORK/install
install_program "$BUILD" "$program" "$WORK/xdg"
mkdir -p "$WORK/config" "$WORK/out"
export XDG_CONFIG_DIRS=$WORK/xdg XDG_CONFIG_HOME=$WORK/config

# The report of the preset parents takes about 2.4 KB; the preferences written at the end less
# than the limit.
start_main main '^Unbenannt - Velmora$' prlimit --fsize=2000 "$program/Tamrik"
press "$main" ctrl+s
save=$(wait_window '^(Speichern unter|Save As)$') || fail "Ctrl+S opened no file dialog"
xdotool windowfocus --sync "$save"
xdotool type --delay 20 "$WORK/out/result"
xdotool key --clearmodifiers Return
box=$(wait_window '^Velmora$') || fail "no message for the save past the file-size limit"
kill -0 "$PROGRAM" 2>/dev/null || fail "the program ended at the file-size limit"
[ -n "$PICTURES" ] && settle "$box" "$PICTURES/sizelimit-message.png"
press "$box" Return
[ -z "$(ls -A "$WORK/out")" ] || fail "the failed save left $(ls -A "$WORK/out")"
wait_window '^Unbenannt - Velmora$' >/dev/null || fail "the window took a name of no file"

press "$main" ctrl+q
wait_exit
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "sizelimit: a save past the file-size limit is a message, no file is left and the program goes on"
