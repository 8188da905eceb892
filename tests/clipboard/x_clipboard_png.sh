#!/usr/bin/env bash
# The clipboard's PNG as a Linux program reads it. After F3 in Quillet, xclip asks the X clipboard for
# image/png: Wine's bridge hands the request to Quillet, which renders the PNG. ImageMagick, not anything of
# Quillet's, decodes it, and it must equal the window's pixels as the screen showed them. Quillet then exits,
# rendering the PNG before it goes, and the X clipboard must still give it.
# usage: x_clipboard_png.sh WINE_RUNNER DRIVER_EXE   (DISPLAY and WINEPREFIX of the Wine desktop set)
set -euo pipefail
run=$1
driver=$2
work=$(mktemp -d)
cleanup() {
    "$run" "$driver" close >"$work/close.log" 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Waits up to 20 s for the X clipboard to offer image/png and writes it to $1.
read_png() {
    local tries
    for tries in $(seq 40); do
        if xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png &&
            timeout 20 xclip -selection clipboard -t image/png -o >"$1" 2>/dev/null && [ -s "$1" ]; then
            return 0
        fi
        sleep 0.5
    done
    return 1
}

# Compares the PNG $2 with the expected pixels; $1 names the moment.
expect_window_pixels() {
    local format differing
    format=$(identify -format '%m %wx%h' "$2" 2>&1) || fail "$1: ImageMagick cannot read the PNG: $format"
    echo "$1: $format"
    [ "${format%% *}" = PNG ] || fail "$1: not a PNG: $format"
    differing=$(compare -metric AE "$work/expected.ppm" "$2" null: 2>&1) ||
        fail "$1: the PNG differs from the window's pixels: $differing"
    [ "$differing" = 0 ] || fail "$1: $differing pixels differ"
}

# The driver's folder as Wine names it: the root of the Unix file system is drive Z:.
"$run" "$driver" capture "Z:${work//\//\\}" >"$work/capture.log" 2>&1 ||
    fail "capture: $(cat "$work/capture.log")"
[ -s "$work/expected.ppm" ] || fail "no expected pixels"

read_png "$work/live.png" || fail "the X clipboard offers no image/png while Quillet runs"
expect_window_pixels "while Quillet runs" "$work/live.png"

"$run" "$driver" close >"$work/close.log" 2>&1 || fail "close: $(cat "$work/close.log")"
read_png "$work/after.png" || fail "the X clipboard offers no image/png after Quillet has exited"
expect_window_pixels "after Quillet has exited" "$work/after.png"
echo "the X clipboard's image/png equals the window's pixels, while Quillet runs and after it has exited"
