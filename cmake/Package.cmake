# The Debian package of the Linux program, made by `cpack` in the build folder: the program, its
# desktop entry and its icon, all named after READER_EXE_NAME (make-title.sh names it after the
# title). Run under a fixed SOURCE_DATE_EPOCH (make-title.sh sets one), the package is the same
# byte for byte from any checkout.
set(CPACK_GENERATOR DEB)
# Debian package names are in lower case.
string(TOLOWER "${READER_EXE_NAME}" CPACK_PACKAGE_NAME)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Example Books")
set(CPACK_PACKAGE_CONTACT "Example Books <books@example.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Not the umask of whoever builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The window title describes the package, read when cpack runs (it is made at build time).
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/PackageTitle.cmake")
string(CONFIGURE [=[
file(READ "@READER_WINDOW_TITLE_FILE@" _title)
string(REGEX REPLACE "\r?\n$" "" _title "${_title}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${_title}: an e-book of ten articles
The e-book \"${_title}\" in a reader program of its own: one window with ten
article links, a sponsor link and the chosen article.")
]=] _config @ONLY)
file(WRITE "${CPACK_PROJECT_CONFIG_FILE}" "${_config}")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Example Books <books@example.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.example.com/books")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the window is drawn in: the classic MS Sans Serif (fonts-wine) and the stand-in for
# Arial. Without them the program picks the nearest fonts the system has, or the X server's own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-liberation")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
find_program(READER_DPKG dpkg)
if(READER_DPKG)
  execute_process(COMMAND "${READER_DPKG}" --print-architecture
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

include(CPack)
