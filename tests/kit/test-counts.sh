#!/usr/bin/env bash
# scripts/test.sh runs every stage whatever an earlier one gave and ends with one count line over
# all of them, the names of what failed and an exit status that says whether all passed. Run in
# a scratch copy of the checkout with stand-ins first on PATH for the tools it starts (setup.sh,
# cmake, ctest and the fuzz replay are the stand-ins' to answer): the test is of test.sh's own
# bookkeeping, not of the stages. Cases: all pass; a failing test in the first stage; a build
# that fails; a ctest that gives no summary.
#
#   bash test-counts.sh SOURCE_DIR WORK
set -uo pipefail
src=$1 work=$2
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
root=$work/test-counts
rm -rf "$root"
mkdir -p "$root/src/scripts" "$root/bin"
cp "$src/scripts/test.sh" "$root/src/scripts/"
# The stages' tools: what each answers comes from files the case writes.
cat >"$root/src/scripts/setup.sh" <<'SH'
exit 0
SH
cat >"$root/src/scripts/replay-fuzz-corpora.sh" <<'SH'
echo "fuzz_a: 3 corpus inputs replayed without a finding"
echo "fuzz_b: 2 corpus inputs replayed without a finding"
SH
cat >"$root/bin/cmake" <<SH
#!/bin/sh
echo "cmake \$*" >>"$root/called"
case "\$*" in --build*) preset=\${3:-}; [ -e "$root/build-fails-\$preset" ] && exit 1 ;; esac
exit 0
SH
cat >"$root/bin/ctest" <<SH
#!/bin/sh
echo "ctest \$*" >>"$root/called"
preset=\$2
[ -e "$root/no-summary-\$preset" ] && { echo "Segmentation fault"; exit 1; }
if [ -e "$root/fails-\$preset" ]; then
    echo "90% tests passed, 1 tests failed out of 10"
    echo "The following tests FAILED:"
    echo "	  7 - \$preset.broken (Failed)"
    exit 8
fi
echo "100% tests passed, 0 tests failed out of 10"
SH
chmod +x "$root/bin/cmake" "$root/bin/ctest"

run_case() { # NAME EXPECTED_STATUS EXPECTED_COUNT_LINE EXPECTED_FAILURES... (after touching its files)
    local name=$1 want_status=$2 want_count=$3
    shift 3
    rm -f "$root/called"
    (cd "$root/src" && PATH="$root/bin:$PATH" bash scripts/test.sh >"$root/out" 2>&1)
    local status=$?
    [ "$status" -eq "$want_status" ] || fail "$name: exit status $status, not $want_status: $(tail -n 8 "$root/out")"
    local count
    count=$(grep '^tests: ' "$root/out")
    [ "$count" == "$want_count" ] || fail "$name: count line '$count', not '$want_count'"
    [ "$(grep -c '^tests: ' "$root/out")" -eq 1 ] || fail "$name: more than one count line"
    local stage
    for stage in linux win32 asan; do
        grep -q "^ctest --preset $stage\|^cmake --build --preset $stage" "$root/called" ||
            fail "$name: the $stage stage did not run"
    done
    grep -q "replayed without a finding" "$root/out" || fail "$name: the fuzz stage did not run"
    local f
    for f in "$@"; do
        grep -qF "  $f" "$root/out" || fail "$name: '$f' is not among the names of what failed: $(sed -n '/^Failed:/,$p' "$root/out")"
    done
    if [ $# -eq 0 ] && grep -q '^Failed:' "$root/out"; then fail "$name: names failures where there are none"; fi
    echo "ok: $name: $count"
}

rm -f "$root"/fails-* "$root"/build-fails-* "$root"/no-summary-*
run_case "all pass" 0 "tests: 32 passed, 0 failed"
touch "$root/fails-linux"
run_case "a failing test in the first stage, the rest still run" 1 "tests: 31 passed, 1 failed" "linux: linux.broken"
rm -f "$root/fails-linux"
touch "$root/build-fails-win32"
run_case "the Windows build fails" 1 "tests: 22 passed, 1 failed" "win32: the build failed"
rm -f "$root/build-fails-win32"
touch "$root/no-summary-asan"
run_case "a ctest run without a summary counts as a failure" 1 "tests: 22 passed, 1 failed" "asan: ctest gave no summary"
echo "all cases passed"
