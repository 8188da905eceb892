# Shared set-up for scripts/run, test, lane, on-display, soak, fuzz, package, check-package and wine-run: Debian
# packages, private Wine prefixes, X displays, builds, and cleanup of exactly what was started here. Source it; it
# defines functions only.

QUILLET_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUILLET_STATE=${QUILLET_STATE:-$QUILLET_ROOT/build}
QUILLET_PACKAGES=(cmake make clang libclang-rt-14-dev googletest python3
    mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    wine wine64 xvfb xdotool x11-utils xclip imagemagick fonts-wqy-zenhei fonts-wine locales)

# Settings only Wine's own commands run with (see with_wine_locale): Wine takes the code page from the locale's
# name (zh_CN 936, the default here; en_US 1252, zh_TW 950, ja_JP 932: scripts/on-display --locale), and
# converts file names through the locale's character set, so that a name like "截图.bmp" needs the glibc locale
# itself. It is generated privately under the build state (ensure_wine_locale), so no system locale is touched;
# every other tool would merely complain about the locale, so it is given to Wine alone.
quillet_locale_dir=$QUILLET_STATE/locale
QUILLET_WINE_LOCALE=${QUILLET_WINE_LOCALE:-zh_CN.UTF-8}
quillet_wine_locale=(LC_ALL="$QUILLET_WINE_LOCALE" LOCPATH="$quillet_locale_dir")

# The prefix set-up: its steps, in order, and its version. Each step is a function run with WINEPREFIX set and its
# output going to the set-up log. Bump the version whenever the steps change: an existing prefix, and every
# copy of it (ensure_prefix_copy), is then set up afresh.
QUILLET_PREFIX_VERSION=3
quillet_prefix_steps=(prefix_boot prefix_virtual_desktop prefix_cjk_font prefix_marlett)

quillet_started_pids=()
quillet_desktop_pid=

log() { printf '[quillet] %s\n' "$*" >&2; }

ensure_packages() {
    local missing=()
    for p in "${QUILLET_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            log "missing Debian packages, and neither root nor sudo here to install them; as root, run:"
            log "  apt-get install --no-install-recommends ${missing[*]}"
            return 1
        fi
        sudo=(sudo)
    fi
    log "installing Debian packages: ${missing[*]}"
    local apt_log=$QUILLET_STATE/apt.log
    if ! "${sudo[@]}" apt-get update -qq >"$apt_log" 2>&1; then
        log "apt-get update failed (see $apt_log); installing from the package lists at hand"
    fi
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
        >>"$apt_log" 2>&1 || { log "apt-get install failed, see $apt_log"; return 1; }
}

# xvfb_serves PID N: the X server process PID is alive and is the one listening on display :N.
xvfb_serves() {
    local pid=$1 n=$2 inode
    kill -0 "$pid" 2>/dev/null || return 1
    for inode in $(awk -v path="/tmp/.X11-unix/X$n" '$8 == path { print $7 }' /proc/net/unix); do
        find "/proc/$pid/fd" -lname "socket:\[$inode\]" 2>/dev/null | grep -q . && return 0
    done
    return 1
}

# start_xvfb DEPTH: a private X server on a display number it picks itself; sets DISPLAY.
start_xvfb() {
    local depth=${1:-24} numfile pid n=
    numfile=$(mktemp)
    # -displayfd: the server takes a free display and writes its number once it accepts connections.
    Xvfb -displayfd 3 -screen 0 "1024x768x$depth" -nolisten tcp 3>"$numfile" >"$QUILLET_STATE/xvfb-$$.log" 2>&1 &
    pid=$!
    quillet_started_pids+=("$pid")
    for _ in $(seq 100); do
        n=$(sed -n 's/^\([0-9][0-9]*\)$/\1/p' "$numfile")
        [ -n "$n" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$numfile"
    if [ -z "$n" ] || ! xvfb_serves "$pid" "$n" || ! xdpyinfo -display ":$n" >/dev/null 2>&1; then
        log "Xvfb did not start (see $QUILLET_STATE/xvfb-$$.log)"
        return 1
    fi
    mv "$QUILLET_STATE/xvfb-$$.log" "$QUILLET_STATE/xvfb-$n.log"
    export DISPLAY=":$n"
}

# wine_env PREFIX: the environment every Wine process of ours runs in, besides quillet_wine_locale.
wine_env() {
    export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}

# ensure_wine_locale: the private locale of quillet_wine_locale (a UTF-8 one, named like zh_CN.UTF-8), generated
# once from the sources of Debian's locales package.
ensure_wine_locale() {
    local name=$QUILLET_WINE_LOCALE
    [ -f "$quillet_locale_dir/$name/LC_CTYPE" ] && return 0
    log "generating the $name locale for Wine in $quillet_locale_dir (once)"
    mkdir -p "$quillet_locale_dir"
    # localedef warns about details of the sources and still writes a usable locale (exit code 1).
    localedef -i "${name%%.*}" -f UTF-8 "$quillet_locale_dir/$name" >"$QUILLET_STATE/localedef-$name.log" 2>&1 || true
    [ -f "$quillet_locale_dir/$name/LC_CTYPE" ] ||
        { log "localedef failed, see $QUILLET_STATE/localedef-$name.log"; return 1; }
}

# use_wine_locale LOCALE: Wine runs in LOCALE from now on, here and, through the environment, in the scripts
# started from here (scripts/wine-run); it is generated if need be.
use_wine_locale() {
    export QUILLET_WINE_LOCALE=$1
    quillet_wine_locale=(LC_ALL="$QUILLET_WINE_LOCALE" LOCPATH="$quillet_locale_dir")
    ensure_wine_locale
}

# with_wine_locale COMMAND [ARGS...]: runs a Wine command (wine, wineboot, wineserver, or CTest of the Windows
# build) with the settings Wine needs.
with_wine_locale() {
    env "${quillet_wine_locale[@]}" "$@"
}

# wineserver_running PREFIX: a wineserver of PREFIX is alive. It keeps its working directory in a server folder
# named after the prefix's device and inode (under /tmp, where exactly depends on the system).
wineserver_running() {
    [ -d "$1" ] || return 1
    local name p
    name=$(printf 'server-%x-%x' "$(stat -c %d "$1")" "$(stat -c %i "$1")")
    for p in /proc/[0-9]*; do
        case $(readlink "$p/exe" 2>/dev/null) in */wineserver*) ;; *) continue ;; esac
        [ "$(basename "$(readlink "$p/cwd" 2>/dev/null)")" = "$name" ] && return 0
    done
    return 1
}

prefix_ready() {
    [ "$(cat "$1/.quillet-ready" 2>/dev/null)" = "$QUILLET_PREFIX_VERSION" ]
}

prefix_boot() {
    with_wine_locale wineboot -i
}

# Every process of the prefix runs in one virtual desktop, which has a taskbar and a notification area.
prefix_virtual_desktop() {
    with_wine_locale wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
    with_wine_locale wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f
}

# The CJK font stands in for the dialogs' "宋体".
prefix_cjk_font() {
    local face
    for face in "宋体" SimSun "新宋体" NSimSun; do
        with_wine_locale wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
            /v "$face" /d "WenQuanYi Zen Hei" /f || return 1
    done
}

# The caption buttons are drawn with Marlett, which Wine does not find in the folder fonts-wine puts it in.
prefix_marlett() {
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}

# ensure_prefix PREFIX: a 64-bit prefix set up by the current version of the steps above; sets the Wine
# environment for it.
ensure_prefix() {
    local prefix=$1 step
    wine_env "$prefix"
    ensure_wine_locale || return 1
    prefix_ready "$prefix" && return 0
    local setup_log=$QUILLET_STATE/prefix-setup.log
    if [ -d "$prefix" ]; then
        log "setting up the Wine prefix $prefix again (its set-up is out of date)"
        # Only this prefix's own server: it must not keep a prefix that is being replaced.
        wineserver_running "$prefix" && { wineserver -k >/dev/null 2>&1 || true; }
    else
        log "creating Wine prefix $prefix (once)"
    fi
    rm -rf "$prefix"
    mkdir -p "$prefix"
    : >"$setup_log"
    for step in "${quillet_prefix_steps[@]}"; do
        "$step" >>"$setup_log" 2>&1 || { log "prefix set-up step $step failed, see $setup_log"; return 1; }
    done
    wineserver -w
    echo "$QUILLET_PREFIX_VERSION" >"$prefix/.quillet-ready"
}

# ensure_prefix_copy COPY [STEP [ARGS...]]: a copy of the main prefix in COPY, for a Wine session that must not
# meet the main one or that needs another display (a Wine session keeps the depth it started with), made once per
# version of the set-up; STEP, if given, then runs on the copy like a set-up step. Copied only while no wineserver
# of the main prefix runs, so that its registry files are complete.
ensure_prefix_copy() {
    local source=$QUILLET_STATE/wine copy=$1
    shift
    prefix_ready "$copy" && return 0
    ensure_prefix "$source" || return 1
    if wineserver_running "$source"; then
        log "cannot copy $source to $copy while its wineserver runs; stop it (WINEPREFIX=$source wineserver -k)"
        return 1
    fi
    log "copying the Wine prefix to $copy"
    rm -rf "$copy"
    cp -a "$source" "$copy"
    rm -f "$copy/.quillet-ready"
    if [ $# -gt 0 ]; then
        (wine_env "$copy" && "$@" && wineserver -w) >>"$QUILLET_STATE/prefix-setup.log" 2>&1 ||
            { log "prefix set-up step $* failed on $copy, see $QUILLET_STATE/prefix-setup.log"; return 1; }
    fi
    echo "$QUILLET_PREFIX_VERSION" >"$copy/.quillet-ready"
}

# prefix_dpi DPI: the display scaled to DPI dots per inch (144 is 150 %).
prefix_dpi() {
    with_wine_locale wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
}

# Keep one wineserver alive for the whole run, so that each test process starts fast.
start_wineserver() {
    with_wine_locale wineserver -p >/dev/null 2>&1
}

# desktop_of_prefix: the PID of the process that shows this prefix's Wine desktop on DISPLAY (Wine starts it
# as a process of its own), or nothing. Another prefix's desktop on the same display does not count.
desktop_of_prefix() {
    local w pid
    for w in $(xdotool search --name 'Wine desktop' 2>/dev/null); do
        pid=$(xdotool getwindowpid "$w" 2>/dev/null) || continue
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            echo "$pid"
            return 0
        fi
    done
    return 1
}

# Starts the virtual desktop and Wine's background services from here, with their output going to a file:
# started by a test instead, they would inherit CTest's pipe to that test and keep it open for ever. Sets
# quillet_desktop_pid.
# A fresh prefix's desktop shows in about 5 s here; once in a whole run under load it had not shown after 30 s
# (and its output was empty), so a start that has not shown by then is ended and made once more.
warm_up_wine() {
    local out=$QUILLET_STATE/wine-desktop-${DISPLAY#:}.log attempt explorer
    for attempt in 1 2; do
        with_wine_locale wine explorer.exe /desktop=Default,1024x768 >"$out" 2>&1 &
        explorer=$!
        quillet_started_pids+=("$explorer")
        for _ in $(seq 150); do
            quillet_desktop_pid=$(desktop_of_prefix) && return 0
            sleep 0.2
        done
        log "the Wine desktop did not appear within 30 s (attempt $attempt; see $out)"
        kill "$explorer" 2>/dev/null || true
    done
    return 1
}

# mount_small_disk: a 512 KiB disk as the prefix's drive Q:, on which a save runs out of room; each prefix has a
# disk of its own. Mounting it needs root or sudo without a password; without them Q: is left out and the
# full-disk test is skipped.
quillet_small_disk=
mount_small_disk() {
    local dir link=$WINEPREFIX/dosdevices/q: sudo=()
    dir=$QUILLET_STATE/small-disk-$(basename "$WINEPREFIX")
    rm -f "$link"
    [ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
    mkdir -p "$dir"
    if mountpoint -q "$dir"; then
        find "$dir" -mindepth 1 -delete # left by a run that was killed
    elif ! "${sudo[@]}" mount -t tmpfs -o size=512k,mode=0777 quillet-small-disk "$dir" 2>/dev/null; then
        log "no small disk for the full-disk test (mounting one needs root or sudo): that test is skipped"
        return 0
    fi
    quillet_small_disk=$dir
    ln -s "$dir" "$link"
}

# start_wine_session DEPTH PREFIX: an X server of DEPTH bits of our own, and on it the Wine session of PREFIX
# (a set-up prefix whose wineserver runs nowhere else): its server, its virtual desktop and its small disk. The
# session's programs then meet no other session's clipboard, hot keys or notification area. Ended by cleanup.
start_wine_session() {
    start_xvfb "$1" || return 1
    wine_env "$2"
    start_wineserver
    warm_up_wine || return 1
    mount_small_disk
}

cleanup() {
    if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
    for pid in "${quillet_started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    quillet_started_pids=()
    if [ -n "$quillet_small_disk" ]; then
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
        rm -f "$WINEPREFIX/dosdevices/q:"
        "${sudo[@]}" umount -l "$quillet_small_disk" 2>/dev/null || true
        quillet_small_disk=
    fi
}

# build_tree DIR TOOLCHAIN|native [cmake args...]: the whole build output stays in DIR.build.log; warnings are
# shown, and the log's end when the build fails.
build_tree() {
    local dir=$1 kind=$2
    shift 2
    # Line tables only: enough for the file and line of a crash or a sanitizer report, and the 64-bit tree then
    # builds in four fifths of the time, its programs less than half the size (measured: 225 s and 140 MB
    # against 282 s and 342 MB with full debug information).
    local line_tables='-O2 -g1 -DNDEBUG'
    local args=(-S "$QUILLET_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="$line_tables" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$line_tables" "$@")
    if [ "$kind" = native ]; then
        args+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    else
        args+=(-DCMAKE_TOOLCHAIN_FILE="$QUILLET_ROOT/cmake/$kind.cmake")
    fi
    cmake "${args[@]}" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log" >&2; return 1; }
    if ! cmake --build "$dir" -j "$(nproc)" >"$dir.build.log" 2>&1; then
        log "build of $dir failed; the end of $dir.build.log:"
        tail -n 60 "$dir.build.log" >&2
        return 1
    fi
    grep -E 'warning' "$dir.build.log" >&2 || true
}

# split_symbols TRIPLE EXE DIR: EXE without its debug information in DIR, and the information beside it in
# DIR/<name>.debug, linked from the exe by name, so that the two can move together and a debugger finds them.
split_symbols() {
    local triple=$1 exe dir=$3 name
    exe=$(realpath "$2")
    name=$(basename "$exe")
    mkdir -p "$dir"
    "$triple-objcopy" --only-keep-debug "$exe" "$dir/$name.debug" &&
        (cd "$dir" && "$triple-objcopy" --strip-all --add-gnu-debuglink="$name.debug" "$exe" "$name")
}

# build_user_exe DIR: Quillet.exe as users get it, a Release build without debug information, in DIR/user, with
# its symbols beside it (split_symbols). Sets user_exe.
build_user_exe() {
    local dir=$1
    build_tree "$dir" mingw-x86_64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-g -DCMAKE_CXX_FLAGS=-g \
        -DQUILLET_TESTS=OFF || return 1
    split_symbols x86_64-w64-mingw32 "$dir/bin/Quillet.exe" "$dir/user" || return 1
    user_exe=$dir/user/Quillet.exe
}
