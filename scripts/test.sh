#!/usr/bin/env bash
# Sets up what is missing, then builds and runs every test: the unit tests and the end-to-end
# tests of the Linux build, the unit tests again under AddressSanitizer and UBSan, and the fuzz
# corpora replayed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

echo "== Linux build: unit and end-to-end tests"
cmake --preset linux >/dev/null
cmake --build --preset linux -j"$jobs"
ctest --preset linux -j"$jobs"

echo "== Sanitizer build: unit tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs" -LE e2e

echo "== Fuzz corpora"
bash scripts/replay-fuzz-corpora.sh
