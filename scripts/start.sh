#!/usr/bin/env bash
# Sets up what is missing, builds the Linux reader and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset linux >/dev/null
cmake --build --preset linux -j"$(nproc)" --target reader
exec build/linux/reader
