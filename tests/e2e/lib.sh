# shellcheck shell=bash
# The end-to-end harness, sourced by each test: a private X server (Xvfb, 1280x1024, 96 dpi) with
# openbox on it, stand-ins for xdg-open and xdg-email that record their arguments, the program
# under test started by a launcher, and pixel queries through x11probe. Everything it starts is
# stopped on exit.
#
# Every test script is called the same way, for either program:
#
#   NAME.sh LAUNCHER PROGRAM X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR [KEY=VALUE...]
#
# LAUNCHER says how PROGRAM runs:
#   x11           the Linux program, run directly on the test's display
#   wine          the Windows program, run with wine in a prepared prefix (prefix=DIR); Wine shows
#                 each top-level window as an X window of its own, managed by openbox
#   wine-desktop  the Windows program in a virtual desktop of Wine's (wine explorer
#                 /desktop=NAME,1200x760 PROGRAM): one X window, inside which Wine's own window
#                 manager applies Windows' rules for owners and taskbar entries, with a taskbar
# KEY=VALUE: prefix=DIR (a prefix made by scripts/wine-prefix.sh), wintext=EXE (reads windows
# and texts from the Windows side, tests/wine/wintext.cpp), dpi=N (the density the program is
# given: the Xft.dpi resource on X, the X screen staying at 96 dpi; under Wine the prefix's
# LogPixels, which must be N), and whatever else a test asks for (opt KEY).
#
# A test calls e2e_begin NAME "$@", then start_reader, the helpers below, and finally e2e_end.
# A test that cannot run here (a tool missing) ends with status 77, which ctest reports as skipped.
#
# The layout is found on the screen, not assumed: the strip is the sky blue band, the article
# links are the blue underlines above it (two columns of five), the selected link is the yellow
# area, the sponsor link the lime one and the About link the aqua one.
#
# Every process of a Wine prefix talks to the prefix's one wineserver, which other tests share: a
# test stops only the processes it started, never the server; and the tests of one prefix run
# one at a time (keyboard input goes to the desktop's one foreground window whichever display
# shows it; wintext.exe sees every window of the desktop).

# shellcheck disable=SC2034 # the tests that source this use the rest of the names
set -uo pipefail
: "${E2E_SCREEN:=1280x1024}" "${E2E_DPI:=96}"

# A test may set E2E_SCREEN (WxH) and E2E_DPI (the X screen's) before sourcing this file.
SCREEN_W=${E2E_SCREEN%x*} SCREEN_H=${E2E_SCREEN#*x}
readonly SCREEN_W SCREEN_H
readonly YELLOW=ffff00 SKYBLUE=a6caf0 LIME=00ff00 AQUA=00ffff WHITE=ffffff BLUE=0000ff
readonly E2E_SKIP=77

E2E_NAME="" E2E_TMP="" E2E_FAILURES=0 E2E_SHOT_ON_FAILURE=1
E2E_ALSO_REMOVE="" # a further folder of the caller's, removed with the session
XVFB_PID="" WM_PID="" READER_PID="" WIN=""
LAUNCHER=x11
READER_LAUNCH=() # what runs the program (e.g. wine); empty runs it directly
EXTRA_PIDS=""    # further processes of the test, stopped at the end
DESKTOP=""       # the virtual desktop's name (wine-desktop)
declare -A E2E_OPT=()
WIN_X=0 WIN_Y=0 WIN_W=0 WIN_H=0 FRAME_L=0 FRAME_R=0 FRAME_T=0 FRAME_B=0
STRIP_X0=0 STRIP_Y0=0 STRIP_X1=0 STRIP_Y1=0
LINK_X=() LINK_Y=()

log() { printf '%s: %s\n' "$E2E_NAME" "$*"; }

now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }

fail() {
    E2E_FAILURES=$((E2E_FAILURES + 1))
    printf '%s: FAIL: %s\n' "$E2E_NAME" "$*" >&2
    if [ "$E2E_SHOT_ON_FAILURE" = 1 ] && [ -n "${DISPLAY:-}" ]; then
        E2E_SHOT_ON_FAILURE=0
        screenshot "$E2E_NAME-failure" >/dev/null && log "screen at the first failure: $ARTIFACT_DIR/$E2E_NAME-failure.png"
    fi
    return 1
}

# Stops the test at once: for failures after which the remaining steps mean nothing.
fatal() {
    fail "$@"
    exit 1
}

# Ends the test as skipped: it cannot run on this machine.
skip() {
    printf '%s: SKIPPED: %s\n' "$E2E_NAME" "$*" >&2
    exit "$E2E_SKIP"
}

# Skips the test unless every TOOL is on PATH.
need() { # TOOL...
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "needs $tool (scripts/setup.sh installs it)"
    done
}

pass() { log "ok: $*"; }

expect_eq() { # CASE EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then pass "$1"; else fail "$1: expected '$2', got '$3'"; fi
}

expect() { # CASE COMMAND...
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

# Polls COMMAND every 50 ms until it succeeds or SECONDS have passed.
wait_for() { # SECONDS CASE COMMAND...
    local seconds=$1 what=$2
    local deadline=$(($(now_ms) + seconds * 1000))
    shift 2
    until "$@"; do
        if [ "$(now_ms)" -ge "$deadline" ]; then
            fail "$what (not within ${seconds}s)"
            return 1
        fi
        sleep 0.05
    done
    pass "$what"
}

probe() { "$X11PROBE" "$@"; }

screenshot() { # NAME -> prints the file
    local file="$ARTIFACT_DIR/$1.png"
    import -display "$DISPLAY" -window root "$file" 2>/dev/null && echo "$file"
}

# A KEY=VALUE argument of the test's command line, or the DEFAULT (or a failure without one).
opt() { # KEY [DEFAULT]
    if [ -n "${E2E_OPT[$1]+set}" ]; then
        printf '%s' "${E2E_OPT[$1]}"
    elif [ $# -ge 2 ]; then
        printf '%s' "$2"
    else
        echo "$E2E_NAME: needs $1=... on its command line" >&2
        exit 2
    fi
}

on_wine() { [[ $LAUNCHER == wine* ]]; }

e2e_cleanup() {
    local pid deadline
    for pid in $EXTRA_PIDS; do kill "$pid" 2>/dev/null; done
    for pid in $READER_PID $EXTRA_PIDS $WM_PID $XVFB_PID; do
        kill "$pid" 2>/dev/null
    done
    deadline=$(($(now_ms) + 3000))
    for pid in $READER_PID $EXTRA_PIDS $WM_PID $XVFB_PID; do
        while kill -0 "$pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.05; done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
    [ -n "$E2E_ALSO_REMOVE" ] && rm -rf "$E2E_ALSO_REMOVE"
    return 0
}

start_xvfb() {
    local n ready
    for _ in $(seq 1 30); do
        # A display of our own: never :0 (a desktop) or :99 (the usual CI one).
        n=$((100 + RANDOM % 900))
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        : >"$E2E_TMP/displayfd"
        Xvfb ":$n" -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -dpi "$E2E_DPI" -nolisten tcp -noreset \
            -displayfd 3 3>"$E2E_TMP/displayfd" >"$E2E_TMP/xvfb.log" 2>&1 </dev/null &
        XVFB_PID=$!
        ready=0
        for _ in $(seq 1 400); do
            if [ -s "$E2E_TMP/displayfd" ]; then ready=1; break; fi
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.05
        done
        if [ "$ready" = 1 ]; then
            DISPLAY=":$(tr -dc 0-9 <"$E2E_TMP/displayfd")"
            export DISPLAY
            return 0
        fi
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
    done
    fatal "could not start Xvfb: $(tail -3 "$E2E_TMP/xvfb.log" 2>/dev/null)"
}

# openbox, ready when it manages a window: x11probe wm-ready maps one of its own and waits for
# the manager to take it. (Announcing itself on the root window comes earlier, before openbox
# handles map requests; a program mapped in between could stay unmapped.)
start_wm() {
    local config=()
    [ -n "${E2E_WM_CONFIG:-}" ] && config=(--config-file "$E2E_WM_CONFIG")
    HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config" openbox --sm-disable "${config[@]}" \
        >"$E2E_TMP/openbox.log" 2>&1 </dev/null &
    WM_PID=$!
    local deadline=$(($(now_ms) + 30000))
    until probe wm-ready; do
        kill -0 "$WM_PID" 2>/dev/null || break
        [ "$(now_ms)" -lt "$deadline" ] || break
        sleep 0.05
    done
    kill -0 "$WM_PID" 2>/dev/null && probe wm-ready && return 0
    fatal "openbox did not come up: $(tail -3 "$E2E_TMP/openbox.log")"
}

make_openers() {
    local name
    for name in xdg-open xdg-email; do
        {
            echo '#!/bin/sh'
            echo "printf '%s\\n' \"\$#\" \"\$@\" >>'$E2E_TMP/$name.log'"
        } >"$E2E_TMP/bin/$name"
        chmod +x "$E2E_TMP/bin/$name"
        : >"$E2E_TMP/$name.log"
    done
}

# The opener's log so far: the argument count, then each argument, one line each, per call.
opener_log() { cat "$E2E_TMP/$1.log"; }
opener_lines() { wc -l <"$E2E_TMP/$1.log"; }
opener_called() { [ "$(opener_lines "$1")" -ge $(($2 * 2)) ]; } # NAME CALLS (of one argument each)

# --- The title under test: what the program must show, read from its folder ------------------

# A value of title.txt as the title compiler reads it (UTF-8).
title_value() { # KEY
    local v
    v=$("$TITLEC" check "$TITLE_DIR" | sed -n "s/^title\\.txt  *$1  [^\"]*\"\\(.*\\)\"\$/\\1/p")
    [ -n "$v" ] || { echo "$E2E_NAME: no $1 in the output of: $TITLEC check $TITLE_DIR" >&2; return 1; }
    printf '%s' "$v"
}

# Article N's title as the title compiler reads it (UTF-8).
article_title() { # N
    local v
    v=$("$TITLEC" check "$TITLE_DIR" | sed -n "s/^[0-9]*\\.txt  *ArticleTitle $1  *[0-9]* bytes*, 1 line  *//p")
    [ -n "$v" ] || { echo "$E2E_NAME: no title of article $1 in: $TITLEC check $TITLE_DIR" >&2; return 1; }
    printf '%s' "$v"
}

# The first WORDS words of article N's text, one blank between them, as the program shows them
# (the title compiler refills the lines; the words and their order stay). The text follows the
# article file's first line (the title), an optional "Width: N" line and blank lines.
article_words() { # N WORDS
    local file
    file=$(printf '%s/%02d.txt' "$TITLE_DIR" "$1")
    sed '1s/^\xef\xbb\xbf//' "$file" | tr -d '\r' | awk -v want="$2" '
        NR == 1 { next }
        !started && /^Width *: *[0-9]+ *$/ { next }
        !started && /^ *$/ { next }
        { started = 1; for (i = 1; i <= NF && n < want; ++i) out = out (n++ ? " " : "") $i }
        n >= want { exit }
        END { printf "%s", out }'
}

# The width article N's lines are filled to, as the title compiler reports it.
article_width() { # N
    "$TITLEC" check "$TITLE_DIR" | sed -n "s/^[0-9]*\\.txt  *ArticleText $1  .*, width \\([0-9]*\\)\$/\\1/p"
}

# How many stored lines the first paragraph of article N's text takes: its words filled into
# lines of the article's width, as many to a line as fit (one character a byte, as stored).
first_paragraph_lines() { # N
    local width
    width=$(article_width "$1")
    [ -n "$width" ] || return 1
    sed '1s/^\xef\xbb\xbf//' "$(printf '%s/%02d.txt' "$TITLE_DIR" "$1")" | tr -d '\r' |
        iconv -f UTF-8 -t CP1252 | awk -v width="$width" '
        NR == 1 { next }
        !started && /^Width *: *[0-9]+ *$/ { next }
        !started && /^ *$/ { next }
        started && /^ *$/ { exit }
        { started = 1; for (i = 1; i <= NF; ++i) {
            if (len > 0 && len + 1 + length($i) > width) { ++lines; len = 0 }
            len += (len > 0 ? 1 : 0) + length($i) } }
        END { print lines + (len > 0) }'
}

# The application title of a program file: its base name, the first letter as it is, the rest in
# lower case (as the program takes it from its file name).
application_title() { # FILE
    local t
    t=$(basename "$1")
    t=${t%%.*}
    printf '%s' "${t:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${t:1}")"
}

# --- The session -------------------------------------------------------------------------------

e2e_begin() { # NAME LAUNCHER PROGRAM X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR [KEY=VALUE...]
    E2E_NAME=$1
    shift
    [ $# -ge 6 ] || {
        echo "usage: $0 x11|wine|wine-desktop PROGRAM X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR [KEY=VALUE...]" >&2
        exit 2
    }
    LAUNCHER=$1 READER=$(realpath "$2") X11PROBE=$(realpath "$3") TITLEC=$(realpath "$4")
    TITLE_DIR=$(realpath "$5") ARTIFACT_DIR=$(realpath -m "$6")
    shift 6
    local kv
    for kv in "$@"; do
        [[ $kv == *=* ]] || { echo "$E2E_NAME: expected KEY=VALUE, got '$kv'" >&2; exit 2; }
        E2E_OPT[${kv%%=*}]=${kv#*=}
    done
    # The launcher's name goes into the test's name: e2e.navigation and wine.navigation write
    # their screenshots side by side.
    [ "$LAUNCHER" == x11 ] || E2E_NAME="$LAUNCHER-$E2E_NAME"
    need Xvfb openbox xdotool xprop import
    [ -x "$READER" ] || [ -f "$READER" ] || { echo "$E2E_NAME: no program at $READER" >&2; exit 1; }
    case $LAUNCHER in
    x11) ;;
    wine | wine-desktop) wine_setup ;;
    *) echo "$E2E_NAME: unknown launcher '$LAUNCHER' (x11, wine or wine-desktop)" >&2; exit 2 ;;
    esac
    mkdir -p "$ARTIFACT_DIR"
    x_session_begin
    make_openers
    set_density
}

wine_setup() {
    need wine
    local prefix
    prefix=$(opt prefix)
    [ -f "$prefix/.reader-prefix" ] ||
        { echo "$E2E_NAME: no prepared Wine prefix at $prefix (scripts/wine-prefix.sh makes one)" >&2; exit 1; }
    WINEPREFIX=$(realpath "$prefix")
    # UTF-8 on the command line: a window title with letters beyond ASCII reaches wintext.exe whole.
    export WINEPREFIX WINEDEBUG=-all WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
    PREFIX_DPI=$(cat "$WINEPREFIX/.reader-prefix")
    READER_LAUNCH=(wine)
    if [ "$LAUNCHER" == wine-desktop ]; then
        DESKTOP=shell
        READER_LAUNCH=(wine explorer "/desktop=$DESKTOP,1200x760")
    fi
    if [ -n "$(opt wintext "")" ]; then WINTEXT=$(realpath "$(opt wintext)"); else WINTEXT=""; fi
}

# The density the program is given (dpi=N, default 96). Linux: the Xft.dpi resource, as desktops
# that scale set it; Windows: the prefix's LogPixels, fixed when the prefix was made.
set_density() {
    DENSITY=$(opt dpi 96)
    if on_wine; then
        [ "$PREFIX_DPI" == "$DENSITY" ] ||
            fatal "the prefix $WINEPREFIX is made for $PREFIX_DPI dpi, the test wants $DENSITY"
    elif [ "$DENSITY" != 96 ] || [ -n "$(opt dpi "")" ]; then
        need xrdb
        printf 'Xft.dpi: %s\n' "$DENSITY" | xrdb -nocpp -merge || fatal "xrdb could not set Xft.dpi"
        [ "$(xrdb -query | sed -n 's/^Xft\.dpi:[[:space:]]*//p')" == "$DENSITY" ] ||
            fatal "Xft.dpi is not $DENSITY after xrdb -merge"
    fi
}

# The X session alone (also used by bench/run.sh): a temporary folder, Xvfb and openbox, all
# removed on exit.
x_session_begin() {
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/reader-e2e.XXXXXX")
    mkdir -p "$E2E_TMP/bin" "$E2E_TMP/home" "$E2E_TMP/run"
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    unset DISPLAY
    start_xvfb
    start_wm
    # A grey root, so that nothing outside the window looks like the window's white or black.
    probe set-root 808080
}

e2e_end() {
    if [ "$E2E_FAILURES" -gt 0 ]; then
        log "$E2E_FAILURES check(s) failed"
        exit 1
    fi
    log "all checks passed"
    exit 0
}

reader_alive() { kill -0 "$READER_PID" 2>/dev/null && [ "$(ps -o stat= -p "$READER_PID" 2>/dev/null)" != Z ]; }
reader_gone() { ! reader_alive; }

# Starts the program with the launcher, the stand-in openers first on PATH (READER_PID).
run_program() {
    (cd "$E2E_TMP/run" && exec env PATH="$E2E_TMP/bin:$PATH" HOME="$E2E_TMP/home" "${READER_LAUNCH[@]}" "$READER") \
        >>"$E2E_TMP/reader.out" 2>>"$E2E_TMP/reader.err" </dev/null &
    READER_PID=$!
}

# Waits for the program's exit and checks it is 0 with nothing written to stdout or stderr.
expect_clean_exit() { # SECONDS
    wait_for "$1" "the program ends" reader_gone
    wait "$READER_PID"
    local status=$?
    READER_PID=""
    expect_eq "the program's exit status" 0 "$status"
    expect "the program wrote nothing to stdout or stderr" reader_output_empty ||
        log "its stderr: $(head -c 600 "$E2E_TMP/reader.err")"
}

# Starts the program and waits for its window to be mapped, maximised and painted with the strip
# (WIN, geometry and layout set).
start_reader() {
    run_program
    local deadline=$(($(now_ms) + 10000))
    until find_window; do
        reader_alive || fatal "the program ended before it showed a window; stderr: $(head -5 "$E2E_TMP/reader.err")"
        [ "$(now_ms)" -lt "$deadline" ] || fatal "the program showed no window within 10s"
        sleep 0.05
    done
    pass "the program maps a window"
    wait_for 10 "the window is maximised" is_maximised
    wait_for 10 "the window shows the strip and the ten article links" scan_layout
}

# The visible windows of the program on the screen: "id" each. Under Wine the process also maps
# 1x1 helpers (the input method's window), which are left out.
program_windows() {
    local w g gw gh
    for w in $(xdotool search --onlyvisible --pid "$READER_PID" 2>/dev/null); do
        if on_wine; then
            g=$(probe geometry "$w" 2>/dev/null) || continue
            read -r _ _ gw gh _ <<<"$g"
            [ "$gw" -ge 20 ] && [ "$gh" -ge 20 ] || continue
        fi
        echo "$w"
    done
}

# The program's main window: its first visible window of at least 100x100.
find_window() {
    reader_alive || return 1
    local w g gw gh
    for w in $(program_windows); do
        g=$(probe geometry "$w" 2>/dev/null) || continue
        read -r _ _ gw gh _ <<<"$g"
        if [ "$gw" -ge 100 ] && [ "$gh" -ge 100 ]; then WIN=$w; return 0; fi
    done
    return 1
}

# The top-level windows the window manager lists (_NET_CLIENT_LIST) that belong to the program.
client_list_windows() {
    local w
    for w in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ','); do
        [ "$(window_pid "$w")" == "$READER_PID" ] && echo "$w"
    done
}

window_pid() { xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/.* = \([0-9]*\)$/\1/p'; }

wm_state() { xprop -id "$WIN" _NET_WM_STATE 2>/dev/null; }

is_maximised() {
    local s
    s=$(wm_state)
    [[ $s == *_NET_WM_STATE_MAXIMIZED_VERT* && $s == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

is_normal() {
    local s
    s=$(wm_state)
    [[ $s != *_NET_WM_STATE_MAXIMIZED_VERT* && $s != *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

read_geometry() {
    local g
    g=$(probe geometry "$WIN" 2>/dev/null) || return 1
    read -r WIN_X WIN_Y WIN_W WIN_H FRAME_L FRAME_R FRAME_T FRAME_B <<<"$g"
}

# Finds the strip and the article links on the screen; fails until all are there.
scan_layout() {
    read_geometry || return 1
    local strip
    # The strip is the largest sky blue area (the About link covers its right end).
    strip=$(probe boxes "$WIN" "$SKYBLUE" | sort -k5,5n | tail -1)
    [ -n "$strip" ] || return 1
    local x y w h n
    read -r x y w h n <<<"$strip"
    [ "$w" -ge $((WIN_W / 2)) ] && [ "$h" -ge 8 ] || return 1
    STRIP_X0=$x STRIP_Y0=$y STRIP_X1=$((x + w)) STRIP_Y1=$((y + h))
    # Underlines: blue runs of 12 pixels or more above the strip; a thicker line counts once.
    # Their left ends fall into two columns of five, which are the ten links.
    local links
    links=$(probe runs "$WIN" "$BLUE" 12 0 0 "$WIN_W" "$STRIP_Y0" | sort -k1,1n -k2,2n | awk '
        { if (n == 0 || $1 > cx + 3) { ++n; cx = $1 }
          if (!((n, $2 - 1) in seen)) print n, cx, $2
          seen[n, $2] = 1 }' | sort -k1,1n -k3,3n | awk '{ c[NR] = $1; l[NR] = $0; ++k[$1] }
        END { for (i = 1; i <= NR; ++i) if (k[c[i]] >= 3) { split(l[i], f, " "); print f[2], f[3] } }')
    mapfile -t LINK_LINES <<<"$links"
    [ "${#LINK_LINES[@]}" -eq 10 ] || return 1
    LINK_X=("") LINK_Y=("")
    local i
    for i in $(seq 0 9); do
        read -r x y <<<"${LINK_LINES[$i]}"
        LINK_X+=("$x")
        LINK_Y+=("$y")
    done
    # Two columns, the second to the right of the first, rows in the same places.
    [ "${LINK_X[6]}" -gt $((LINK_X[1] + 100)) ] || return 1
    for i in 1 2 3 4 5; do
        [ $((LINK_Y[i] - LINK_Y[i + 5])) -ge -1 ] && [ $((LINK_Y[i] - LINK_Y[i + 5])) -le 1 ] || return 1
    done
}

# The scan as one line: the strip's sky blue rows, the yellow of link 1, each link's underline.
layout_line() {
    local yx yy yw yh
    read -r yx yy yw yh _ <<<"$(probe boxes "$WIN" "$YELLOW" 0 0 "$WIN_W" "$STRIP_Y0" | awk '$5 >= 20' | head -1)"
    printf 'strip %s..%s yellow %s,%s %sx%s links' "$STRIP_Y0" "$STRIP_Y1" "${yx:-}" "${yy:-}" "${yw:-}" "${yh:-}"
    local k
    for k in $(seq 1 10); do printf ' %s,%s' "${LINK_X[k]}" "${LINK_Y[k]}"; done
    echo
}

# Prints the number of the article link painted yellow: "none", a number, or "several: ...".
# A link is tested a little above its underline, in its text, because the underline may be drawn
# just under the painted background.
selected_link() {
    local boxes k x y w h n found=""
    boxes=$(probe boxes "$WIN" "$YELLOW" 0 0 "$WIN_W" "$STRIP_Y0" | awk '$5 >= 20')
    if [ -z "$boxes" ]; then echo none; return; fi
    if [ "$(wc -l <<<"$boxes")" -ne 1 ]; then echo "several: $(tr '\n' ';' <<<"$boxes")"; return; fi
    read -r x y w h n <<<"$boxes"
    for k in $(seq 1 10); do
        if [ "${LINK_X[k]}" -ge "$x" ] && [ "${LINK_X[k]}" -lt $((x + w)) ] &&
            [ $((LINK_Y[k] - 4)) -ge "$y" ] && [ $((LINK_Y[k] - 4)) -lt $((y + h)) ]; then
            found="$found${found:+ }$k"
        fi
    done
    echo "${found:-yellow but on no link: $x $y $w $h}"
}

link_is() { [ "$(selected_link)" == "$1" ]; }

# The yellow block of the About page: "x y w h n", or nothing.
about_block() {
    probe boxes "$WIN" "$YELLOW" 0 "$STRIP_Y1" "$WIN_W" $((WIN_H - STRIP_Y1)) | awk '$5 >= 1000' | head -1
}

about_shown() {
    local x y w h n
    read -r x y w h n <<<"$(about_block)"
    [ -n "${n:-}" ] && [ "$w" -ge $((WIN_W * 9 / 10)) ] && [ "$y" -le $((STRIP_Y1 + 12)) ] && [ "$h" -ge 40 ]
}

# An article page: no yellow block and plenty of dark text pixels below the strip.
article_shown() {
    [ -z "$(about_block)" ] || return 1
    [ "$(probe dark "$WIN" 0 "$STRIP_Y1" "$WIN_W" $((WIN_H - STRIP_Y1)))" -ge 2000 ]
}

page_hash() { probe hash "$WIN" 0 "$STRIP_Y1" "$WIN_W" $((WIN_H - STRIP_Y1)); }

# The text area that has the keyboard focus shows a blinking caret, so a page is known by the
# set of pictures it shows over a blink.
page_looks() { # -> the distinct hashes of the article page over 1.2 s
    local i
    for i in $(seq 1 12); do page_hash; sleep 0.1; done | sort -u
}
looks_like() { grep -qxF "$(page_hash)" <<<"$1"; } # LOOKS

shows_article_of_link() { link_is "$1" && article_shown; } # N

# An article page other than the pages whose hashes are given.
shows_new_article() { # HASH...
    article_shown || return 1
    local now h
    now=$(page_hash)
    for h in "$@"; do [ "$now" != "$h" ] || return 1; done
}

# Clicks at a point of the window, then parks the pointer on the empty top right corner of the
# title panel, so that no hint pops up over what is checked next.
click_at() { # X Y (window coordinates)
    xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)) click 1 mousemove $((WIN_X + WIN_W - 6)) $((WIN_Y + 4))
}

click_link() { # N: article link N, a little above the left end of its underline
    click_at $((LINK_X[$1] + 6)) $((LINK_Y[$1] - 4))
}

box_centre() { # "x y w h n" -> "cx cy"
    local x y w h n
    read -r x y w h n <<<"$1"
    echo "$((x + w / 2)) $((y + h / 2))"
}

# The one area of COLOUR inside the strip: "x y w h n".
strip_box() { # COLOUR
    probe boxes "$WIN" "$1" 0 "$STRIP_Y0" "$WIN_W" $((STRIP_Y1 - STRIP_Y0)) | awk '$5 >= 20'
}

# Underlines of the blue links on the About page, under its yellow block: "x y length" each.
about_links() {
    local x y w h n
    read -r x y w h n <<<"$(about_block)"
    probe runs "$WIN" "$BLUE" 20 0 $((y + h)) "$WIN_W" $((WIN_H - y - h)) | sort -k2,2n |
        awk '!(($2 - 1) in seen) { print } { seen[$2] = 1 }'
}

no_zombie_children() {
    ! ps --ppid "$READER_PID" -o stat= 2>/dev/null | grep -q '^Z'
}

reader_output_empty() {
    [ ! -s "$E2E_TMP/reader.out" ] && [ ! -s "$E2E_TMP/reader.err" ]
}

# Hints are override-redirect windows of some size (Wine's own 1x1 helpers are not hints).
hint_windows() { probe popups root | awk '$3 >= 20 && $4 >= 10'; }

# Puts KEYSYMs on spare keys of the keymap for the session, before the program starts. xdotool
# types a character that no key has by binding a spare key to it for a moment and back; a busy
# program looks the key up after it is unbound again and gets nothing. Characters on real keys
# are pressed as they are.
bind_keysyms() { # KEYSYM...
    need xmodmap
    local free sym
    mapfile -t free < <(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" && $2 >= 100 { print $2 }')
    [ "${#free[@]}" -ge $# ] || fatal "no $# spare keys in the keymap"
    for sym in "$@"; do
        xmodmap -e "keycode ${free[0]} = $sym $sym" || fatal "xmodmap could not bind $sym"
        free=("${free[@]:1}")
    done
}

# --- Texts, as the program holds them ----------------------------------------------------------

# Windows side: wintext.exe's report of the top-level windows titled TITLE and their controls.
wintext() { # ARGS...
    [ -n "$WINTEXT" ] || { echo "$E2E_NAME: needs wintext=... on its command line" >&2; exit 2; }
    wine "$WINTEXT" ${DESKTOP:+--desktop "$DESKTOP"} "$@" 2>/dev/null | tr -d '\r'
}

# The text of the shown text area. Under Wine read with WM_GETTEXT (wintext.exe); on X through
# the clipboard: a click into the text area (which keeps the text and the keyboard focus there),
# Ctrl+A, Ctrl+C, then another program reads the clipboard. CLICK=no reads without the click, from
# whatever control has the focus.
shown_text() { # [CLICK]
    if on_wine; then
        local title
        title=$(title_value WindowTitle) || return 1
        # The text as it is: the six fields before it cut off, not re-joined (which would turn tabs
        # into blanks).
        wintext "$title" | awk '$1 ~ /^[Ee]dit$/ && $6 == 1 { print; exit }' | sed -E 's/^([^ ]+ ){6}//'
    else
        if [ "${1:-yes}" == yes ]; then
            find_text_area >/dev/null || return 1
            xdotool mousemove $((WIN_X + AREA_X + AREA_W - 40)) $((WIN_Y + AREA_Y + AREA_H - 8)) click 1
        fi
        # Ends another program's ownership first, so that a clipboard left unchanged shows.
        printf '%s' "(nothing copied)" | xclip -i -selection clipboard 2>/dev/null
        xdotool key --delay 20 ctrl+a ctrl+c
        local i text
        for i in $(seq 1 40); do
            text=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | head -c 4000)
            [ "$text" != "(nothing copied)" ] && break
            sleep 0.05
        done
        # Line breaks as wintext.exe shows them, blanks that pad the lines as they are.
        printf '%s' "$text" | tr -d '\r' | awk 'BEGIN { ORS = "\\n" } { print }' | sed 's/\\n$//'
    fi
}

# What reading the text needs: xclip on X, wintext.exe under Wine.
need_text_reader() {
    if on_wine; then [ -n "$WINTEXT" ] || { echo "$E2E_NAME: needs wintext=..." >&2; exit 2; }; else need xclip; fi
}

# The shown text with its lines' padding folded: one blank for each run of blanks and line breaks.
words_of() { sed 's/\\n/ /g' <<<"$1" | tr -s ' ' | sed 's/^ //'; }

# --- The text area on the screen (text_lib.sh has more) ----------------------------------------
# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/text_lib.sh"
