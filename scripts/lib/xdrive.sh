# Sourced by the scripts that drive the real programs under an X server: their work folder
# and programs, finding windows, pressing keys in them, saving through a file dialog,
# pictures of them, and a test installation of the program.

# own_x_server SCRIPT ARGUMENTS...: runs the script again under an X server of its own,
# unless it already runs under one.
own_x_server() {
    if [ -z "${TAMRIK_OWN_X_SERVER:-}" ]; then
        TAMRIK_OWN_X_SERVER=1 exec "$(dirname "${BASH_SOURCE[0]}")/xserver" "$@" </dev/null
    fi
}

# The failure of the script that sourced this, with its name.
fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# WORK: a folder removed at exit, when every program started with start_program that still
# runs is ended too. Qt's runtime folder lies in it.
make_work() {
    WORK=$(mktemp -d)
    STARTED=()
    trap 'for started in "${STARTED[@]}"; do kill "$started" 2>/dev/null || true; done
          rm -rf "$WORK"' EXIT
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# start_program COMMAND...: in the background; its process id in PROGRAM.
start_program() {
    "$@" &
    PROGRAM=$!
    STARTED+=("$PROGRAM")
}

# start_main VARIABLE TITLE [COMMAND...]: starts the program (COMMAND, else $program/Tamrik),
# confirms its parent-entry dialog as preset with Enter and waits for the main window whose
# title matches TITLE; the window's id in VARIABLE.
start_main() {
    local variable=$1 title=$2 dialog window
    shift 2
    start_program "${@:-$program/Tamrik}"
    dialog=$(wait_window '^Velmora$') || fail "no parent-entry dialog before '$title'"
    press "$dialog" Return
    window=$(wait_window "$title") || fail "no main window titled '$title'"
    printf -v "$variable" %s "$window"
}

# The status of PROGRAM once it has ended, waited for generously, in status.
wait_exit() {
    timeout 60 tail --pid="$PROGRAM" -f /dev/null || fail "the program did not end"
    status=0
    wait "$PROGRAM" || status=$?
}

# The id of the first visible window whose name matches $1, waited for generously. A search
# ends early when a window it walks goes meanwhile, as a file dialog's do: then it searches
# again.
wait_window() {
    local deadline=$((SECONDS + 60)) found
    while [ "$SECONDS" -lt "$deadline" ]; do
        found=$(timeout $((deadline - SECONDS)) xdotool search --sync --onlyvisible --name "$1" \
            2>/dev/null | head -n 1) || true
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Gives the window the keyboard (there is no window manager) and presses the keys in it.
press() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$@"
}

# save_as DIALOG NAME [FILE]: NAME typed into the file dialog's name field, where the focus
# must be, and Return; then waits for FILE (NAME itself unless given, for a dialog that adds
# the extension) to be written, and fails when it is not.
save_as() {
    local dialog=$1 name=$2 file=${3:-$2}
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 20 "$name"
    xdotool key --clearmodifiers Return
    for _ in $(seq 300); do
        [ -s "$file" ] && return 0
        sleep 0.2
    done
    fail "no file was saved as $file"
}

# picture_changes WINDOW BEFORE AFTER: pictures of the window into AFTER until one differs from
# the picture BEFORE; fails when none does for 20 s.
picture_changes() {
    local window=$1 before=$2 after=$3
    for _ in $(seq 100); do
        import -window "$window" "$after"
        [ "$(compare -metric AE "$before" "$after" null: 2>&1 || true)" != 0 ] && return 0
        sleep 0.2
    done
    return 1
}

# settle WINDOW FILE [UNLIKE]: saves a picture of the window (or root, the whole screen) as
# FILE once two pictures in a row agree, so that painting is done; UNLIKE, if given, is a
# picture that the window must no longer look like.
settle() {
    local window=$1 file=$2 unlike=${3:-} previous="$WORK/previous.png" now="$WORK/now.png"
    rm -f "$previous"
    for _ in $(seq 300); do
        import -window "$window" "$now"
        if [ -f "$previous" ] && cmp -s "$previous" "$now" &&
            [ "$(identify -format '%k' "$now")" -gt 2 ] &&
            { [ -z "$unlike" ] || ! cmp -s "$now" "$unlike"; }; then
            mv "$now" "$file"
            return 0
        fi
        mv "$now" "$previous"
        sleep 0.2
    done
    fail "window $window did not settle for $file"
}

# install_program BUILD_DIR PROGRAM_DIR SYSTEM_DIR [de|en]: the program in PROGRAM_DIR,
# recorded as installed in the machine-wide scope SYSTEM_DIR. With a language, its help text
# beside it and, for en, the English set; without, the program alone (the German set).
install_program() {
    local build=$1 program=$2 system=$3 lang=${4:-}
    mkdir -p "$program" "$system/Kestrane Software"
    cp "$build/bin/Tamrik" "$program/"
    case $lang in
    en)
        cp "$build/bin/VlmLocal.rcc" "$program/"
        cp "$build/bin/HelpEng.tx~" "$program/Help.txt"
        ;;
    de) cp "$build/bin/HelpDeu.tx~" "$program/Help.txt" ;;
    esac
    printf '[Version%%202.2]\nApplication%%20Directory="%s"\n' "$program" \
        >"$system/Kestrane Software/Velmora.conf"
}

# install_language BUILD_DIR de|en: an installation of its own under WORK for the language,
# its folder in program, both configuration scopes pointed at fresh folders beside it.
install_language() {
    local lang=$2
    program="$WORK/$lang/Tamrik"
    export XDG_CONFIG_HOME="$WORK/$lang/home" XDG_CONFIG_DIRS="$WORK/$lang/xdg"
    install_program "$1" "$program" "$XDG_CONFIG_DIRS" "$lang"
}
