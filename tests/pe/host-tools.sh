#!/usr/bin/env bash
# A cross build started with the target's toolchain and compilers in the environment (CMake reads
# CMAKE_TOOLCHAIN_FILE, CC and CXX from there for a new build folder) still makes its host tools
# for the build machine, once, without recursing: configures tools/icotool as a cross build that
# way, builds it, and runs the host icotool it made.
#
#   bash host-tools.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAILED: $*"; [ -f "$work/log" ] && tail -n 30 "$work/log"; exit 1; }

CMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-i686.cmake" CC=i686-w64-mingw32-gcc \
  CXX=i686-w64-mingw32-g++ CFLAGS=-m32 CXXFLAGS=-m32 LDFLAGS=-m32 \
  timeout 240 bash -c 'cmake -S "$1/tools/icotool" -B "$2/build" && cmake --build "$2/build"' \
  _ "$src" "$work" >"$work/log" 2>&1 || fail "the cross build of tools/icotool"

grep -q "i686-w64-mingw32" "$work/build/CMakeCache.txt" || fail "the outer build is not a cross build"
tool="$work/build/host/icotool"
[ -x "$tool" ] || fail "no host icotool at $tool"
# ELF magic, class and machine: those of the cmake running this test.
id() { od -An -tx1 -N20 "$1" | tr -d ' \n' | sed 's/^\(........\)\(..\).*\(....\)$/\1 \2 \3/'; }
[ "$(id "$tool")" = "$(id "$(command -v cmake)")" ] ||
  fail "icotool is not a program of the build machine: $(id "$tool") (ELF magic, class, machine)" \
       "where cmake has $(id "$(command -v cmake)")"
"$tool" png "$src/resources/reader.xpm" "$work/icon.png" >>"$work/log" 2>&1 ||
  fail "the host icotool does not run"
[ "$(od -An -tx1 -N4 "$work/icon.png" | tr -d ' ')" = "89504e47" ] || fail "icotool wrote no PNG"
echo "host icotool: $(id "$tool"), as cmake's; it ran and wrote a PNG"
