#!/usr/bin/env bash
# Measures the Windows program under Wine beside a baseline: a minimal Win32 window with one EDIT
# control holding article 1's text (bench/win32/baseline.c, built here into a temporary folder).
# On a fresh Xvfb (1280x1024, 96 dpi) with openbox and a prefix made by scripts/wine-prefix.sh,
# it reports for both programs the time from exec of `wine PROGRAM` to the first frame showing
# the program's text and the CPU time the program's process has used by then (medians of
# interleaved runs after one warm-up run of each, with the Wine server kept warm; and a few cold
# runs, each starting a new server), the ratios Reader.exe / baseline with their 95 % bootstrap
# intervals over the rounds, and the stripped sizes. Then the CPU time of an article switch: the
# reader's click on an article link beside a click on a second baseline (bench/win32/switch.c)
# that hides one bare EDIT holding an article and shows another. Last, what makes up the Windows
# program's size: its sections, the bytes of each library and input file, its biggest symbols.
#
#   bash bench/wine.sh [-n RUNS] [-N MAX_RUNS] [-c COLD_RUNS] [-w server|process] [-p PREFIX]
#                      [-d FIRST-LAST] [-m MAP] [-o FILE] [-f DIR] [READER.EXE]
#
# READER.EXE defaults to build/win32/Reader.exe; it is copied first, so a rebuild during the
# run changes nothing. -n RUNS warm rounds of the two programs at least (default 20); more
# rounds, ten at a time, follow until the start-up's CPU ratio is resolved to +-5 % (its 95 %
# interval within 5 % of it) or MAX_RUNS rounds are done (default 80); -c COLD_RUNS cold runs
# (default 3, 0 for none). CPU time is the run time of the process's threads at the frame
# (/proc/PID/task/*/schedstat; `wine` execs the loader, so the process is the program's). -w says how the server stays warm between runs: `process` (default)
# keeps one idle Windows program running, so the server and Wine's own services (explorer,
# services, ...) stay up, as the desktop's do on Windows; `server` starts the server with
# `wineserver -p` only, so each run starts Wine's services again. -p PREFIX is the Wine prefix
# (default ~/.cache/reader-bench/wine; made or updated by scripts/wine-prefix.sh PREFIX 96; its
# server is ended on exit). -d picks the X display from a range of numbers (default: any free
# one from 100 up). -m MAP is the link map of READER.EXE (-Wl,-Map=FILE; default Reader.map
# beside it): with one, the size is broken down exactly, by library member and object file, with
# the reason each library member was linked; without, from the symbols' names, roughly. -o FILE
# also writes the report to FILE (bench/baseline-win32.txt holds the last one). -f DIR saves the
# frames that counted in the last warm runs (baseline.ppm, reader.ppm). Both programs run
# stripped. Not part of the test run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=20 max_runs=80 cold=3 warm_by=process prefix="${XDG_CACHE_HOME:-$HOME/.cache}/reader-bench/wine" displays=""
out="" frames="" map="" reader="$root/build/win32/Reader.exe"
usage="usage: bash bench/wine.sh [-n RUNS] [-N MAX_RUNS] [-c COLD_RUNS] [-w server|process] [-p PREFIX] [-d FIRST-LAST] [-m MAP] [-o FILE] [-f DIR] [READER.EXE]"
while [ $# -gt 0 ]; do
    case $1 in
        -n) runs=$2; shift 2 ;;
        -N) max_runs=$2; shift 2 ;;
        -c) cold=$2; shift 2 ;;
        -w) warm_by=$2; shift 2 ;;
        -p) prefix=$2; shift 2 ;;
        -d) displays=$2; shift 2 ;;
        -m) map=$2; shift 2 ;;
        -o) out=$2; shift 2 ;;
        -f) frames=$2; shift 2 ;;
        -*) echo "$usage" >&2; exit 2 ;;
        *) reader=$1; shift ;;
    esac
done
case $warm_by in server | process) ;; *) echo "$usage" >&2; exit 2 ;; esac
case "$runs$max_runs$cold" in *[!0-9]*) echo "$usage" >&2; exit 2 ;; esac
[ "$runs" -ge 1 ] || { echo "$usage" >&2; exit 2; }
if [ -n "$displays" ] && ! [[ $displays =~ ^[0-9]+-[0-9]+$ ]]; then echo "$usage" >&2; exit 2; fi
[ -f "$reader" ] || {
    echo "no Windows program at $reader; build it: cmake --preset win32 && cmake --build --preset win32 --target reader" >&2
    exit 1
}
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
reader=$(absolute "$reader")
[ -n "$map" ] || map="$(dirname "$reader")/$(basename "$reader" .exe).map"
[ -f "$map" ] || map=""
[ -z "$out" ] || out=$(absolute "$out")
[ -z "$frames" ] || { mkdir -p "$frames" && frames=$(cd "$frames" && pwd); }
for tool in cmake wine wineserver i686-w64-mingw32-gcc i686-w64-mingw32-strip i686-w64-mingw32-objdump \
    i686-w64-mingw32-nm c++ Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "bench: needs $tool (scripts/setup.sh installs it)" >&2; exit 1; }
done

source "$root/tests/e2e/lib.sh"
source "$root/bench/lib.sh"
E2E_NAME=bench-wine E2E_SHOT_ON_FAILURE=0
tools=$(mktemp -d "${TMPDIR:-/tmp}/reader-bench-wine.XXXXXX")
E2E_ALSO_REMOVE=$tools
trap e2e_cleanup EXIT

# The helpers and the baseline, built in parallel: x11probe and firstframe for the screen; the
# title compiler (its folder is a project of its own), then article 1's text as a header, then
# the baseline and the idle program.
build_log=$tools/build.log
(
    bench_screen_helpers
) >"$build_log.1" 2>&1 &
helpers=$!
(
    cmake -S "$root/tools/titlec" -B "$tools/titlec" -DCMAKE_BUILD_TYPE=Release &&
        cmake --build "$tools/titlec" --target titlec -j4 &&
        "$tools/titlec/titlec" build "$root/content/title" -o "$tools/entries.cpp" &&
        c++ -std=c++17 -O1 -I"$root/content" -o "$tools/article" "$root/content/ContentTable.cpp" \
            "$root/content/Inflate.cpp" \
            "$tools/entries.cpp" "$root/bench/win32/article.cpp" &&
        "$tools/article" >"$tools/article.h" &&
        "$tools/article" 1 kFirst 2 kSecond >"$tools/articles.h" &&
        i686-w64-mingw32-gcc -std=c99 -Wall -Wextra -Os -static -mwindows -I"$tools" \
            -o "$tools/baseline.exe" "$root/bench/win32/baseline.c" &&
        i686-w64-mingw32-gcc -std=c99 -Wall -Wextra -Os -static -mwindows -I"$tools" \
            -o "$tools/switch.exe" "$root/bench/win32/switch.c" &&
        i686-w64-mingw32-gcc -std=c99 -Wall -Wextra -Os -static -mwindows \
            -o "$tools/idle.exe" "$root/bench/win32/idle.c"
) >"$build_log.2" 2>&1 &
baseline=$!
wait "$helpers" || { cat "$build_log.1" >&2; echo "bench: could not build the helpers (needs libx11-dev, libxext-dev, libxfixes-dev, libxtst-dev)" >&2; exit 1; }
wait "$baseline" || { cat "$build_log.2" >&2; echo "bench: could not build the baseline" >&2; exit 1; }
X11PROBE=$tools/x11probe

cp "$reader" "$tools/reader.exe"
[ -z "$map" ] || cp "$map" "$tools/reader.map"
i686-w64-mingw32-strip -o "$tools/Reader.exe" "$tools/reader.exe" &&
    i686-w64-mingw32-strip -o "$tools/Baseline.exe" "$tools/baseline.exe" &&
    i686-w64-mingw32-strip -o "$tools/Switch.exe" "$tools/switch.exe" ||
    { echo "bench: could not strip the programs" >&2; exit 1; }

bash "$root/scripts/wine-prefix.sh" "$prefix" 96 || exit 1
prefix=$(cd "$prefix" && pwd)
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml="

if [ -n "$displays" ]; then
    # The display from the range given, in place of the harness's own choice.
    start_xvfb() {
        local n ready
        for n in $(seq "${displays%-*}" "${displays#*-}"); do
            [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
            : >"$E2E_TMP/displayfd"
            Xvfb ":$n" -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -dpi 96 -nolisten tcp -noreset \
                -displayfd 3 3>"$E2E_TMP/displayfd" >"$E2E_TMP/xvfb.log" 2>&1 </dev/null &
            XVFB_PID=$!
            ready=0
            for _ in $(seq 1 200); do
                if [ -s "$E2E_TMP/displayfd" ]; then ready=1; break; fi
                kill -0 "$XVFB_PID" 2>/dev/null || break
                sleep 0.05
            done
            if [ "$ready" = 1 ]; then
                export DISPLAY=":$n"
                return 0
            fi
            kill "$XVFB_PID" 2>/dev/null
            wait "$XVFB_PID" 2>/dev/null
            XVFB_PID=""
        done
        fatal "no free X display in $displays: $(tail -3 "$E2E_TMP/xvfb.log" 2>/dev/null)"
    }
fi

idle_pid=""
stop_wine() {
    [ -z "$idle_pid" ] || kill "$idle_pid" 2>/dev/null
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    [ -z "$idle_pid" ] || wait "$idle_pid" 2>/dev/null
    idle_pid=""
}
# The prefix's server (and every Wine process of it) ends before the X server does.
stop_wine
x_session_begin
trap 'stop_wine; e2e_cleanup' EXIT
cd "$E2E_TMP/run" || exit 1

measure() { # KIND PROGRAM [FRAME.ppm] -> "MS KIB CPU_MS STAMP_MS"
    local result
    result=$("$tools/firstframe" ${3:+-o "$3"} -k "$1" wine "$2") || {
        echo "bench: no first frame of $2 under Wine" >&2
        return 1
    }
    echo "$result"
}

# Cold: no server before each run; the program's start starts it, and Wine's services with it.
cold_base=() cold_reader=()
for _ in $(seq 1 "$cold"); do
    stop_wine
    read -r ms _ <<<"$(measure edit "$tools/Baseline.exe")"
    [ -n "${ms:-}" ] || exit 1
    cold_base+=("$ms")
    stop_wine
    read -r ms _ <<<"$(measure reader "$tools/Reader.exe")"
    [ -n "${ms:-}" ] || exit 1
    cold_reader+=("$ms")
done

stop_wine
if [ "$warm_by" = server ]; then
    wineserver -p || { echo "bench: could not start a persistent wineserver" >&2; exit 1; }
else
    wine "$tools/idle.exe" >/dev/null 2>&1 </dev/null &
    idle_pid=$!
    # A second program's start waits for the server the idle one starts; the warm-up runs
    # absorb what Wine's services still do after that.
    wine cmd /c exit >/dev/null 2>&1 </dev/null
fi
load=$(cut -d' ' -f1-3 /proc/loadavg)
read -r warm_base_ms warm_base_kb <<<"$(measure edit "$tools/Baseline.exe")"
read -r warm_reader_ms warm_reader_kb <<<"$(measure reader "$tools/Reader.exe")"
[ -n "${warm_base_kb:-}" ] && [ -n "${warm_reader_kb:-}" ] || exit 1
base=() base_kb=() base_cpu=() rdr=() rdr_kb=() rdr_cpu=()
run_baseline() {
    read -r ms kb cpu_ms _ <<<"$(measure edit "$tools/Baseline.exe" ${last:+"$last/baseline.ppm"})"
    [ -n "${cpu_ms:-}" ] || exit 1
    base+=("$ms") base_kb+=("$kb") base_cpu+=("$cpu_ms")
}
run_reader() {
    read -r ms kb cpu_ms _ <<<"$(measure reader "$tools/Reader.exe" ${last:+"$last/reader.ppm"})"
    [ -n "${cpu_ms:-}" ] || exit 1
    rdr+=("$ms") rdr_kb+=("$kb") rdr_cpu+=("$cpu_ms")
}
resolved() { # "RATIO LOW HIGH" -> whether the interval lies within 5 % of the ratio
    awk -v r="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(lo >= 0.95 * r && hi <= 1.05 * r) }'
}
# Interleaved, each program first in every other round, so that neither always follows the other;
# ten more rounds at a time until the CPU ratio is resolved.
rounds=0 goal=$runs
while :; do
    while [ "$rounds" -lt "$goal" ]; do
        rounds=$((rounds + 1))
        last=""
        [ "$rounds" -lt "$goal" ] || last=$frames
        if [ $((rounds % 2)) = 1 ]; then
            run_baseline
            run_reader
        else
            run_reader
            run_baseline
        fi
    done
    cpu_ratio=$(paired_ratio "${rdr_cpu[*]}" "${base_cpu[*]}")
    # shellcheck disable=SC2086
    resolved $cpu_ratio && break
    [ "$rounds" -lt "$max_runs" ] || break
    goal=$((rounds + 10 > max_runs ? max_runs : rounds + 10))
done
wall_ratio=$(paired_ratio "${rdr[*]}" "${base[*]}")

# --- Article switches -------------------------------------------------------------------------
# The CPU time of the reader's process per click on an article link (bench/lib.sh: link_click),
# first visits (the page's EDIT is made) and later ones (shown and hidden), beside the baseline's
# click, which hides one filled EDIT and shows the other; each click must change the page shown.
make_openers
READER_LAUNCH=(wine)
READER=$tools/Reader.exe
start_reader >/dev/null || { echo "bench: Reader.exe did not come up for the switch runs" >&2; exit 1; }
switch_first=() switch_again=()
for round in 1 2; do
    for k in 2 3 4 5 6 7 8 9 10 1; do
        read -r us _ <<<"$(link_click "$k")"
        [ -n "${us:-}" ] || exit 1
        if [ "$round" = 1 ] && [ "$k" != 1 ]; then switch_first+=("$us"); else switch_again+=("$us"); fi
    done
done
stop_reader
(cd "$E2E_TMP/run" && exec wine "$tools/Switch.exe") >/dev/null 2>&1 </dev/null &
READER_PID=$!
wait_for 20 "the switch baseline shows its text" eval 'find_window && read_geometry &&
    [ "$(probe dark "$WIN" 0 100 "$WIN_W" $((WIN_H - 100)))" -ge 2000 ]' >/dev/null
[ "$E2E_FAILURES" = 0 ] || { echo "bench: the switch baseline showed no text" >&2; exit 1; }
switch_base=()
for _ in $(seq 1 20); do
    before=$(probe hash "$WIN" 0 100 "$WIN_W" $((WIN_H - 100)))
    read -r us _ <<<"$(click_cost $((WIN_X + WIN_W / 2)) $((WIN_Y + 50)))"
    [ "$(probe hash "$WIN" 0 100 "$WIN_W" $((WIN_H - 100)))" != "$before" ] ||
        { echo "bench: a click on the switch baseline changed nothing" >&2; exit 1; }
    switch_base+=("$us")
done
stop_reader
stop_wine

reader_stripped=$(stat -c %s "$tools/Reader.exe")
reader_built=$(stat -c %s "$tools/reader.exe")
base_stripped=$(stat -c %s "$tools/Baseline.exe")
switch_ratio=$(ratio "$(median "${switch_again[@]}")" "$(median "${switch_base[@]}")")
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)

# For awk programs: hex(S), the value of the hexadecimal digits S (not every awk has strtonum).
awk_hex='function hex(s,    i, n) { n = 0; s = tolower(s); for (i = 1; i <= length(s); ++i) n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return n }'

# Sections of the stripped program: name and size in bytes.
sections() {
    i686-w64-mingw32-objdump -h "$1" | awk "$awk_hex"'
        $1 ~ /^[0-9]+$/ { name = $2; size = hex($3); next }
        name != "" { printf "  %-12s %8d%s\n", name, size, /CONTENTS/ ? "" : "  (takes no room in the file)"; name = "" }'
}

# Bytes by origin from the link map: "TEXT RDATA EH_FRAME OTHER TOTAL ORIGIN" lines, biggest first.
by_origin() { # [by=library]
    awk ${1:+-v "$1"} -f "$root/bench/win32/mapsize.awk" "$tools/reader.map" | sort -k5,5nr
}
origin_table() { # TITLE COUNT [by=library]
    printf '%-46s %8s %8s %9s %7s %8s\n' "$1" ".text" ".rdata" ".eh_frame" "other" "total"
    by_origin "${3:-}" | head -"$2" | while read -r text rdata eh other total origin; do
        printf '  %-44s %8d %8d %9d %7d %8d\n' "$origin" "$text" "$rdata" "$eh" "$other" "$total"
    done
}
# Why the biggest library members were linked: the first input that needed each.
linked_for() {
    local members
    members=$(by_origin | awk '$6 !~ /^(ours:|\()/ { print $6 }' | head -12)
    awk -v why=1 -f "$root/bench/win32/mapsize.awk" "$tools/reader.map" | awk -v list="$members" '
        BEGIN { n = split(list, m, "\n"); for (i = 1; i <= n; ++i) want[m[i]] = i }
        ($1 in want) && !seen[$1]++ { line[want[$1]] = $0 }
        END { for (i = 1; i <= n; ++i) if (i in line) print "  " line[i] }' | cut -c1-150
}

# Without a map: code and data of the program as built (not .bss), grouped by the symbols'
# names. A PE file's symbols carry no sizes; nm gives each the distance to the next symbol of its
# section, so the bytes of a library's static functions and tables go to whichever symbol
# precedes them: a rough picture only.
group_symbols() {
    i686-w64-mingw32-nm -C --size-sort -S "$1" | awk "$awk_hex"'
        $3 ~ /^[NnIiBb]$/ { next }
        {
            size = hex($2)
            name = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", name)
            head = name; sub(/\(.*/, "", head)
            g = group(name, head)
            bytes[g] += size; count[g]++
        }
        function group(name, head) {
            if (name ~ /^\.eh_frame/) return "exception handling and unwinding"
            if (name ~ /^\./) return "unnamed: literals, tables, static code"
            if (head ~ /^(__cxa_|_Unwind_|__EH_FRAME_BEGIN__|__gcc_register_frame|__gcc_deregister_frame|__gxx_personality|__gcc_personality|uw_|execute_cfa_program|execute_stack_op|__register_frame|__deregister_frame|search_object|classify_object|linear_search_fdes|init_object|read_encoded_value|__emutls)/ ||
                head ~ /__cxxabiv1::|std::terminate|std::unexpected|std::set_terminate|std::uncaught_exception|std::exception|std::bad_[a-z_]*/)
                return "exception handling and unwinding"
            if (head ~ /(^|[ *&])(std|__gnu_cxx)::|^(typeinfo|typeinfo name|vtable|VTT|construction vtable|guard variable) for (std|__gnu_cxx)::|^operator (new|delete)/)
                return "C++ library (std::, also templates made for us)"
            if (head !~ /::/ && name !~ /\(/ && head !~ /^(typeinfo|vtable|VTT|guard variable) for / && head !~ /^_?w?WinMain/)
                return "C runtime, libgcc, imports"
            return "our code and data"
        }
        END { for (g in bytes) printf "%d\t  %-56s %8d %6d\n", bytes[g], g, bytes[g], count[g] }' |
        sort -rn | cut -f2-
}

biggest() { # EXE COUNT
    i686-w64-mingw32-nm -C --size-sort -S "$1" | awk '$3 !~ /^[NnIiBb]$/ && $4 !~ /^\./' | tail -"$2" | tac |
        awk "$awk_hex"' { size = hex($2); name = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", name)
               if (length(name) > 90) name = substr(name, 1, 87) "..."
               printf "  %8d  %s\n", size, name }'
}

report() {
    printf '%-56s %s\n' "program" "$reader"
    printf '%-56s %s\n' "link map" "${map:-none}"
    printf '%-56s %s\n' "commit" "$(git -C "$root" describe --always --dirty 2>/dev/null || echo unknown)"
    printf '%-56s %s\n' "machine" "$(nproc) CPUs, ${cpu:-unknown CPU}, $(uname -sr)"
    printf '%-56s %s\n' "Wine" "$(wine --version 2>/dev/null), prefix by scripts/wine-prefix.sh at 96 dpi"
    printf '%-56s %s\n' "screen" "Xvfb 1280x1024x24, 96 dpi, openbox"
    printf '%-56s %s\n' "server kept warm by" "$([ "$warm_by" = server ] && echo "wineserver -p" || echo "an idle Windows program running throughout")"
    printf '%-56s %s\n' "date" "$(date -u +%Y-%m-%d)"
    printf '%-56s %s\n' "load average before the warm runs / at the end" "$load / $(cut -d' ' -f1-3 /proc/loadavg)"
    printf '%-56s %s\n' "first frame (bench/firstframe.cpp)" "Reader.exe: strip, yellow link, text; baseline: text"
    echo
    local row='%-58s %9s %9s  %s\n' line='  %-56s %9s %9s %9s %9s %9s\n'
    local r lo hi
    printf "$row" "target" "figure" "limit" "verdict"
    printf "$row" "Reader.exe, stripped (bytes; 200 KB)" "$reader_stripped" 204800 "$(verdict "$reader_stripped" 204800)"
    read -r r lo hi <<<"$cpu_ratio"
    printf "$row" "start-up, Reader.exe / baseline, process CPU" "$r" 1.10 "$(verdict "$r" 1.1)"
    printf '  %-56s %s\n' "95 % interval over $rounds rounds" "$lo - $hi ($(resolved $cpu_ratio && echo "within +-5 %" || echo "NOT within +-5 %"))"
    read -r r lo hi <<<"$wall_ratio"
    printf "$row" "start-up, Reader.exe / baseline, wall time" "$r" 1.10 "$(verdict "$r" 1.1)"
    printf '  %-56s %s\n' "95 % interval over $rounds rounds" "$lo - $hi ($(resolved $wall_ratio && echo "within +-5 %" || echo "NOT within +-5 %"))"
    printf "$row" "article switch CPU, Reader.exe / shown-hidden EDIT" "$switch_ratio" 1.50 "$(verdict "$switch_ratio" 1.5)"
    echo
    printf '%-58s %9s %9s %9s %9s %9s\n' "figure" median min max q1 q3
    # shellcheck disable=SC2046
    {
        printf "$line" "baseline: exec to first frame, warm (ms)" $(stats "${base[@]}")
        printf "$line" "Reader.exe: exec to first frame, warm (ms)" $(stats "${rdr[@]}")
        printf "$line" "baseline: process CPU at that frame, warm (ms)" $(stats "${base_cpu[@]}")
        printf "$line" "Reader.exe: process CPU at that frame, warm (ms)" $(stats "${rdr_cpu[@]}")
        if [ "$cold" -gt 0 ]; then
            printf "$line" "baseline: exec to first frame, cold (ms, $cold runs)" $(stats "${cold_base[@]}")
            printf "$line" "Reader.exe: exec to first frame, cold (ms, $cold runs)" $(stats "${cold_reader[@]}")
        fi
        printf "$line" "baseline: VmRSS at that frame, warm (KiB)" $(stats "${base_kb[@]}")
        printf "$line" "Reader.exe: VmRSS at that frame, warm (KiB)" $(stats "${rdr_kb[@]}")
        printf "$line" "Reader.exe: article switch CPU, first visits (us)" $(stats "${switch_first[@]}")
        printf "$line" "Reader.exe: article switch CPU, later visits (us)" $(stats "${switch_again[@]}")
        printf "$line" "baseline: EDIT hidden, other shown, CPU (us, 20)" $(stats "${switch_base[@]}")
    }
    printf '%-58s %9s\n' "warm-up runs, not counted (ms, baseline / Reader.exe)" "$warm_base_ms / $warm_reader_ms"
    printf '%-58s %9s\n' "baseline, stripped (bytes)" "$base_stripped"
    printf '%-58s %9s\n' "Reader.exe as built (bytes)" "$reader_built"
    echo
    echo "Reader.exe's sections, stripped (objdump -h; bytes)"
    sections "$tools/Reader.exe"
    echo
    if [ -n "$map" ]; then
        origin_table "Reader.exe's bytes by library (link map)" 12 by=library
        echo
        origin_table "Reader.exe's biggest inputs (link map)" 25
        echo
        echo "why the biggest library members are linked (member <- the input that needed it first)"
        linked_for
    else
        printf '%-58s %8s %6s\n' "Reader.exe's code and data by origin (nm, rough)" "bytes" "syms"
        group_symbols "$tools/reader.exe"
        echo "  (a link map, -m MAP, gives the exact breakdown)"
    fi
    echo
    echo "Reader.exe's biggest symbols (bytes)"
    biggest "$tools/reader.exe" 25
}
report
if [ -n "$out" ]; then
    report >"$out"
fi
