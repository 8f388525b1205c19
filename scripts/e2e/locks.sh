#!/usr/bin/env bash
# The lock panes read the X server's Caps, Num and Scroll Lock: the indicator test on Xvfb.
set -euo pipefail
BUILD=$(cd "${1:?usage: locks.sh BUILD_DIR}" && pwd)
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
output=$(XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
    "$(dirname "$0")/../lib/xserver" "$BUILD/bin/app_x11_tests" 2>&1) || {
    echo "$output" >&2
    exit 1
}
if ! grep -q '^\[  PASSED  \] 1 test' <<<"$output" || grep -q '^\[  SKIPPED \]' <<<"$output"; then
    echo "$output" >&2
    echo "locks.sh: the indicator test did not run on the X server" >&2
    exit 1
fi
echo "locks.sh: the lock panes follow the X server's lock state"
