#!/usr/bin/env bash
# Runs under one X server (scripts/bench startup): the program, the floor program and the
# floor with one line of text in turn, each a first start of a fresh installation, timed from
# exec to its dialog being mapped.
#   bench-startup.sh BIN_DIR RUNS
set -euo pipefail
BIN=$1
RUNS=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Installed: the machine-wide entry names the folder of the programs.
mkdir -p "$work/system/Kestrane Software"
printf '[Version%%202.2]\nApplication%%20Directory=%s\n' "$BIN" \
    >"$work/system/Kestrane Software/Velmora.conf"
export XDG_CONFIG_DIRS=$work/system

# measure NAME PROGRAM: one first start, appending "ms kB" to $work/NAME
measure() {
    rm -rf "$work/user"
    mkdir -p "$work/user"
    XDG_CONFIG_HOME=$work/user "$BIN/tamrik_mapwatch" Velmora "$2" >>"$work/$1"
}

# One round of each first, not counted: it fills the caches of the system's font library.
measure warm "$BIN/Tamrik"
measure warm "$BIN/tamrik_floordialog"
measure warm "$BIN/tamrik_floortext"
for _ in $(seq "$RUNS"); do
    measure program "$BIN/Tamrik"
    measure floor "$BIN/tamrik_floordialog"
    measure text "$BIN/tamrik_floortext"
done

median() { # column of file
    awk -v c="$1" '{ print $c }' "$2" | sort -n | awk '{ v[NR] = $1 } END {
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
program_ms=$(median 1 "$work/program")
floor_ms=$(median 1 "$work/floor")
program_kb=$(median 2 "$work/program")
floor_kb=$(median 2 "$work/floor")
text_ms=$(median 1 "$work/text")
text_kb=$(median 2 "$work/text")
awk -v pm="$program_ms" -v fm="$floor_ms" -v pk="$program_kb" -v fk="$floor_kb" \
    -v tm="$text_ms" -v tk="$text_kb" -v n="$RUNS" '
BEGIN {
    printf "start-up to the first dialog mapped, median of %d first starts, alternating:\n", n
    printf "  Tamrik %7.1f ms   floor %7.1f ms   ratio %.2f (goal: at most 1.2)\n", pm, fm, pm / fm
    printf "peak resident memory (VmHWM) with the dialog up:\n"
    printf "  Tamrik %7.1f MB   floor %7.1f MB   ratio %.2f (goal: at most 1.2)\n",
        pk / 1024, fk / 1024, pk / fk
    printf "the floor with one line of text (its fonts), beside the floor and beside Tamrik:\n"
    printf "  %7.1f ms, ratio %.2f to the floor, Tamrik %.2f to it\n", tm, tm / fm, pm / tm
    printf "  %7.1f MB, ratio %.2f to the floor, Tamrik %.2f to it\n", tk / 1024, tk / fk, pk / tk
}'
