# The Debian package of the Linux program, made by `cpack` in the build folder: the program, its
# desktop entry and its icon, all named after READER_EXE_NAME (make-title.sh names it after the
# title). Run under a fixed SOURCE_DATE_EPOCH (make-title.sh sets one), the package is the same
# byte for byte from any checkout. Its maintainer, homepage and version are the title's
# (title.txt's Publisher, PublisherMail, Homepage and Version, or titlec's defaults for them).
set(CPACK_GENERATOR DEB)
# Debian package names are in lower case.
string(TOLOWER "${READER_EXE_NAME}" CPACK_PACKAGE_NAME)

# What the package says of the title, as titlec reads it from title.txt, made anew whenever a
# file of the title changes; and the copyright file made from it.
set(_facts "${CMAKE_BINARY_DIR}/PackageFacts.txt")
set(_copyright "${CMAKE_BINARY_DIR}/copyright")
file(GLOB _title_files LIST_DIRECTORIES false CONFIGURE_DEPENDS "${READER_TITLE_DIR}/*")
add_custom_command(
  OUTPUT "${_facts}"
  COMMAND titlec package "${READER_TITLE_DIR}" -o "${_facts}"
  DEPENDS titlec ${_title_files}
  COMMENT "Reading the package's facts of ${READER_TITLE_DIR}"
  VERBATIM)
add_custom_command(
  OUTPUT "${_copyright}"
  COMMAND ${CMAKE_COMMAND} "-DFACTS=${_facts}" "-DPACKAGE=${CPACK_PACKAGE_NAME}" "-DOUT=${_copyright}"
          -P "${PROJECT_SOURCE_DIR}/cmake/DebCopyright.cmake"
  DEPENDS "${_facts}" "${PROJECT_SOURCE_DIR}/cmake/DebCopyright.cmake"
  VERBATIM)
add_custom_target(package_facts ALL DEPENDS "${_facts}" "${_copyright}")
install(FILES "${_copyright}" DESTINATION share/doc/${CPACK_PACKAGE_NAME})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Not the umask of whoever builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The window title describes the package, read when cpack runs (it is made at build time).
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/PackageTitle.cmake")
string(CONFIGURE [=[
file(STRINGS "@_facts@" _facts ENCODING UTF-8)
foreach(_line IN LISTS _facts)
  if(_line MATCHES "^([A-Za-z]+): (.*)$")
    set(_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
set(CPACK_PACKAGE_VERSION "${_Version}")
set(CPACK_DEBIAN_PACKAGE_VERSION "${_Version}")
set(CPACK_PACKAGE_VENDOR "${_Publisher}")
set(CPACK_PACKAGE_CONTACT "${_Publisher} <${_PublisherMail}>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${_Publisher} <${_PublisherMail}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${_Homepage}")
file(READ "@READER_WINDOW_TITLE_FILE@" _title)
string(REGEX REPLACE "\r?\n$" "" _title "${_title}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${_title}: an e-book of ten articles
The e-book \"${_title}\" in a reader program of its own: one window with ten
article links, a sponsor link and the chosen article.")
]=] _config @ONLY)
file(WRITE "${CPACK_PROJECT_CONFIG_FILE}" "${_config}")

# Placeholders until cpack reads the title's own (above); configuring wants them set.
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Example Books <books@example.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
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
