#!/usr/bin/env bash
# Measures the Linux reader on a fresh Xvfb (1280x1024, 96 dpi) with openbox beside three
# baselines built here at run time: mupdf showing a PDF of the same ten articles, a minimal
# Xlib+Xft window drawing article 1's text (bench/x11/xftwindow.cpp) and a minimal FLTK window
# with the reader's widgets of the first screen (bench/x11/fltkwindow.cpp).
#
#   bash bench/run.sh [-n RUNS] [-o FILE] [-f FRAME.ppm] [READER]
#
# Figures: time from exec to the first frame of each program (round robin over the four, RUNS
# rounds after one warm-up round; median, min, max) and the ratios reader/mupdf and reader/Xft;
# the reader's VmRSS at its first frame; its stripped size; the CPU time the reader (and the X
# server) spend on each article switch, first visits included; the reader's CPU and system calls
# while idle; a callgrind profile of the start-up split by library; the program's code by
# namespace. Each target is printed with PASS or MISS.
#
# READER defaults to build/linux/reader. -o FILE also writes the report to FILE
# (bench/baseline.txt holds the last baseline); -f saves the reader's frame that counted last.
# What the baselines need (mupdf, libfltk1.3-dev, valgrind, strace) is installed with apt-get
# when missing and the bench runs as root; otherwise that part is skipped with a message.
# Not part of the test run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=10 out="" frame="" reader="$root/build/linux/reader"
while [ $# -gt 0 ]; do
    case $1 in
        -n) runs=$2; shift 2 ;;
        -o) out=$2; shift 2 ;;
        -f) frame=$2; shift 2 ;;
        -*) echo "usage: bash bench/run.sh [-n RUNS] [-o FILE] [-f FRAME.ppm] [READER]" >&2; exit 2 ;;
        *) reader=$1; shift ;;
    esac
done
[ -x "$reader" ] || { echo "no reader at $reader; build it: cmake --preset linux && cmake --build --preset linux --target reader" >&2; exit 1; }
reader=$(cd "$(dirname "$reader")" && pwd)/$(basename "$reader")
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
[ -z "$out" ] || out=$(absolute "$out")
[ -z "$frame" ] || frame=$(absolute "$frame")
title_dir=$root/content/title
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# --- What the baselines need ---------------------------------------------------------------
mupdf=/usr/lib/mupdf/mupdf-x11
need=()
[ -x "$mupdf" ] || need+=(mupdf)
command -v fltk-config >/dev/null || need+=(libfltk1.3-dev)
command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null || need+=(valgrind)
command -v strace >/dev/null || need+=(strace)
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
E2E_NAME=bench E2E_SHOT_ON_FAILURE=0
tools=$(mktemp -d "${TMPDIR:-/tmp}/reader-bench.XXXXXX")
E2E_ALSO_REMOVE=$tools
trap e2e_cleanup EXIT
X11PROBE=$tools/x11probe
c++ -std=c++17 -O2 -o "$tools/x11probe" "$root/tests/e2e/x11probe.cpp" -lX11 -lXfixes &&
    c++ -std=c++17 -O2 -o "$tools/firstframe" "$root/bench/firstframe.cpp" -lX11 -lXext &&
    c++ -std=c++17 -O2 -o "$tools/makepdf" "$root/bench/x11/makepdf.cpp" &&
    bash "$root/bench/x11/article.sh" "$title_dir" >"$tools/article.h" &&
    c++ -std=c++17 -O2 -I"$tools" $(pkg-config --cflags xft) -o "$tools/xftwindow" "$root/bench/x11/xftwindow.cpp" \
        $(pkg-config --libs xft fontconfig x11) &&
    "$tools/makepdf" "$title_dir" "$tools/articles.pdf" ||
    { echo "bench: could not build the helpers (needs libx11-dev, libxext-dev, libxfixes-dev, libxft-dev)" >&2; exit 1; }
names=(reader mupdf xft fltk)
declare -A cmd kind
cmd[reader]=$reader kind[reader]=reader
cmd[mupdf]="$mupdf -r 96 $tools/articles.pdf" kind[mupdf]=text
cmd[xft]=$tools/xftwindow kind[xft]=text
cmd[fltk]=$tools/fltkwindow kind[fltk]=text
if [ ! -x "$mupdf" ]; then
    echo "bench: no mupdf ($mupdf): that baseline is skipped" >&2
    names=("${names[@]/mupdf/}")
fi
if ! command -v fltk-config >/dev/null ||
    ! c++ -std=c++17 -O2 -I"$tools" $(fltk-config --cxxflags) -o "$tools/fltkwindow" "$root/bench/x11/fltkwindow.cpp" \
        $(fltk-config --ldflags); then
    echo "bench: no FLTK (libfltk1.3-dev): that baseline is skipped" >&2
    names=("${names[@]/fltk/}")
fi
read -r -a names <<<"${names[*]}"
x_session_begin

export HOME="$E2E_TMP/home"
cd "$E2E_TMP/run" || exit 1

# --- First frame, round robin -------------------------------------------------------------
# The warm-up round also settles each baseline's page and takes 97 % of its dark pixels as the
# figure a frame must reach to count (mupdf draws its page in parts).
declare -A dark times rss warm
for p in "${names[@]}"; do
    if [ "${kind[$p]}" = reader ]; then
        read -r ms kb <<<"$("$tools/firstframe" ${cmd[$p]})"
    else
        read -r ms kb settled <<<"$("$tools/firstframe" -k text -c ${cmd[$p]})"
        [ -n "${settled:-}" ] && [ "$settled" -gt 300 ] || { echo "bench: $p showed no text" >&2; exit 1; }
        dark[$p]=$((settled * 97 / 100))
    fi
    [ -n "${kb:-}" ] || { echo "bench: $p: no first frame" >&2; exit 1; }
    warm[$p]="$ms ms, $kb KiB"
done
for _ in $(seq 1 "$runs"); do
    for p in "${names[@]}"; do
        if [ "${kind[$p]}" = reader ]; then
            read -r ms kb <<<"$("$tools/firstframe" ${frame:+-o "$frame"} ${cmd[$p]})"
        else
            read -r ms kb <<<"$("$tools/firstframe" -k text -d "${dark[$p]}" ${cmd[$p]})"
        fi
        [ -n "${kb:-}" ] || { echo "bench: $p: no first frame" >&2; exit 1; }
        times[$p]+="$ms " rss[$p]+="$kb "
    done
done

median() { # VALUE... -> median
    printf '%s\n' "$@" | sort -g |
        awk '{ v[NR] = $1 } END { printf "%.1f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
minimum() { printf '%s\n' "$@" | sort -g | head -1; }
maximum() { printf '%s\n' "$@" | sort -g | tail -1; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v == "") ? "none measured" : (v + 0 <= t + 0) ? "PASS" : "MISS" }'; } # VALUE LIMIT
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", a / b }'; }
has() { [[ " ${names[*]} " == *" $1 "* ]]; }

# --- Article switches, idle -----------------------------------------------------------------
# The reader's CPU time per switch, from the kernel's per-task run time (ns) around one click on
# an article link: the pointer rests on the link first, then the press and release are sent and
# 300 ms are left for the page to be drawn; only then is the screen looked at (the new article must
# show), so that the X server's run time over the same span is its work on the switch alone. A
# click on the title panel's empty corner, which changes nothing, is the control.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
make_openers
READER=$reader
start_reader >/dev/null || { echo "bench: the reader did not come up for the switch runs" >&2; exit 1; }
# Its resident memory by mapping, with the first page shown and nothing clicked yet.
rss_by_mapping=$(awk '
    /^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anonymous]"; sub(/.*\//, "", name); sub(/\.so.*/, "", name); next }
    /^Rss:/ { rss[name] += $2 } /^Private_(Clean|Dirty):/ { priv[name] += $2 }
    END { for (n in rss) if (rss[n] > 0) printf "%d\t%d\t%s\n", rss[n], priv[n], n }' /proc/"$READER_PID"/smaps |
    sort -t$'\t' -k1,1nr | awk -F'\t' '{ printf "%-40s %8d %8d\n", $3, $1, $2 }')
switch_first=() switch_again=() server_first=() server_again=() idle_click=() server_idle_click=()
click_cost() { # X Y -> "READER_US SERVER_US" for one click there
    xdotool mousemove "$1" "$2"
    sleep 0.15
    local c0 s0 c1 s1
    c0=$(cpu_ns "$READER_PID") s0=$(cpu_ns "$XVFB_PID")
    xdotool click 1
    sleep 0.3
    c1=$(cpu_ns "$READER_PID") s1=$(cpu_ns "$XVFB_PID")
    echo "$(((c1 - c0) / 1000)) $(((s1 - s0) / 1000))"
}
for round in 1 2; do
    for k in 2 3 4 5 6 7 8 9 10 1; do
        read -r us sus <<<"$(click_cost $((WIN_X + LINK_X[k] + 6)) $((WIN_Y + LINK_Y[k] - 4)))"
        shows_article_of_link "$k" || { echo "bench: a click on link $k did not show its article" >&2; exit 1; }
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
kill "$READER_PID" 2>/dev/null
wait "$READER_PID" 2>/dev/null
READER_PID=""

# --- Where the start-up time goes ------------------------------------------------------------
# callgrind on the reader from exec to its first frame (firstframe ends it there), then the
# self instructions summed by object file.
profile=""
if command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null; then
    for p in reader xft; do
        [ "$p" = reader ] && k=reader || k="text -d ${dark[xft]}"
        "$tools/firstframe" -k $k valgrind --tool=callgrind --callgrind-out-file="$tools/callgrind.$p" \
            ${cmd[$p]} >/dev/null || echo "bench: callgrind run of $p failed" >&2
    done
    by_library() { # CALLGRIND_OUT
        callgrind_annotate --inclusive=no --threshold=100 "$1" 2>/dev/null | awk '
            /^-+$/ { next }
            $1 ~ /^[0-9,]+$/ && /\[/ {
                n = $1; gsub(",", "", n)
                o = $0; sub(/.*\[/, "", o); sub(/\].*/, "", o); sub(/.*\//, "", o)
                sub(/\.so.*/, "", o); sum[o] += n; total += n }
            END { for (o in sum) printf "%-30s %14d %6.1f %%\n", o, sum[o], 100 * sum[o] / total
                  printf "%-30s %14d\n", "total", total }' | sort -k2,2nr
    }
    profile=$(by_library "$tools/callgrind.reader")
    top_functions=$(callgrind_annotate --inclusive=no --threshold=100 "$tools/callgrind.reader" 2>/dev/null |
        awk '$1 ~ /^[0-9,]+$/ && /\[/' | head -15 | sed -E 's/ \[[^]]*\/([^]/]*)\]$/ [\1]/' | cut -c1-130)
    profile_xft=$(by_library "$tools/callgrind.xft")
else
    echo "bench: no valgrind: the start-up profile is skipped" >&2
fi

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
    local rm xm mm fm
    printf '%-56s %s\n' "reader" "$reader"
    printf '%-56s %s\n' "commit" "$(git -C "$root" describe --always --dirty 2>/dev/null || echo unknown)"
    printf '%-56s %s\n' "machine" "$(nproc) CPUs, ${cpu:-unknown CPU}, $(uname -sr)"
    printf '%-56s %s\n' "load average before / after" "$load_before / $load_after"
    printf '%-56s %s\n' "screen" "Xvfb 1280x1024x24, 96 dpi, openbox"
    printf '%-56s %s\n' "date" "$(date -u +%Y-%m-%d)"
    echo
    printf '%-56s %9s %9s %9s\n' "exec to first frame (ms, $runs rounds, round robin)" "median" "min" "max"
    local p label
    for p in "${names[@]}"; do
        case $p in
            reader) label="reader, article 1" ;;
            mupdf) label="mupdf-x11 -r 96, page 1 of the articles' PDF" ;;
            xft) label="Xlib+Xft window, article 1's text" ;;
            fltk) label="FLTK 1.3 window, the same widgets" ;;
        esac
        # shellcheck disable=SC2086
        printf '  %-54s %9s %9s %9s   (warm-up: %s)\n' "$label" "$(median ${times[$p]})" \
            "$(minimum ${times[$p]})" "$(maximum ${times[$p]})" "${warm[$p]}"
    done
    # shellcheck disable=SC2086
    rm=$(median ${times[reader]})
    echo
    printf '%-56s %9s %9s  %s\n' "target" "figure" "limit" "verdict"
    if has mupdf; then
        # shellcheck disable=SC2086
        mm=$(median ${times[mupdf]})
        printf '%-56s %9s %9s  %s\n' "first frame, reader / mupdf (medians)" "$(ratio "$rm" "$mm")" 0.90 \
            "$(verdict "$(ratio "$rm" "$mm")" 0.90)"
    else
        printf '%-56s %9s\n' "first frame, reader / mupdf (medians)" "skipped (no mupdf)"
    fi
    # shellcheck disable=SC2086
    xm=$(median ${times[xft]})
    printf '%-56s %9s %9s  %s\n' "first frame, reader / Xlib+Xft (medians)" "$(ratio "$rm" "$xm")" 1.60 \
        "$(verdict "$(ratio "$rm" "$xm")" 1.60)"
    if has fltk; then
        # shellcheck disable=SC2086
        fm=$(median ${times[fltk]})
        printf '%-56s %9s %9s  %s\n' "first frame, reader / FLTK (medians, for reference)" "$(ratio "$rm" "$fm")" - -
    fi
    # shellcheck disable=SC2086
    local kb
    kb=$(median ${rss[reader]})
    printf '%-56s %9s %9s  %s\n' "reader VmRSS at first frame (KiB, median; 6.5 MB)" "${kb%.*}" 6347 "$(verdict "$kb" 6347)"
    printf '%-56s %9s %9s  %s\n' "stripped program (bytes; 250 KB)" "$stripped" 250000 "$(verdict "$stripped" 250000)"
    local worst
    worst=$(maximum "${switch_first[@]}" "${switch_again[@]}")
    printf '%-56s %9s %9s  %s\n' "article switch, reader CPU, worst of 20 (us)" "$worst" 999 "$(verdict "$worst" 999)"
    printf '%-56s %9s %9s  %s\n' "idle 5 s, reader utime+stime (ticks)" "$idle_ticks" 0 "$(verdict "$idle_ticks" 0)"
    if [ "$idle_calls" = skipped ]; then
        printf '%-56s %9s\n' "idle 4 s, system calls (strace -c -f -p)" skipped
    else
        printf '%-56s %9s %9s  %s\n' "idle 4 s, system calls (strace -c -f -p)" "$idle_calls" 0 "$(verdict "$idle_calls" 0)"
    fi
    echo
    echo "article switches: CPU time per click on a link (us), from /proc/PID/task/*/schedstat"
    printf '  %-54s %9s %9s %9s\n' "" "median" "min" "max"
    printf '  %-54s %9s %9s %9s\n' "reader, first visits (articles 2-10)" "$(median "${switch_first[@]}")" \
        "$(minimum "${switch_first[@]}")" "$(maximum "${switch_first[@]}")"
    printf '  %-54s %9s %9s %9s\n' "reader, later visits (11 clicks)" "$(median "${switch_again[@]}")" \
        "$(minimum "${switch_again[@]}")" "$(maximum "${switch_again[@]}")"
    printf '  %-54s %9s %9s %9s\n' "X server (Xvfb), first visits" "$(median "${server_first[@]}")" \
        "$(minimum "${server_first[@]}")" "$(maximum "${server_first[@]}")"
    printf '  %-54s %9s %9s %9s\n' "X server (Xvfb), later visits" "$(median "${server_again[@]}")" \
        "$(minimum "${server_again[@]}")" "$(maximum "${server_again[@]}")"
    printf '  %-54s %9s %9s %9s\n' "reader, control click on the empty panel corner (6)" "$(median "${idle_click[@]}")" \
        "$(minimum "${idle_click[@]}")" "$(maximum "${idle_click[@]}")"
    printf '  %-54s %9s %9s %9s\n' "X server (Xvfb), control click" "$(median "${server_idle_click[@]}")" \
        "$(minimum "${server_idle_click[@]}")" "$(maximum "${server_idle_click[@]}")"
    echo "  reader CPU per click, in click order (round 1 then 2; articles 2..10, 1):"
    echo "    ${switch_first[*]} ${switch_again[*]}"
    if [ -n "$profile" ]; then
        echo
        echo "callgrind, exec to first frame, self instructions by object (reader):"
        sed 's/^/  /' <<<"$profile"
        echo "  the 15 costliest functions (self):"
        sed 's/^/    /' <<<"$top_functions"
        echo
        echo "callgrind, exec to first frame, self instructions by object (Xlib+Xft window):"
        sed 's/^/  /' <<<"$profile_xft"
    fi
    echo
    echo "reader's resident memory by mapping after the first frame (KiB, /proc/PID/smaps):"
    printf '  %-40s %8s %8s\n' "" "Rss" "private"
    sed 's/^/  /' <<<"$rss_by_mapping"
    echo
    echo "symbols of the unstripped program by namespace (bytes, nm --size-sort -C):"
    sed 's/^/  /' <<<"$by_namespace"
    echo "sections of the stripped program of 1 KiB or more (bytes, size -A):"
    sed 's/^/  /' <<<"$sections"
    echo
    printf '%-56s %9s\n' "program as built (bytes)" "$unstripped"
}
report
if [ -n "$out" ]; then
    report >"$out"
fi
