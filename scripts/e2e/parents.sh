#!/usr/bin/env bash
# The parent-entry dialog under a real X server, driven by key presses: a prefix typed into
# a colour field and confirmed with Enter calculates with the completed colour; Escape
# calculates nothing and keeps what was typed. $1 is the build folder.
set -euo pipefail
BUILD=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME=$WORK/config

# run SET KEYS...: opens the dialog, presses the keys (words of xdotool key, or text:WORD to
# type WORD) and prints what the program printed.
run() {
    local set=$1
    shift
    "$(dirname "$0")/../lib/xserver" bash -c '
        set -euo pipefail
        "$0" "$1" >"$2" &
        program=$!
        shift 2
        window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Velmora$" | head -n 1)
        xdotool windowfocus --sync "$window"
        for step in "$@"; do
            case $step in
            text:*) xdotool type --delay 50 "${step#text:}" ;;
            *) xdotool key --clearmodifiers "$step" ;;
            esac
        done
        timeout 60 tail --pid="$program" -f /dev/null
        wait "$program"
    ' "$BUILD/bin/tamrik-parents-dialog" "$set" "$WORK/out.txt" "$@" </dev/null
    cat "$WORK/out.txt"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# From OK, two Tabs reach parent 1's colour field. "Schw" begins Schwarz and
# Schwarzaugen-Weiß: nothing is completed while typing, Enter takes the first.
out=$(run de Tab Tab text:Schw Return)
[ "$(head -n 1 <<<"$out")" = "$(printf '1\tSchwarz\tWildagouti')" ] ||
    fail "Enter after Schw: $(head -n 1 <<<"$out")"
grep -q '^    aa C- *E- *G- P- sp\[+\]sp\[+\]  Schwarz$' <<<"$out" ||
    fail "the listing does not show parent 1 as Schwarz"

# The English set names colours in the output language, German until the user switches.
# "Gold" begins three names; Escape calculates nothing, and parent 1 keeps the first.
out=$(run en Tab Tab text:Gold Escape)
[ "$out" = "$(printf '0\tGold\tWildagouti')" ] || fail "Escape after Gold: $out"
echo "parents: ok"
