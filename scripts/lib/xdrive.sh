# Sourced by the scripts that drive the real programs under an X server: finding windows,
# pressing keys in them, and a test installation of the program.

# The id of the first visible window whose name matches $1, waited for generously.
wait_window() {
    timeout 60 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# Gives the window the keyboard (there is no window manager) and presses the keys in it.
press() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$@"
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
