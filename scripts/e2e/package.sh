#!/usr/bin/env bash
# The Debian package, end to end: cpack builds it; its files lie where expected; lintian,
# desktop-file-validate, appstreamcli and mandoc pass it; dpkg installs it into a temporary
# root, where postinst records the installation; there the installed program starts under a
# German and an English locale with no installation error, its menus and help text in the
# locale's language, tamrik-cli works and the bash completion completes; purging removes the
# record. Over a record with another group, the package adds and removes its key alone.
# $1 is the build folder; pictures of the windows are kept in BUILD/package-pictures.
set -euo pipefail
BUILD=$(cd "${1:?usage: package.sh BUILD_DIR}" && pwd)
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/deps.sh"
ensure_packages "${PACKAGE_PACKAGES[@]}"
source "$ROOT/scripts/lib/xdrive.sh"
own_x_server "$0" "$BUILD"
make_work
PICTURES=$BUILD/package-pictures
rm -rf "$PICTURES"
mkdir -p "$PICTURES"

(cd "$BUILD" && cpack -G DEB -B "$WORK/deb" >"$WORK/cpack.log" 2>&1) ||
    { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
debs=("$WORK"/deb/tamrik_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tamrik package"
deb=${debs[0]}

# The package's files and links, nothing more.
app=com.kestrane.tamrik
expected=(
    usr/bin/tamrik usr/bin/tamrik-cli
    usr/lib/tamrik/Tamrik usr/lib/tamrik/tamrik-cli usr/lib/tamrik/libtamrik_drawing.so
    usr/lib/tamrik/de/Help.txt usr/lib/tamrik/de/Uninstall.txt
    usr/lib/tamrik/en/Help.txt usr/lib/tamrik/en/Uninstall.txt usr/lib/tamrik/en/VlmLocal.rcc
    "usr/share/applications/$app.desktop" "usr/share/metainfo/$app.metainfo.xml"
    usr/share/man/man1/tamrik.1.gz usr/share/man/man1/tamrik-cli.1.gz
    usr/share/bash-completion/completions/tamrik-cli
    usr/share/doc/tamrik/copyright usr/share/doc/tamrik/changelog.gz
)
for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x$size/apps/$app.png")
done
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$WORK/files"
printf '%s\n' "${expected[@]}" | sort >"$WORK/expected"
diff -u "$WORK/expected" "$WORK/files" || fail "the package's files differ from the expected ones"
[ "$(dpkg-deb -f "$deb" Version)" = "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")" ] ||
    fail "the package's version is not the project's"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no dependencies worked out"

# lintian reports no error and no warning (the remaining tags are informational).
lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>&1 ||
    { grep -v '^running with root privileges' "$WORK/lintian.log" >&2; fail "lintian found errors or warnings"; }

# An installation into a temporary root; the maintainer scripts run outside it, with
# DPKG_ROOT naming it.
root=$WORK/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
dpkg_root() {
    dpkg --root="$root" --log=/dev/null --force-script-chrootless --force-depends \
        --force-not-root "$@" >>"$WORK/dpkg.log" 2>&1 || { cat "$WORK/dpkg.log" >&2; fail "dpkg $*"; }
}
dpkg_root -i "$deb"
record="$root/etc/xdg/Kestrane Software/Velmora.conf"
[ "$(cat "$record")" = $'[Version%202.2]\nApplication%20Directory=/usr/lib/tamrik' ] ||
    fail "postinst wrote no record of /usr/lib/tamrik"

desktop-file-validate "$root/usr/share/applications/$app.desktop" ||
    fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$app.metainfo.xml" ||
    fail "the metainfo does not validate"
for page in tamrik tamrik-cli; do
    gzip -dc "$root/usr/share/man/man1/$page.1.gz" >"$WORK/$page.1"
    lint=$(mandoc -T lint "$WORK/$page.1" 2>&1 || true)
    [ -z "$lint" ] || fail "mandoc finds fault with $page(1): $lint"
done
[ "$(pkg-config --variable=completionsdir bash-completion)" = /usr/share/bash-completion/completions ] ||
    fail "bash-completion looks for completions elsewhere"

# The installed program reads the record from the machine-wide scope; the record here names
# the temporary root's folder, as the package's names /usr/lib/tamrik on a real system.
run_program() {
    local lang=$1 locale=$2 title=$3 menu=$4
    local config=$WORK/$lang
    mkdir -p "$config/xdg/Kestrane Software" "$config/home"
    sed "s|=/usr/lib/tamrik\$|=$root/usr/lib/tamrik|" "$record" \
        >"$config/xdg/Kestrane Software/Velmora.conf"
    (
        unset LC_ALL LC_MESSAGES LANGUAGE
        export LANG=$locale XDG_CONFIG_DIRS=$config/xdg XDG_CONFIG_HOME=$config/home
        export XDG_DATA_DIRS=$root/usr/share
        start_main frame "^$title\$" "$root/usr/bin/tamrik"
        settle "$frame" "$PICTURES/$lang-report.png"
        # The menu opens by its mnemonic of the locale's language.
        settle root "$WORK/$lang-screen.png"
        press "$frame" "$menu"
        picture_changes root "$WORK/$lang-screen.png" "$PICTURES/$lang-menu.png" ||
            fail "$lang: $menu opened no menu"
        settle root "$PICTURES/$lang-menu.png"
        press "$frame" Escape
        press "$frame" ctrl+h
        settle "$frame" "$PICTURES/$lang-help.png" "$PICTURES/$lang-report.png"
        # The listing shown, saved: the help text of the locale's language, word for word.
        press "$frame" ctrl+s
        save=$(wait_window '^(Speichern unter|Save As)$') || fail "$lang: Ctrl+S opened no dialog"
        save_as "$save" "$config/shown" "$config/shown.txt"
        words() { tr -s ' \t\r\n' '\n\n\n\n' <"$1"; }
        cmp -s <(words "$config/shown.txt") <(words "$root/usr/lib/tamrik/$lang/Help.txt") ||
            fail "$lang: the window did not show the $lang help text"
        press "$frame" ctrl+q
        wait_exit
        [ "$status" = 0 ] || fail "$lang: the program ended with status $status"
        # Preferences are stored only by an installed program, so none means an error at start.
        grep -q '^Window%20Size%20X=' "$config/home/Kestrane Software/Velmora.conf" ||
            fail "$lang: the program did not count as installed"
    )
    echo "package.sh: $lang locale: installed, menus, help text and exit as expected"
}
run_program de de_DE.UTF-8 "Unbenannt - Velmora" alt+d
run_program en en_US.UTF-8 "Untitled - Velmora" alt+f

# tamrik-cli from the installed place, with the record the package wrote.
cli=$root/usr/bin/tamrik-cli
export XDG_CONFIG_DIRS=$WORK/en/xdg XDG_CONFIG_HOME=$WORK/en/home
unset LC_ALL LC_MESSAGES LANGUAGE
LANG=en_US.UTF-8 "$cli" match "Aa CC EE Gg PP" | grep -qx "Golden Agouti" || fail "tamrik-cli match"
LANG=en_US.UTF-8 "$cli" cross "Golden Agouti" Black --lang en -o "$WORK/cross.txt"
env -u DISPLAY "$cli" cross "Golden Agouti" Black --chart "$WORK/cross.svg" >/dev/null &&
    grep -q "<title>Golden Agouti: " "$WORK/cross.svg" || fail "tamrik-cli drew no chart"
grep -q "Golden Agouti" "$WORK/cross.txt" || fail "tamrik-cli cross saved no listing"
[ "$(LANG=de_DE.UTF-8 "$cli" help | head -n 1)" = "VELMORA - HILFE" ] || fail "tamrik-cli help in German"
[ "$(LANG=en_US.UTF-8 "$cli" help | head -n 1)" = "VELMORA - HELP" ] || fail "tamrik-cli help in English"
LANG=de_DE.UTF-8 "$cli" colours --ui en | grep -q "Colours Listing" ||
    fail "tamrik-cli colours --ui en under a German locale"

# The installed completion, by its function.
bash -c '
    source "$1"
    COMP_WORDS=(tamrik-cli cr) COMP_CWORD=1 COMPREPLY=()
    _tamrik_cli tamrik-cli cr tamrik-cli
    [ "${COMPREPLY[*]}" = cross ] || { echo "cr completes to [${COMPREPLY[*]}]"; exit 1; }
    COMP_WORDS=(tamrik-cli cross Schwarzaugen) COMP_CWORD=2 COMPREPLY=()
    _tamrik_cli tamrik-cli Schwarzaugen cross
    [ "${COMPREPLY[*]}" = "\"Schwarzaugen-Weiß\"" ] || { echo "a colour completes to [${COMPREPLY[*]}]"; exit 1; }
' completion "$root/usr/share/bash-completion/completions/tamrik-cli" || fail "the installed completion"

dpkg_root --purge tamrik
[ ! -e "$record" ] && [ ! -e "${record%/*}" ] || fail "purging left the record"
[ ! -e "$root/usr/lib/tamrik" ] || fail "purging left the program"

# Over a record holding another group, the installation and a reinstall add the package's key
# alone; purging takes it alone.
mkdir -p "${record%/*}"
printf '[Other]\nKey=1\n' >"$record"
dpkg_root -i "$deb"
cp "$record" "$WORK/record"
[ "$(cat "$record")" = $'[Other]\nKey=1\n\n[Version%202.2]\nApplication%20Directory=/usr/lib/tamrik' ] ||
    fail "the installation wrote over another group: $(cat "$record")"
dpkg_root -i "$deb"
cmp -s "$WORK/record" "$record" || fail "a reinstall changed the record: $(cat "$record")"
dpkg_root --purge tamrik
[ "$(cat "$record")" = $'[Other]\nKey=1\n\n[Version%202.2]' ] ||
    fail "purging took more than the package's key: $(cat "$record")"
echo "package.sh: $(basename "$deb"): files, checks, installation, both locales, tamrik-cli, completion and purge as expected"
