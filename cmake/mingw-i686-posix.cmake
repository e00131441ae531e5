# Cross-compiling for 32-bit Windows with Debian's mingw-w64 (i686), posix thread model: the
# unit tests, as GoogleTest needs std::mutex, which the win32 model's compilers lack.
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686-common.cmake)
