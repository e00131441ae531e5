# The end-to-end harness, sourced by each test: a private X server (Xvfb, 1280x1024, 96 dpi) with
# openbox on it, stand-ins for xdg-open and xdg-email that record their arguments, the reader
# under test, and pixel queries through x11probe. Everything it starts is stopped on exit.
#
# A test calls:  e2e_begin NAME READER X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR
# then start_reader, the helpers below, and finally e2e_end.
#
# The layout is found on the screen, not assumed: the strip is the sky blue band, the article
# links are the blue underlines above it (two columns of five), the selected link is the yellow
# area, the sponsor link the lime one and the About link the aqua one.

# shellcheck disable=SC2034 # the tests that source this use the rest of the names
set -uo pipefail
: "${E2E_SCREEN:=1280x1024}" "${E2E_DPI:=96}"

# A test may set E2E_SCREEN (WxH) and E2E_DPI before sourcing this file.
SCREEN_W=${E2E_SCREEN%x*} SCREEN_H=${E2E_SCREEN#*x}
readonly SCREEN_W SCREEN_H
readonly YELLOW=ffff00 SKYBLUE=a6caf0 LIME=00ff00 AQUA=00ffff WHITE=ffffff BLUE=0000ff

E2E_NAME="" E2E_TMP="" E2E_FAILURES=0 E2E_SHOT_ON_FAILURE=1
E2E_ALSO_REMOVE="" # a further folder of the caller's, removed with the session
XVFB_PID="" WM_PID="" READER_PID="" WIN=""
READER_LAUNCH=() # what runs the reader program (e.g. wine); empty runs it directly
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

e2e_cleanup() {
    local pid deadline
    for pid in $READER_PID $WM_PID $XVFB_PID; do
        kill "$pid" 2>/dev/null
    done
    deadline=$(($(now_ms) + 3000))
    for pid in $READER_PID $WM_PID $XVFB_PID; do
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
        for _ in $(seq 1 200); do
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

start_wm() {
    HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config" openbox --sm-disable \
        >"$E2E_TMP/openbox.log" 2>&1 </dev/null &
    WM_PID=$!
    for _ in $(seq 1 200); do
        probe wm-ready && return 0
        kill -0 "$WM_PID" 2>/dev/null || break
        sleep 0.05
    done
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

# A value of the title compiled into the reader, as the title compiler reads it.
title_value() { # KEY
    local v
    v=$("$TITLEC" check "$TITLE_DIR" | sed -n "s/^title\\.txt  *$1  [^\"]*\"\\(.*\\)\"\$/\\1/p")
    [ -n "$v" ] || { echo "$E2E_NAME: no $1 in the output of: $TITLEC check $TITLE_DIR" >&2; return 1; }
    printf '%s' "$v"
}

e2e_begin() { # NAME READER X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR
    [ $# -eq 6 ] || { echo "usage: $0 READER X11PROBE TITLEC TITLE_DIR ARTIFACT_DIR" >&2; exit 2; }
    E2E_NAME=$1 READER=$(realpath "$2") X11PROBE=$(realpath "$3") TITLEC=$(realpath "$4")
    TITLE_DIR=$(realpath "$5") ARTIFACT_DIR=$(realpath -m "$6")
    local tool
    for tool in Xvfb openbox xdotool xprop import; do
        command -v "$tool" >/dev/null || { echo "$E2E_NAME: needs $tool (scripts/setup.sh installs it)" >&2; exit 1; }
    done
    [ -x "$READER" ] || { echo "$E2E_NAME: no reader at $READER" >&2; exit 1; }
    mkdir -p "$ARTIFACT_DIR"
    x_session_begin
    make_openers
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

reader_alive() { kill -0 "$READER_PID" 2>/dev/null; }

# Starts the reader with the stand-in openers first on PATH and waits for its window to be
# mapped, maximised and painted with the strip (WIN, geometry and layout set).
start_reader() {
    (cd "$E2E_TMP/run" && exec env PATH="$E2E_TMP/bin:$PATH" HOME="$E2E_TMP/home" "${READER_LAUNCH[@]}" "$READER") \
        >"$E2E_TMP/reader.out" 2>"$E2E_TMP/reader.err" </dev/null &
    READER_PID=$!
    local deadline=$(($(now_ms) + 10000))
    until find_window; do
        reader_alive || fatal "the reader ended before it showed a window; stderr: $(head -5 "$E2E_TMP/reader.err")"
        [ "$(now_ms)" -lt "$deadline" ] || fatal "the reader showed no window within 10s"
        sleep 0.05
    done
    pass "the reader maps a window"
    wait_for 10 "the window is maximised" is_maximised
    wait_for 10 "the window shows the strip and the ten article links" scan_layout
}

find_window() {
    reader_alive || return 1
    WIN=$(xdotool search --onlyvisible --pid "$READER_PID" 2>/dev/null | head -1)
    [ -n "$WIN" ]
}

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
