#!/usr/bin/env bash
# The setup dialog as it opens from the distribution folder: setup-dialog.png.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
OUT=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_CONFIG_DIRS=$WORK/xdg XDG_CONFIG_HOME=$WORK/user XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

"$BUILD/dist/setup" &
pid=$!
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^Setup - Velmora$' | head -n 1)
xdotool windowfocus --sync "$dialog"
import -window "$dialog" "$OUT/setup-dialog.png"
xdotool key Escape
timeout 60 tail --pid="$pid" -f /dev/null
wait "$pid"
