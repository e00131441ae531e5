#!/usr/bin/env bash
# Sets up what is missing, then builds and runs every test: the unit tests and the end-to-end
# tests of the Linux build; the Windows build's static check, unit tests and end-to-end tests
# under Wine; the unit tests again under AddressSanitizer and UBSan; and the fuzz corpora
# replayed. Every stage runs whatever an earlier one gave; the last lines are one count over
# all of them and the names of what failed.
set -uo pipefail

usage() {
    cat <<'EOF'
usage: bash scripts/test.sh [STAGE...]

Installs what is missing (scripts/setup.sh), then builds and tests, stage by stage:
  linux   the Linux build: unit tests, end-to-end tests on Xvfb, the publisher's kit
  win32   the Windows build: static check of Reader.exe, unit and end-to-end tests under Wine
  asan    the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer
  fuzz    the fuzz corpora replayed (scripts/replay-fuzz-corpora.sh)
With no STAGE, all four. A stage whose build fails counts as one failure; the others still run.
It ends with one line 'tests: N passed, M failed' and the names of what failed; the exit
status is 0 only if nothing failed.
EOF
}
stages=()
for arg in "$@"; do
    case $arg in
    -h | --help) usage; exit 0 ;;
    linux | win32 | asan | fuzz) stages+=("$arg") ;;
    *) echo "test.sh: unknown stage '$arg'" >&2; usage >&2; exit 2 ;;
    esac
done
[ ${#stages[@]} -gt 0 ] || stages=(linux win32 asan fuzz)

cd "$(dirname "$0")/.."
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT

passed=0
failed=0
failures=()
fail() { failed=$((failed + 1)); failures+=("$1"); }

bash scripts/setup.sh || fail "setup: scripts/setup.sh failed"

# Adds a ctest run's counts, from its summary and its list of failed tests, to the totals.
count_ctest() { # STAGE LOG
    local summary total bad
    summary=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$2" | tail -n 1)
    if [ -z "$summary" ]; then
        fail "$1: ctest gave no summary"
        return
    fi
    bad=${summary% *} total=${summary#* }
    passed=$((passed + total - bad))
    failed=$((failed + bad))
    # "   12 - name (Failed)" under "The following tests FAILED:".
    while IFS= read -r name; do
        failures+=("$1: $name")
    done < <(sed -n '/^The following tests FAILED:/,/^[^[:space:]]/s/^[[:space:]]*[0-9]* - //p' "$2")
}

ctest_stage() { # STAGE TITLE CTEST_ARGS...
    local stage=$1 title=$2
    shift 2
    echo "== $title"
    # With the tests, also in a folder scripts/start.sh configured without them.
    if ! cmake --preset "$stage" -DREADER_TESTS=ON >"$log/$stage-configure" 2>&1; then
        cat "$log/$stage-configure"
        fail "$stage: configuring failed"
        return
    fi
    if ! cmake --build --preset "$stage" -j"$jobs"; then
        fail "$stage: the build failed"
        return
    fi
    ctest --preset "$stage" -j"$jobs" "$@" | tee "$log/$stage"
    count_ctest "$stage" "$log/$stage"
}

fuzz_stage() {
    echo "== Fuzz corpora"
    bash scripts/replay-fuzz-corpora.sh | tee "$log/fuzz"
    local status=${PIPESTATUS[0]} ok bad
    ok=$(grep -c "replayed without a finding" "$log/fuzz")
    passed=$((passed + ok))
    bad=$(grep -E "^[a-z_]+: (FAILED|not built)" "$log/fuzz" | cut -d: -f1)
    for name in $bad; do fail "fuzz: $name"; done
    [ "$status" -eq 0 ] || [ -n "$bad" ] || fail "fuzz: the fuzz targets did not build"
}

for stage in "${stages[@]}"; do
    case $stage in
    linux) ctest_stage linux "Linux build: unit and end-to-end tests" ;;
    win32) ctest_stage win32 "Windows build: static check, unit and end-to-end tests under Wine" ;;
    # The kit's tests make programs with builds of their own, not this one's: the Linux run has them.
    asan) ctest_stage asan "Sanitizer build: unit tests" -LE "e2e|kit" ;;
    fuzz) fuzz_stage ;;
    esac
done

echo "tests: $passed passed, $failed failed"
if [ ${#failures[@]} -gt 0 ]; then
    echo "Failed:"
    printf '  %s\n' "${failures[@]}"
fi
[ "$failed" -eq 0 ]
