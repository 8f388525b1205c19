# Sourced by the scripts: installs the Debian packages given that are not installed yet.
ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        echo "Installing ${missing[*]}"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

BUILD_PACKAGES=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev
                libbenchmark-dev libx11-dev libgmp-dev fonts-dejavu-core qt6-translations-l10n)
# The end-to-end runs and pictures drive the real programs under Xvfb with xdotool.
TEST_PACKAGES=(xvfb xauth x11-utils xdotool xclip imagemagick poppler-utils clang-format clang
               libclang-rt-14-dev valgrind python3)
# The Debian package: built by cpack (dpkg-shlibdeps, file), checked and installed.
PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream mandoc bash-completion
                  pkg-config)

# configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
