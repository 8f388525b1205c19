#!/usr/bin/env bash
# End to end, on the real program under its own X server: Ctrl+S on a new report asks for a
# name in the file dialog, with the focus in its name field; the name typed and Enter save
# exactly the bytes that tamrik-cli cross writes with -o for the same parents and language.
# $1 is the build folder.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
source "$(dirname "$0")/../lib/xdrive.sh"
own_x_server "$0" "$BUILD"
make_work

# An installation of its own (the program alone in its folder: the German set), whose
# machine-wide entry names that folder; the per-user scope is empty, so the program starts
# with the defaults (German output).
program=$WORK/install
install_program "$BUILD" "$program" "$WORK/xdg"
mkdir -p "$WORK/config"
export XDG_CONFIG_DIRS=$WORK/xdg XDG_CONFIG_HOME=$WORK/config

# OK with both parents as preset: Golden Agouti.
start_main main '^Unbenannt - Velmora$'
press "$main" ctrl+s
save=$(wait_window '^(Speichern unter|Save As)$') || fail "Ctrl+S opened no file dialog"
# Typed straight away: the focus must be in the name field for the name to arrive there.
save_as "$save" "$WORK/result" "$WORK/result.txt"

wait_window '^result\.txt - Velmora$' >/dev/null || fail "the window is not titled after the file"

"$BUILD/bin/tamrik-cli" cross "Golden Agouti" "Golden Agouti" --lang de -o "$WORK/cli.txt"
cmp "$WORK/result.txt" "$WORK/cli.txt" || fail "the saved report differs from tamrik-cli's"

press "$main" ctrl+q
wait_exit
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "save: the saved report equals tamrik-cli's ($(wc -l <"$WORK/cli.txt") lines)"
