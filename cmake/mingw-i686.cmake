# Cross-compiling for 32-bit Windows with Debian's mingw-w64 (i686), win32 thread model: the
# program. Its runtime is smaller than the posix model's, which pulls in winpthreads; the unit
# tests need the posix model (GoogleTest uses std::mutex) and are built with
# mingw-i686-posix.cmake in a build of their own.
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686-common.cmake)
