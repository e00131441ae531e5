#!/usr/bin/env bash
# Sets up what is missing for the Linux program alone, builds it and starts it.
set -euo pipefail
case ${1:-} in
-h | --help)
    cat <<'USAGE'
usage: bash scripts/start.sh

Installs what building and running the Linux program needs if it is missing (scripts/setup.sh
--run: the compiler, cmake, zlib, the X11 development packages and the fonts; as root or with
sudo), builds build/linux/reader (preset linux, the program alone, no tests) and starts it.
The full set for the tests and the Windows build is installed by scripts/test.sh.
USAGE
    exit 0 ;;
"") ;;
*) echo "usage: bash scripts/start.sh" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
bash scripts/setup.sh --run
# The tests need GoogleTest, which this set leaves out; a folder the tests configured keeps them.
tests=OFF
[ -f build/linux/CMakeCache.txt ] && grep -q '^READER_TESTS:BOOL=ON' build/linux/CMakeCache.txt && tests=ON
cmake --preset linux -DREADER_TESTS=$tests >/dev/null
cmake --build --preset linux -j"$(nproc)" --target reader
exec build/linux/reader
