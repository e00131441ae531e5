#!/usr/bin/env bash
# Measures the Linux reader on a fresh Xvfb (1280x1024, 96 dpi) with openbox, then on a second
# one of 3840x2160, beside baselines built here at run time in a temporary folder: mupdf showing a
# PDF of the same ten articles, a bare Xlib+Xft window drawing article 1's text with its font
# matched by name (bench/x11/xftwindow.cpp; also built opening the font by file, for reference),
# a minimal FLTK window when FLTK is installed (for reference), and the reader built with a title
# of ten articles of about 1 MB each (bench/x11/bigtitle.sh, with -DREADER_TITLE_DIR).
#
#   bash bench/run.sh [-n RUNS] [-o FILE] [-f FRAME.ppm] [--only at] [READER]
#
# First the observer is checked: bench/x11/stampwindow.cpp draws a frame like the reader's and
# notes the time it is on the screen (after XSync); bench/firstframe.cpp's reading minus that
# note, over 20 runs, is the observer's error. Then every program's time from exec to its first
# frame, round robin over all of them, RUNS rounds after one warm-up round (ratios are of the
# medians of these rounds); the reader's VmRSS at its first frame and 1 s later (the median of
# five starts); its stripped size; the instructions from exec to the first frame (callgrind:
# perf has no instruction counter here); the CPU time the reader and the X server spend on each article switch; the
# large title's first visits, and its VmRSS after all ten articles are visited and text is
# typed; the reader's CPU and system calls while idle. On the 3840x2160 screen: the time from a
# key press (XTest) to its glyph on the screen, and the X server's CPU time per article switch
# and per wheel step (the large title, so that there is something to scroll). CPU times are the
# kernel's run time of the process's threads (/proc/PID/task/*/schedstat, nanoseconds: the
# utime+stime of /proc/PID/stat in finer units), read before and after each action, medians of
# several. With and without an assistive technology (bench/x11/atbus.sh): the reader's first
# frame, its VmRSS then and whether it has libdbus-1 mapped by then, with no session bus (as
# everywhere else here), with a session bus where at-spi2's launcher says accessibility is off,
# and with it on and the registry running; round robin, RUNS rounds. Every target is printed with
# PASS or MISS, then where the instructions, the memory and the bytes go.
#
# READER defaults to build/linux/reader. -o FILE also writes the report to FILE
# (bench/baseline.txt holds the last baseline); -f saves the reader's frame that counted last;
# --only at runs the part with and without an assistive technology alone, on a screen of its own.
# What the bench needs (mupdf, valgrind, strace, libxtst-dev, at-spi2-core, dbus) is installed with apt-get when
# missing and the bench runs as root; otherwise that part is skipped with a message.
# Not part of the test run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=10 out="" frame="" only="" reader="$root/build/linux/reader"
while [ $# -gt 0 ]; do
    case $1 in
        -n) runs=$2; shift 2 ;;
        -o) out=$2; shift 2 ;;
        -f) frame=$2; shift 2 ;;
        --only) [ "${2:-}" = at ] || { echo "bench: --only takes at" >&2; exit 2; }
            only=$2; shift 2 ;;
        -*) echo "usage: bash bench/run.sh [-n RUNS] [-o FILE] [-f FRAME.ppm] [--only at] [READER]" >&2; exit 2 ;;
        *) reader=$1; shift ;;
    esac
done
[ -x "$reader" ] || { echo "no reader at $reader; build it: cmake --preset linux && cmake --build --preset linux --target reader" >&2; exit 1; }
reader=$(cd "$(dirname "$reader")" && pwd)/$(basename "$reader")
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
[ -z "$out" ] || out=$(absolute "$out")
[ -z "$frame" ] || frame=$(absolute "$frame")
title_dir=$root/content/title
# Nothing from the desktop this runs on may bring in its accessibility bus: the reader's start-up
# is measured with no assistive technology, except where bench/x11/atbus.sh sets one up.
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# --- What the bench needs --------------------------------------------------------------------
mupdf=/usr/lib/mupdf/mupdf-x11
need=()
[ -x "$mupdf" ] || need+=(mupdf)
[ -f /usr/include/X11/extensions/XTest.h ] || need+=(libxtst-dev)
command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null || need+=(valgrind)
command -v strace >/dev/null || need+=(strace)
[ -x /usr/libexec/at-spi-bus-launcher ] || need+=(at-spi2-core)
command -v dbus-run-session >/dev/null && command -v dbus-send >/dev/null || need+=(dbus)
if [ ${#need[@]} -gt 0 ]; then
    if [ "$(id -u)" = 0 ]; then
        echo "bench: installing ${need[*]}" >&2
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}" >&2 ||
            { apt-get update >&2 && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}" >&2; }
    else
        echo "bench: not root, so not installing ${need[*]}: the parts that need them are skipped" >&2
    fi
fi

source "$root/tests/e2e/lib.sh"
source "$root/bench/lib.sh"
bench_tools bench

# --- With and without an assistive technology ------------------------------------------------
# (On the bench's screen, after the round robin; alone with --only at.)
at_figures="" at_skipped=""
at_measure() {
    if [ ! -x /usr/libexec/at-spi-bus-launcher ] || ! command -v dbus-run-session >/dev/null ||
        ! command -v dbus-send >/dev/null; then
        at_skipped="(no at-spi2-core or dbus)"
        echo "bench: no at-spi2-core or dbus: the runs with an assistive technology are skipped" >&2
        return
    fi
    at_figures=$(bash "$root/bench/x11/atbus.sh" "$tools/firstframe" "$reader" "$runs") ||
        { echo "bench: the runs with an assistive technology failed" >&2; exit 1; }
}
at() { sed -n "s/^$1: //p" <<<"$at_figures"; } # NAME -> its figures
at_mapped() { grep -o yes <<<"$(at "dbus-$1")" | wc -l; } # CASE -> runs with libdbus-1 mapped
at_target() {
    local row='%-58s %9s %9s  %s\n' n
    if [ -n "$at_skipped" ]; then
        printf "$row" "no assistive technology: runs with libdbus-1 mapped" skipped 0 "$at_skipped"
        return
    fi
    n=$(at_mapped a)
    printf "$row" "no assistive technology: runs with libdbus-1 mapped" "$n" 0 "$(verdict "$n" 0)"
}
at_report() {
    [ -z "$at_skipped" ] || { echo "with and without an assistive technology: skipped $at_skipped"; return; }
    local line='  %-56s %9s %9s %9s %9s %9s\n' c label ms kb
    local -A name=([a]="(a) no session bus" [b]="(b) session bus, accessibility off"
        [c]="(c) accessibility on, registry running")
    printf '%-58s %9s %9s %9s %9s %9s\n' "with and without an assistive technology ($runs rounds)" median min max q1 q3
    for c in a b c; do
        # shellcheck disable=SC2046
        printf "$line" "${name[$c]}: first frame (ms)" $(stats $(at "ms-$c"))
        # shellcheck disable=SC2046
        printf "$line" "${name[$c]}: VmRSS at it (KiB)" $(stats $(at "kb-$c"))
    done
    printf '  %-56s %9s %9s %9s\n' "medians against (a)" "frame ms" "RSS KiB" "libdbus-1"
    for c in a b c; do
        # shellcheck disable=SC2046
        ms=$(awk -v x="$(median $(at "ms-$c"))" -v a="$(median $(at ms-a))" 'BEGIN { printf "%+.2f", x - a }')
        # shellcheck disable=SC2046
        kb=$(awk -v x="$(median $(at "kb-$c"))" -v a="$(median $(at kb-a))" 'BEGIN { printf "%+d", x - a }')
        printf '  %-56s %9s %9s %9s\n' "${name[$c]}" "$ms" "$kb" "$(at_mapped "$c")/$runs"
    done
    echo "  a reader started as in (c) joined the registry: $(at registered-c)"
}
if [ "$only" = at ]; then
    bench_screen_helpers ||
        { echo "bench: could not build the helpers (needs libx11-dev, libxext-dev, libxfixes-dev, libxtst-dev)" >&2; exit 1; }
    x_session_begin
    export HOME="$E2E_TMP/home"
    cd "$E2E_TMP/run" || exit 1
    at_measure
    at_only_report() {
        printf '%-58s %s\n' "reader" "$reader"
        printf '%-58s %s\n' "commit" "$(git -C "$root" describe --always --dirty 2>/dev/null || echo unknown)"
        printf '%-58s %s\n' "load average before / after" "$load_before / $(cut -d' ' -f1-3 /proc/loadavg)"
        printf '%-58s %s\n' "screen" "Xvfb 1280x1024x24, 96 dpi, openbox"
        echo
        at_report
        echo
        printf '%-58s %9s %9s  %s\n' "target" "figure" "limit" "verdict"
        at_target
    }
    at_only_report
    [ -z "$out" ] || at_only_report >"$out"
    exit 0
fi

# The large title's reader builds (a project of its own in the temporary folder) while the
# helpers do; nothing is measured before both are done.
bash "$root/bench/x11/bigtitle.sh" "$title_dir" "$tools/bigtitle" || { echo "bench: could not write the large title" >&2; exit 1; }
(
    cmake -S "$root" -B "$tools/big" -DCMAKE_BUILD_TYPE=MinSizeRel -DREADER_TITLE_DIR="$tools/bigtitle" &&
        cmake --build "$tools/big" --target reader -j4
) >"$tools/big.log" 2>&1 &
big_build=$!
xft_flags() { pkg-config --cflags xft; }
xft_libs() { pkg-config --libs xft fontconfig x11; }
bench_screen_helpers &&
    c++ -std=c++17 -O2 -o "$tools/makepdf" "$root/bench/x11/makepdf.cpp" &&
    bash "$root/bench/x11/article.sh" "$title_dir" >"$tools/article.h" &&
    c++ -std=c++17 -O2 -I"$tools" $(xft_flags) -o "$tools/xftwindow" "$root/bench/x11/xftwindow.cpp" $(xft_libs) &&
    c++ -std=c++17 -O2 -I"$tools" $(xft_flags) -DXFT_FONT_BY_FILE -o "$tools/xftfile" "$root/bench/x11/xftwindow.cpp" \
        $(xft_libs) &&
    c++ -std=c++17 -O2 -I"$tools" $(xft_flags) -o "$tools/stampwindow" "$root/bench/x11/stampwindow.cpp" $(xft_libs) &&
    "$tools/makepdf" "$title_dir" "$tools/articles.pdf" ||
    { echo "bench: could not build the helpers (needs libx11-dev, libxext-dev, libxfixes-dev, libxft-dev, libxtst-dev)" >&2; exit 1; }
wait "$big_build" || { tail -20 "$tools/big.log" >&2; echo "bench: could not build the reader with the large title" >&2; exit 1; }
big=$tools/big/reader
[ -x "$big" ] || big=$(find "$tools/big" -name reader -type f -perm -u+x | head -1)
[ -x "$big" ] || { echo "bench: no reader in $tools/big" >&2; exit 1; }

names=(reader big mupdf xft xftfile fltk)
declare -A cmd kind
cmd[reader]=$reader kind[reader]=reader
cmd[big]=$big kind[big]=reader
cmd[mupdf]="$mupdf -r 96 $tools/articles.pdf" kind[mupdf]=text
cmd[xft]=$tools/xftwindow kind[xft]=text
cmd[xftfile]=$tools/xftfile kind[xftfile]=text
cmd[fltk]=$tools/fltkwindow kind[fltk]=text
if [ ! -x "$mupdf" ]; then
    echo "bench: no mupdf ($mupdf): that baseline is skipped" >&2
    names=("${names[@]/mupdf/}")
fi
if ! command -v fltk-config >/dev/null ||
    ! c++ -std=c++17 -O2 -I"$tools" $(fltk-config --cxxflags) -o "$tools/fltkwindow" "$root/bench/x11/fltkwindow.cpp" \
        $(fltk-config --ldflags) 2>/dev/null; then
    names=("${names[@]/fltk/}")
fi
read -r -a names <<<"${names[*]}"
x_session_begin

export HOME="$E2E_TMP/home"
cd "$E2E_TMP/run" || exit 1

# --- The observer's error ------------------------------------------------------------------------
# stampwindow appends the time its frame is on the screen; firstframe's fourth figure is the time
# it reads for that frame, on the same clock.
observer_error=()
for _ in $(seq 1 20); do
    rm -f "$tools/stamp.txt"
    read -r _ _ _ seen <<<"$("$tools/firstframe" -k reader "$tools/stampwindow" "$tools/stamp.txt")"
    drawn=$(head -1 "$tools/stamp.txt" 2>/dev/null)
    [ -n "${seen:-}" ] && [ -n "$drawn" ] || { echo "bench: the observer did not see stampwindow's frame" >&2; exit 1; }
    observer_error+=("$(awk -v a="$seen" -v b="$drawn" 'BEGIN { printf "%.2f", a - b }')")
done

# --- First frame, round robin -------------------------------------------------------------
# The warm-up round also settles each baseline's page and takes 97 % of its dark pixels as the
# figure a frame must reach to count (mupdf draws its page in parts).
declare -A dark times rss warm
for p in "${names[@]}"; do
    if [ "${kind[$p]}" = reader ]; then
        read -r ms kb _ <<<"$("$tools/firstframe" ${cmd[$p]})"
    else
        read -r ms kb _ _ settled <<<"$("$tools/firstframe" -k text -c ${cmd[$p]})"
        [ -n "${settled:-}" ] && [ "$settled" -gt 300 ] || { echo "bench: $p showed no text" >&2; exit 1; }
        dark[$p]=$((settled * 97 / 100))
    fi
    [ -n "${kb:-}" ] || { echo "bench: $p: no first frame" >&2; exit 1; }
    warm[$p]="$ms ms, $kb KiB"
done
for _ in $(seq 1 "$runs"); do
    for p in "${names[@]}"; do
        if [ "${kind[$p]}" = reader ]; then
            saved=""
            [ "$p" = reader ] && saved=$frame
            read -r ms kb _ <<<"$("$tools/firstframe" ${saved:+-o "$saved"} ${cmd[$p]})"
        else
            read -r ms kb _ <<<"$("$tools/firstframe" -k text -d "${dark[$p]}" ${cmd[$p]})"
        fi
        [ -n "${kb:-}" ] || { echo "bench: $p: no first frame" >&2; exit 1; }
        times[$p]+="$ms " rss[$p]+="$kb "
    done
done
at_measure

# --- Article switches, idle -----------------------------------------------------------------
# The reader's CPU time per switch (bench/lib.sh: click_cost); a click on the title panel's
# empty corner, which changes nothing, is the control.
has() { [[ " ${names[*]} " == *" $1 "* ]]; }
make_openers
READER=$reader
# VmRSS 1 s after the first frame: the median of five starts, as where the libraries land
# (address randomisation) moves it by about 120 KiB from one start to the next. The last one
# stays for the switch runs.
rss_afters=()
for i in 1 2 3 4 5; do
    start_reader >/dev/null || { echo "bench: the reader did not come up for the switch runs" >&2; exit 1; }
    sleep 1
    rss_afters+=("$(vm_rss "$READER_PID")")
    [ "$i" = 5 ] || stop_reader
done
rss_after=$(printf '%.0f' "$(median "${rss_afters[@]}")")
# Its resident memory by mapping, with the first page shown and nothing clicked yet.
rss_by_mapping=$(awk '
    /^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anonymous]"; sub(/.*\//, "", name); sub(/\.so.*/, "", name); next }
    /^Rss:/ { rss[name] += $2 } /^Private_(Clean|Dirty):/ { priv[name] += $2 }
    END { for (n in rss) if (rss[n] > 0) printf "%d\t%d\t%s\n", rss[n], priv[n], n }' /proc/"$READER_PID"/smaps |
    sort -t$'\t' -k1,1nr | awk -F'\t' '{ printf "%-40s %8d %8d\n", $3, $1, $2 }')
switch_first=() switch_again=() server_first=() server_again=() idle_click=() server_idle_click=()
for round in 1 2; do
    for k in 2 3 4 5 6 7 8 9 10 1; do
        read -r us sus <<<"$(link_click "$k")"
        [ -n "${sus:-}" ] || exit 1
        if [ "$round" = 1 ] && [ "$k" != 1 ]; then
            switch_first+=("$us") server_first+=("$sus")
        else
            switch_again+=("$us") server_again+=("$sus")
        fi
    done
    for _ in 1 2 3; do
        read -r us sus <<<"$(click_cost $((WIN_X + WIN_W - 6)) $((WIN_Y + 4)))"
        idle_click+=("$us") server_idle_click+=("$sus")
    done
done
xdotool mousemove $((WIN_X + WIN_W - 6)) $((WIN_Y + 4))

# Idle: the pointer still on an empty corner, the page shown; ticks of utime+stime over 5 s and
# the system calls strace sees over 4 s.
sleep 1
ticks() { awk '{ print $14 + $15 }' /proc/"$1"/stat; }
i0=$(ticks "$READER_PID")
sleep 5
idle_ticks=$(($(ticks "$READER_PID") - i0))
idle_calls=skipped
if command -v strace >/dev/null; then
    timeout -s INT 4 strace -c -f -p "$READER_PID" -o "$tools/strace.txt" 2>/dev/null
    idle_calls=$(awk '/^-+/ { sep = 1; next } sep && $NF == "total" { print $4; exit }' "$tools/strace.txt")
    idle_calls=${idle_calls:-0}
fi
stop_reader

# --- The large title: first visits, memory after reading and typing ----------------------------
READER=$big
start_reader >/dev/null || { echo "bench: the large title's reader did not come up" >&2; exit 1; }
big_first=() big_server_first=()
for k in 2 3 4 5 6 7 8 9 10 1; do
    read -r us sus <<<"$(link_click "$k")"
    [ -n "${sus:-}" ] || exit 1
    [ "$k" = 1 ] || big_first+=("$us") big_server_first+=("$sus")
done
# Typing into article 1: a click in its text, then a sentence.
xdotool mousemove $((WIN_X + WIN_W / 3)) $((STRIP_Y1 + WIN_Y + 60)) click 1
sleep 0.2
xdotool type --delay 20 "A walk a day keeps the doctor away. "
sleep 0.5
big_rss_after=$(vm_rss "$READER_PID")
stop_reader

# --- Where the start-up time goes ------------------------------------------------------------
# callgrind on the reader from exec to its first frame (firstframe ends it there), then the
# self instructions summed by object file.
profile="" instructions=""
if command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null; then
    for p in reader xft; do
        [ "$p" = reader ] && k=reader || k="text -d ${dark[xft]}"
        "$tools/firstframe" -k $k valgrind --tool=callgrind --callgrind-out-file="$tools/callgrind.$p" \
            ${cmd[$p]} >/dev/null || echo "bench: callgrind run of $p failed" >&2
    done
    profile=$(by_library "$tools/callgrind.reader")
    instructions=$(awk '$1 == "total" { print $2 }' <<<"$profile")
    top_functions=$(callgrind_annotate --inclusive=no --threshold=100 "$tools/callgrind.reader" 2>/dev/null |
        awk '$1 ~ /^[0-9,]+$/ && /\[/' | head -15 | sed -E 's/ \[[^]]*\/([^]/]*)\]$/ [\1]/' | cut -c1-130)
    profile_xft=$(by_library "$tools/callgrind.xft")
else
    echo "bench: no valgrind: the start-up profile is skipped" >&2
fi

# --- 3840x2160 ------------------------------------------------------------------------------------
# A second Xvfb of that size, with a session of its own (bench/x11/bigscreen.sh).
bigscreen=$(E2E_SCREEN=3840x2160 bash "$root/bench/x11/bigscreen.sh" "$tools/x11probe" "$tools/firstframe" "$reader" "$big") ||
    { echo "bench: the 3840x2160 runs failed" >&2; exit 1; }
figures() { sed -n "s/^$1: //p" <<<"$bigscreen"; } # NAME -> its figures
read -r -a key_ms <<<"$(figures key)"
read -r -a server_switch_4k <<<"$(figures server-switch)"
read -r -a server_wheel_4k <<<"$(figures server-wheel)"
read -r -a reader_wheel_4k <<<"$(figures reader-wheel)"
[ ${#key_ms[@]} -gt 0 ] && [ ${#server_switch_4k[@]} -gt 0 ] && [ ${#server_wheel_4k[@]} -gt 0 ] ||
    { echo "bench: the 3840x2160 runs gave no figures" >&2; exit 1; }

strip -o "$tools/reader.stripped" "$reader"
stripped=$(stat -c %s "$tools/reader.stripped")
unstripped=$(stat -c %s "$reader")
# Code and data of the program by namespace (nm sizes, unstripped program).
# Aliases (a constructor's complete and base object names at one address) count once.
by_namespace=$(nm -S --size-sort -C -t d "$reader" 2>/dev/null | awk '
    seen[$1]++ { next }
    { size = $2 + 0; $1 = ""; $2 = ""; $3 = ""; name = substr($0, 4)
      if (name ~ /^(typeinfo|vtable|VTT|non-virtual thunk|virtual thunk|guard variable|DW\.ref)/) group = "vtables, typeinfo, thunks, guards"
      else if (name ~ /^([A-Za-z_0-9<>*& ]+ )?(std|__gnu_cxx)::/) group = "libstdc++ templates inlined (std::)"
      else if (name ~ /^vcl::platform::x11::/) group = "vcl::platform::x11::"
      else if (name ~ /^vcl::platform::/) group = "vcl::platform::"
      else if (match(name, /^[A-Za-z_][A-Za-z_0-9]*::/)) group = substr(name, 1, RLENGTH)
      else group = "no namespace (C linkage, globals)"
      sum[group] += size; total += size }
    END { for (g in sum) printf "%d\t%s\n", sum[g], g; printf "%d\t%s\n", total, "total (symbols)" }' |
    sort -t$'\t' -k1,1nr | awk -F'\t' '{ printf "%-40s %8d\n", $2, $1 }')
sections=$(size -A "$tools/reader.stripped" | awk '$1 ~ /^\./ && $2 >= 1024 { printf "%-40s %8d\n", $1, $2 }' | sort -k2,2nr)
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)

report() {
    local row='%-58s %9s %9s  %s\n' line='  %-56s %9s %9s %9s %9s %9s\n'
    printf '%-58s %s\n' "reader" "$reader"
    printf '%-58s %s\n' "commit" "$(git -C "$root" describe --always --dirty 2>/dev/null || echo unknown)"
    printf '%-58s %s\n' "machine" "$(nproc) CPUs, ${cpu:-unknown CPU}, $(uname -sr)"
    printf '%-58s %s\n' "load average before / after" "$load_before / $load_after"
    printf '%-58s %s\n' "screens" "Xvfb 1280x1024x24, then 3840x2160x24; 96 dpi, openbox"
    printf '%-58s %s\n' "date" "$(date -u +%Y-%m-%d)"
    echo
    local p label
    printf '%-58s %9s %9s %9s %9s %9s\n' "observer's error: its reading - stampwindow's (ms)" median min max q1 q3
    # shellcheck disable=SC2046
    printf "$line" "20 runs" $(stats "${observer_error[@]}")
    echo "  each: ${observer_error[*]}"
    echo
    printf '%-58s %9s %9s %9s %9s %9s\n' "exec to first frame (ms, $runs rounds, round robin)" median min max q1 q3
    for p in "${names[@]}"; do
        case $p in
            reader) label="reader, article 1" ;;
            big) label="reader, ten 1 MB articles, article 1" ;;
            mupdf) label="mupdf-x11 -r 96, page 1 of the articles' PDF" ;;
            xft) label="Xlib+Xft window, font by name" ;;
            xftfile) label="Xlib+Xft window, font by file (for reference)" ;;
            fltk) label="FLTK 1.3 window (for reference)" ;;
        esac
        # shellcheck disable=SC2046,SC2086
        printf "$line" "$label" $(stats ${times[$p]})
        printf '  %-56s %s\n' "" "(warm-up: ${warm[$p]})"
    done
    local rm bm
    # shellcheck disable=SC2086
    rm=$(median ${times[reader]})
    # shellcheck disable=SC2086
    bm=$(median ${times[big]})
    echo
    printf "$row" "target" "figure" "limit" "verdict"
    local r
    # shellcheck disable=SC2086
    r=$(ratio "$rm" "$(median ${times[xft]})")
    printf "$row" "first frame / bare Xlib+Xft window, font by name" "$r" 1.25 "$(verdict "$r" 1.25)"
    if has mupdf; then
        # shellcheck disable=SC2086
        r=$(ratio "$rm" "$(median ${times[mupdf]})")
        printf "$row" "first frame / mupdf's complete page" "$r" 0.50 "$(verdict "$r" 0.50)"
    else
        printf "$row" "first frame / mupdf's complete page" "skipped" 0.50 "(no mupdf)"
    fi
    if [ -n "$instructions" ]; then
        printf "$row" "instructions, exec to first frame (callgrind)" "$instructions" 8000000 \
            "$(verdict "$instructions" 8000000)"
    else
        printf "$row" "instructions, exec to first frame (callgrind)" "skipped" 8000000 "(no valgrind)"
    fi
    local v
    v=$(median "${key_ms[@]}")
    printf "$row" "3840x2160: key press to glyph shown (ms, median of 10)" "$v" 12 "$(verdict "$v" 12)"
    v=$(awk -v u="$(median "${server_switch_4k[@]}")" 'BEGIN { printf "%.2f", u / 1000 }')
    printf "$row" "3840x2160: article switch, X server CPU (ms, median 20)" "$v" 15 "$(verdict "$v" 15)"
    v=$(awk -v u="$(median "${server_wheel_4k[@]}")" 'BEGIN { printf "%.2f", u / 1000 }')
    printf "$row" "3840x2160: wheel step, X server CPU (ms, median of 10)" "$v" 5 "$(verdict "$v" 5)"
    r=$(ratio "$bm" "$rm")
    printf "$row" "ten 1 MB articles: first frame / shipped title's" "$r" 2.00 "$(verdict "$r" 2)"
    # shellcheck disable=SC2086
    v=$(median ${rss[big]})
    printf "$row" "ten 1 MB articles: VmRSS at first frame (KiB; 32 MB)" "${v%.*}" 31250 "$(verdict "$v" 31250)"
    printf "$row" "ten 1 MB articles: VmRSS, all ten visited, typed (KiB; 40 MB)" "$big_rss_after" 39062 \
        "$(verdict "$big_rss_after" 39062)"
    v=$(awk -v u="$(maximum "${big_first[@]}")" 'BEGIN { printf "%.2f", u / 1000 }')
    printf "$row" "ten 1 MB articles: first-visit CPU, worst of 9 (ms)" "$v" 3 "$(verdict "$v" 3)"
    local worst
    worst=$(maximum "${switch_first[@]}" "${switch_again[@]}")
    printf "$row" "article switch, reader CPU, worst of 20 (us)" "$worst" 1000 "$(verdict "$worst" 1000 '<')"
    printf "$row" "VmRSS 1 s after the first frame, median of 5 starts (KiB; 5.5 MB)" "$rss_after" 5371 \
        "$(verdict "$rss_after" 5371)"
    printf "$row" "stripped program, shipped title (bytes)" "$stripped" 250000 "$(verdict "$stripped" 250000)"
    printf "$row" "idle 5 s, reader utime+stime (ticks)" "$idle_ticks" 0 "$(verdict "$idle_ticks" 0)"
    if [ "$idle_calls" = skipped ]; then
        printf "$row" "idle 4 s, system calls (strace -c -f -p)" skipped 0 "(no strace)"
    else
        printf "$row" "idle 4 s, system calls (strace -c -f -p)" "$idle_calls" 0 "$(verdict "$idle_calls" 0)"
    fi
    at_target
    echo
    # shellcheck disable=SC2086
    v=$(median ${rss[reader]})
    printf '%-58s %9s\n' "reader VmRSS at first frame (KiB, median)" "${v%.*}"
    printf '%-58s %s\n' "reader VmRSS 1 s after the first frame, each start (KiB)" "${rss_afters[*]}"
    echo
    at_report
    echo
    echo "CPU time per action (us), from /proc/PID/task/*/schedstat"
    printf '  %-56s %9s %9s %9s %9s %9s\n' "" median min max q1 q3
    # shellcheck disable=SC2046
    {
        printf "$line" "reader, first visits (articles 2-10)" $(stats "${switch_first[@]}")
        printf "$line" "reader, later visits (11 clicks)" $(stats "${switch_again[@]}")
        printf "$line" "X server, first visits" $(stats "${server_first[@]}")
        printf "$line" "X server, later visits" $(stats "${server_again[@]}")
        printf "$line" "reader, control click on the empty panel corner (6)" $(stats "${idle_click[@]}")
        printf "$line" "X server, control click" $(stats "${server_idle_click[@]}")
        printf "$line" "ten 1 MB articles: reader, first visits (2-10)" $(stats "${big_first[@]}")
        printf "$line" "ten 1 MB articles: X server, first visits" $(stats "${big_server_first[@]}")
        printf "$line" "3840x2160: X server, article switch (20)" $(stats "${server_switch_4k[@]}")
        printf "$line" "3840x2160: X server, wheel step (10)" $(stats "${server_wheel_4k[@]}")
        printf "$line" "3840x2160: reader, wheel step (10)" $(stats "${reader_wheel_4k[@]}")
    }
    echo "  reader CPU per click, in click order (round 1 then 2; articles 2..10, 1):"
    echo "    ${switch_first[*]} ${switch_again[*]}"
    echo "  3840x2160, key press to glyph (ms): ${key_ms[*]}"
    if [ -n "$profile" ]; then
        echo
        echo "callgrind, exec to first frame, self instructions by object (reader):"
        sed 's/^/  /' <<<"$profile"
        echo "  the 15 costliest functions (self):"
        sed 's/^/    /' <<<"$top_functions"
        echo
        echo "callgrind, exec to first frame, self instructions by object (Xlib+Xft window, font by name):"
        sed 's/^/  /' <<<"$profile_xft"
    fi
    echo
    echo "reader's resident memory by mapping 1 s after the first frame (KiB, /proc/PID/smaps):"
    printf '  %-40s %8s %8s\n' "" "Rss" "private"
    sed 's/^/  /' <<<"$rss_by_mapping"
    echo
    echo "symbols of the unstripped program by namespace (bytes, nm --size-sort -C):"
    sed 's/^/  /' <<<"$by_namespace"
    echo "sections of the stripped program of 1 KiB or more (bytes, size -A):"
    sed 's/^/  /' <<<"$sections"
    echo
    printf '%-58s %9s\n' "program as built (bytes)" "$unstripped"
}
report
if [ -n "$out" ]; then
    report >"$out"
fi
