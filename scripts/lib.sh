# Shared set-up for scripts/run, scripts/test and scripts/fuzz: Debian packages, a private Wine prefix,
# an X display, and cleanup of exactly what was started here. Source it; it defines functions only.

QUILLET_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUILLET_STATE=${QUILLET_STATE:-$QUILLET_ROOT/build}
QUILLET_PACKAGES=(cmake make clang libclang-rt-14-dev googletest python3
    mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    wine wine64 xvfb xdotool x11-utils imagemagick fonts-wqy-zenhei)

quillet_started_pids=()

log() { printf '[quillet] %s\n' "$*" >&2; }

ensure_packages() {
    local missing=()
    for p in "${QUILLET_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    log "installing Debian packages: ${missing[*]}"
    local sudo=
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq >"$QUILLET_STATE/apt.log" 2>&1 || true
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" \
        >>"$QUILLET_STATE/apt.log" 2>&1 || { log "apt-get failed, see $QUILLET_STATE/apt.log"; return 1; }
}

# start_xvfb DEPTH: a private X server on a free display number; sets DISPLAY.
start_xvfb() {
    local depth=${1:-24} n=90
    while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "1024x768x$depth" -nolisten tcp >"$QUILLET_STATE/xvfb-$n.log" 2>&1 &
    quillet_started_pids+=($!)
    export DISPLAY=":$n"
    for _ in $(seq 50); do
        [ -e /tmp/.X11-unix/X$n ] && return 0
        sleep 0.1
    done
    log "Xvfb did not start on :$n"
    return 1
}

# wine_env PREFIX: the environment every Wine process of ours runs in.
wine_env() {
    export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # Wine needs no glibc locale for this: it only takes code page 936 from the name.
    { export LC_ALL=zh_CN.UTF-8; } 2>/dev/null
}

# ensure_prefix PREFIX: a 64-bit prefix whose processes all run in one virtual desktop (it has a taskbar and a
# notification area), with the CJK font standing in for the dialogs' "宋体".
ensure_prefix() {
    local prefix=$1
    wine_env "$prefix"
    [ -f "$prefix/.quillet-ready" ] && return 0
    log "creating Wine prefix $prefix (once)"
    rm -rf "$prefix"
    mkdir -p "$prefix"
    wineboot -i >"$QUILLET_STATE/wineboot.log" 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >>"$QUILLET_STATE/wineboot.log" 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >>"$QUILLET_STATE/wineboot.log" 2>&1
    for face in "宋体" SimSun "新宋体" NSimSun; do
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' /v "$face" \
            /d "WenQuanYi Zen Hei" /f >>"$QUILLET_STATE/wineboot.log" 2>&1
    done
    wineserver -w
    touch "$prefix/.quillet-ready"
}

# Keep one wineserver alive for the whole run, so that each test process starts fast.
start_wineserver() {
    wineserver -p >/dev/null 2>&1
}

# Starts the virtual desktop and Wine's background services from here, with their output going to a file:
# started by a test instead, they would inherit CTest's pipe to that test and keep it open for ever.
warm_up_wine() {
    wine explorer.exe /desktop=Default,1024x768 >"$QUILLET_STATE/wine-desktop.log" 2>&1 &
    for _ in $(seq 150); do
        xdotool search --name 'Wine desktop' >/dev/null 2>&1 && return 0
        sleep 0.2
    done
    log "the Wine desktop did not appear"
    return 1
}

cleanup() {
    if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
    for pid in "${quillet_started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    quillet_started_pids=()
}

# build_tree DIR TOOLCHAIN|native [cmake args...]
build_tree() {
    local dir=$1 kind=$2
    shift 2
    local args=(-S "$QUILLET_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@")
    if [ "$kind" = native ]; then
        args+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    else
        args+=(-DCMAKE_TOOLCHAIN_FILE="$QUILLET_ROOT/cmake/$kind.cmake")
    fi
    cmake "${args[@]}" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log" >&2; return 1; }
    # A clean build prints nothing for grep to find; that must not count as a failure under pipefail.
    cmake --build "$dir" -j "$(nproc)" 2>&1 | { grep -E 'error|warning|Error' >&2 || true; }
    return "${PIPESTATUS[0]}"
}
