# shellcheck shell=bash
# What bench/run.sh and bench/wine.sh share: statistics of a list of figures and the CPU time an
# action costs. Sourced after tests/e2e/lib.sh, whose session, layout scan and probes these use.

# A bench's set-up: its name in the messages, no screenshots, and a temporary folder for its
# helpers (tools, x11probe among them), removed on exit with the session.
bench_tools() { # NAME
    E2E_NAME=$1 E2E_SHOT_ON_FAILURE=0
    tools=$(mktemp -d "${TMPDIR:-/tmp}/reader-$1.XXXXXX")
    E2E_ALSO_REMOVE=$tools
    trap e2e_cleanup EXIT
    X11PROBE=$tools/x11probe
}

# The helpers every bench uses on the screen, built into $tools: x11probe (the layout scan and
# the probes) and firstframe (the observer). root is the checkout, as the bench that sources this
# has set it.
# shellcheck disable=SC2154
bench_screen_helpers() {
    c++ -std=c++17 -O2 -o "$tools/x11probe" "$root/tests/e2e/x11probe.cpp" -lX11 -lXfixes &&
        c++ -std=c++17 -O2 -o "$tools/firstframe" "$root/bench/firstframe.cpp" -lX11 -lXext -lXtst
}

stats() { # VALUE... -> "median min max q1 q3" (quartiles by linear interpolation)
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
        function q(p,    h, i) { h = (NR - 1) * p + 1; i = int(h); return (i >= NR) ? v[NR] : v[i] + (h - i) * (v[i + 1] - v[i]) }
        END { printf "%.2f %s %s %.2f %.2f\n", q(0.5), v[1], v[NR], q(0.25), q(0.75) }'
}
median() { stats "$@" | cut -d' ' -f1; }
minimum() { printf '%s\n' "$@" | sort -g | head -1; }
maximum() { printf '%s\n' "$@" | sort -g | tail -1; }
verdict() { # VALUE LIMIT [<|<=]
    awk -v v="$1" -v t="$2" -v op="${3:-<=}" 'BEGIN { if (v == "") { print "none measured"; exit }
        print ((op == "<") ? (v + 0 < t + 0) : (v + 0 <= t + 0)) ? "PASS" : "MISS" }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", a / b }'; }

# The self instructions of a callgrind run by object file (sorted, the total first), read from
# the file itself: a cost line counts for the object named by the last ob= (names are given
# once, in ob= or cob=, then referred to by number), except the line after calls=, which is a
# call's inclusive cost. Not from callgrind_annotate's listing: it leaves the object off some
# lines (the dynamic loader's inlined parts, a quarter of a million instructions), which a sum
# of its lines would lose. The sum is checked against the file's own total.
by_library() { # CALLGRIND_OUT
    awk '
        function named(s,    id, rest) {
            if (!match(s, /^\([0-9]+\)/)) return s
            id = substr(s, 2, RLENGTH - 2); rest = substr(s, RLENGTH + 1); sub(/^ /, "", rest)
            if (rest != "") name[id] = rest
            return name[id]
        }
        /^totals:/ { expected = $2; next }
        /^ob=/ { ob = named(substr($0, 4)); next }
        /^cob=/ { named(substr($0, 5)); next }
        /^calls=/ { skip = 1; next }
        /^[0-9+*-]/ { if (skip) { skip = 0; next } if (split($0, f, " ") >= 2) { sum[ob] += f[2]; total += f[2] } next }
        END {
            if (total != expected) {
                printf "bench: the instructions by object add up to %d, callgrind counted %d\n", total, expected > "/dev/stderr"
                exit 1
            }
            for (o in sum) { x = o; sub(/.*\//, "", x); sub(/\.so.*/, "", x); s2[x] += sum[o] }
            for (x in s2) printf "%-30s %14d %6.1f %%\n", x, s2[x], 100 * s2[x] / total
            printf "%-30s %14d\n", "total", total }' "$1" | sort -k2,2nr
}

# The ratio of the medians of paired figures (one pair per interleaved round) and its 95 %
# bootstrap interval: rounds are drawn with replacement 2000 times, so that what loaded the
# machine in one round weighs on both programs alike.
paired_ratio() { # "A1 A2 ..." "B1 B2 ..." -> "RATIO LOW HIGH" of median(A) / median(B)
    awk -v a="$1" -v b="$2" '
        function med(x, n,    i, j, t, y) { for (i = 1; i <= n; ++i) y[i] = x[i]
            for (i = 2; i <= n; ++i) { t = y[i]; for (j = i - 1; j >= 1 && y[j] > t; --j) y[j + 1] = y[j]; y[j + 1] = t }
            return (n % 2) ? y[(n + 1) / 2] : (y[n / 2] + y[n / 2 + 1]) / 2 }
        BEGIN { n = split(a, x, " "); split(b, y, " "); srand(1)
            for (k = 1; k <= 2000; ++k) {
                for (i = 1; i <= n; ++i) { j = int(rand() * n) + 1; sx[i] = x[j]; sy[i] = y[j] }
                r[k] = med(sx, n) / med(sy, n) }
            for (i = 2; i <= 2000; ++i) { t = r[i]; for (j = i - 1; j >= 1 && r[j] > t; --j) r[j + 1] = r[j]; r[j + 1] = t }
            printf "%.3f %.3f %.3f\n", med(x, n) / med(y, n), r[50], r[1951] }'
}

# Run time of all the threads of a process so far (ns): utime+stime in finer units.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
vm_rss() { awk '/^VmRSS:/ { print $2 }' /proc/"$1"/status; }

# The CPU time of the program (READER_PID) and of the X server over one click: the pointer rests
# on the spot first, then the press and release are sent and 300 ms are left for the program to
# draw; only after that is the screen looked at, so that the server's time over the span is its
# work on the click alone.
click_cost() { # X Y [BUTTON] -> "PROGRAM_US SERVER_US"
    xdotool mousemove "$1" "$2"
    sleep 0.15
    local c0 s0 c1 s1
    c0=$(cpu_ns "$READER_PID") s0=$(cpu_ns "$XVFB_PID")
    xdotool click "${3:-1}"
    sleep 0.3
    c1=$(cpu_ns "$READER_PID") s1=$(cpu_ns "$XVFB_PID")
    echo "$(((c1 - c0) / 1000)) $(((s1 - s0) / 1000))"
}

# A click on the reader's article link K; fails unless K's article shows after it.
link_click() { # K -> "PROGRAM_US SERVER_US"
    local cost
    cost=$(click_cost $((WIN_X + LINK_X[$1] + 6)) $((WIN_Y + LINK_Y[$1] - 4)))
    shows_article_of_link "$1" || { echo "bench: a click on link $1 did not show its article" >&2; return 1; }
    echo "$cost"
}

stop_reader() {
    kill "$READER_PID" 2>/dev/null
    wait "$READER_PID" 2>/dev/null
    READER_PID=""
}
