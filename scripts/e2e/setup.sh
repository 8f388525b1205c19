#!/usr/bin/env bash
# The real dist/setup under Xvfb, driven by key presses: an English and a German installation
# into fresh directories, each followed by a start of the installed program in its language,
# then an existing directory and a damaged copy of the distribution, which are refused.
# Where a tmpfs can be mounted, full disks: a copy and the record that run out of space, each
# leaving nothing behind for the retry.
set -euo pipefail
if [ "${TAMRIK_E2E_DISPLAY:-}" != 1 ]; then
    TAMRIK_E2E_DISPLAY=1 exec "$(dirname "$0")/../lib/xserver" "$0" "$@"
fi
BUILD=$(cd "$1" && pwd)
DIST=$BUILD/dist
WORK=$(mktemp -d)
MOUNTS=()
trap 'kill $(jobs -p) 2>/dev/null || true
      for mounted in "${MOUNTS[@]}"; do umount "$mounted" 2>/dev/null || true; done
      rm -rf "$WORK"' EXIT
# Both scopes of the store in the temporary folder; setup must touch only the machine-wide one.
export XDG_CONFIG_DIRS=$WORK/xdg XDG_CONFIG_HOME=$WORK/user XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
SYSTEM_FILE="$XDG_CONFIG_DIRS/Kestrane Software/Velmora.conf"
unset QT_QPA_PLATFORM

fail() {
    echo "setup e2e: $*" >&2
    exit 1
}

# The id of the next visible window titled exactly $1 that is not among the ids in $2.
wait_window() {
    local title=$1 seen=${2:-} id
    for _ in $(seq 600); do
        for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
            case " $seen " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
        done
        sleep 0.1
    done
    fail "no window \"$title\" appeared"
}

focus() {
    xdotool windowfocus --sync "$1"
}

# Starts setup ($3, else the distribution's) from another folder than its own, types the
# directory over the selected proposal, picks German with Up when $2 is "Deutsch", and presses
# Enter.
start_and_choose() {
    local directory=$1 language=$2 setup=${3:-$DIST/setup} dialog
    (cd "$WORK" && exec "$setup") &
    SETUP_PID=$!
    dialog=$(wait_window "Setup - Velmora")
    focus "$dialog"
    xdotool key ctrl+a
    xdotool type --delay 10 "$directory"
    if [ "$language" = Deutsch ]; then
        xdotool key Tab Up
    fi
    xdotool key Return
}

# Presses Enter on each of $1 message boxes in turn; STATUS becomes setup's exit status.
answer_boxes() {
    local count=$1 seen="" box
    for _ in $(seq "$count"); do
        box=$(wait_window Velmora "$seen")
        seen="$seen $box"
        focus "$box"
        xdotool key Return
    done
    timeout 60 tail --pid="$SETUP_PID" -f /dev/null || fail "setup did not end"
    STATUS=0
    wait "$SETUP_PID" || STATUS=$?
}

recorded_directory() {
    sed -n 's/^Application%20Directory=//p' "$SYSTEM_FILE"
}

check_installation() {
    local directory=$1 expected=$2 help=$3
    [ "$STATUS" = 0 ] || fail "setup ended with $STATUS for $directory"
    [ "$(cd "$directory" && ls | tr '\n' ' ')" = "$expected" ] ||
        fail "$directory holds $(ls "$directory" | tr '\n' ' ')"
    [ -x "$directory/Tamrik" ] || fail "$directory/Tamrik is not executable"
    cmp -s "$directory/Help.txt" "$DIST/$help" || fail "$directory/Help.txt is not $help"
    [ "$(recorded_directory)" = "$directory" ] || fail "recorded: $(recorded_directory)"
    [ ! -e "$XDG_CONFIG_HOME" ] || fail "setup wrote per user"
}

# Starts the installed program from another folder, confirms the first parent-entry dialog,
# expects the main window titled $2, opens the about box through the "?" menu, expects its
# caption $3, and ends the program with Ctrl+Q.
check_program() {
    local directory=$1 title=$2 about=$3 dialog frame box pid status=0
    # The program keeps its preferences per user: in a folder of their own, so that the
    # installations can be checked to write nothing there.
    (cd "$WORK" && XDG_CONFIG_HOME=$WORK/program-user exec "$directory/Tamrik") &
    pid=$!
    dialog=$(wait_window Velmora)
    focus "$dialog"
    xdotool key Return
    frame=$(wait_window "$title")
    focus "$frame"
    # The menu takes the keys that follow once it is open, wherever they arrive.
    xdotool key --clearmodifiers alt+question Return
    box=$(wait_window "$about")
    focus "$box"
    xdotool key Return
    focus "$frame"
    xdotool key --clearmodifiers ctrl+q
    timeout 60 tail --pid="$pid" -f /dev/null || fail "$directory/Tamrik did not end"
    wait "$pid" || status=$?
    [ "$status" = 0 ] || fail "$directory/Tamrik ended with $status"
}

echo "English installation"
start_and_choose "$WORK/English" English
answer_boxes 1
check_installation "$WORK/English" "Help.txt Tamrik Uninstall.txt VlmLocal.rcc " HelpEng.tx~
cmp -s "$WORK/English/VlmLocal.rcc" "$DIST/RorOvi.rc~" || fail "VlmLocal.rcc differs"
check_program "$WORK/English" "Untitled - Velmora" "About Velmora"

echo "German installation"
start_and_choose "$WORK/Deutsch" Deutsch
answer_boxes 1
check_installation "$WORK/Deutsch" "Help.txt Tamrik Uninstall.txt " HelpDeu.tx~
check_program "$WORK/Deutsch" "Unbenannt - Velmora" "Info über Velmora"

echo "Existing directory"
rm -rf "$XDG_CONFIG_DIRS"
start_and_choose "$WORK/English" English
answer_boxes 2
[ "$STATUS" = 1 ] || fail "setup ended with $STATUS for an existing directory"
[ ! -e "$XDG_CONFIG_DIRS" ] || fail "a refused installation wrote machine-wide"
echo "Damaged distribution"
cp -a "$DIST" "$WORK/damaged"
head -c 1000 "$DIST/Tamrik~" >"$WORK/damaged/Tamrik~"
start_and_choose "$WORK/FromDamaged" English "$WORK/damaged/setup"
answer_boxes 2
[ "$STATUS" = 1 ] || fail "setup ended with $STATUS for a damaged distribution"
[ ! -e "$WORK/FromDamaged" ] || fail "a damaged distribution was installed"
[ ! -e "$XDG_CONFIG_DIRS" ] || fail "a damaged distribution wrote machine-wide"

# small_disk FOLDER SIZE: a tmpfs of SIZE at FOLDER; false where none can be mounted.
small_disk() {
    mkdir -p "$1"
    mount -t tmpfs -o "size=$2" tmpfs "$1" 2>/dev/null || return 1
    MOUNTS+=("$1")
}

if small_disk "$WORK/small" 1m; then
    echo "Full disk under the copy"
    # Room for the directory, not for the program.
    head -c 1000k /dev/zero >"$WORK/small/filler"
    rm -rf "$XDG_CONFIG_DIRS"
    start_and_choose "$WORK/small/Tamrik" English
    answer_boxes 2
    [ "$STATUS" = 1 ] || fail "setup ended with $STATUS on a full disk"
    [ "$(ls -A "$WORK/small")" = filler ] || fail "a full disk kept $(ls -A "$WORK/small")"
    [ ! -e "$XDG_CONFIG_DIRS" ] || fail "a failed copy wrote machine-wide"

    echo "Full disk under the record"
    small_disk "$XDG_CONFIG_DIRS" 64k || fail "no second tmpfs"
    head -c 1m /dev/zero >"$XDG_CONFIG_DIRS/filler" 2>/dev/null || true
    start_and_choose "$WORK/Recorded" Deutsch
    answer_boxes 2
    [ "$STATUS" = 1 ] || fail "setup ended with $STATUS on a full settings disk"
    [ ! -e "$WORK/Recorded" ] || fail "a failed record kept $WORK/Recorded"
    [ "$(ls -A "$XDG_CONFIG_DIRS")" = filler ] ||
        fail "a failed record left $(ls -A "$XDG_CONFIG_DIRS")"

    echo "Retry with room"
    umount "$XDG_CONFIG_DIRS"
    start_and_choose "$WORK/Recorded" Deutsch
    answer_boxes 1
    check_installation "$WORK/Recorded" "Help.txt Tamrik Uninstall.txt " HelpDeu.tx~
else
    echo "setup e2e: full disks skipped, no tmpfs can be mounted here"
fi
echo "setup e2e: passed"
