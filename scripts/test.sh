#!/usr/bin/env bash
# Sets up what is missing, then builds and runs every test: the unit tests and the end-to-end
# tests of the Linux build; the Windows build's static check, unit tests and end-to-end tests
# under Wine; the unit tests again under AddressSanitizer and UBSan; and the fuzz corpora
# replayed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

echo "== Linux build: unit and end-to-end tests"
cmake --preset linux >/dev/null
cmake --build --preset linux -j"$jobs"
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
ctest --preset linux -j"$jobs" | tee "$log/linux"

echo "== Windows build: static check, unit and end-to-end tests under Wine"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j"$jobs"
ctest --preset win32 -j"$jobs" | tee "$log/win32"

echo "== Sanitizer build: unit tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
# The kit's tests make programs with builds of their own, not this one's: the Linux run has them.
ctest --preset asan -j"$jobs" -LE "e2e|kit" | tee "$log/asan"

echo "== Fuzz corpora"
bash scripts/replay-fuzz-corpora.sh | tee "$log/fuzz"

# One closing line for the ctest runs and the corpora.
passed=0
for f in "$log/linux" "$log/win32" "$log/asan"; do
  n=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2 \1/p' "$f" | tail -n 1)
  passed=$((passed + ${n%% *} - ${n##* }))
done
corpora=$(grep -c "replayed without a finding" "$log/fuzz")
echo "tests: $((passed + corpora)) passed, 0 failed"
