# Running the Windows build's tests under Wine, from tests/CMakeLists.txt of a cross build.
#
# One prefix per screen density, made by scripts/wine-prefix.sh (the classic faces, the density,
# the browser hand-off): READER_WINE_PREFIX_96, _120, _144 and _192 (READER_WINE_DENSITIES). Tests
# that run under Wine name the fixture of theirs, e.g. wine.prefix96, in FIXTURES_REQUIRED and
# run their programs through cmake/wine-run.sh (READER_WINE_RUN):
#   bash ${READER_WINE_RUN} ${READER_WINE_PREFIX_96} 96 PROGRAM ARGS...
# which also makes the prefix if it is not there yet.
#
# The headless unit tests run in a prefix of their own, READER_WINE_PREFIX_UNIT (96 dpi), made
# by that script when GoogleTest's discovery first runs them at build time, before any fixture
# can. They run without a display, and the first program of a Wine server session picks the
# display driver for all that follow: sharing a prefix (and so a server) with the end-to-end
# tests, a unit test starting first would leave the reader without a window.
set(READER_WINE_DENSITIES 96 120 144 192)
foreach(dpi ${READER_WINE_DENSITIES})
  set(READER_WINE_PREFIX_${dpi} "${CMAKE_BINARY_DIR}/wine/prefix-${dpi}" CACHE PATH
      "The Wine prefix at ${dpi} dpi the Windows build's tests run in")
endforeach()
set(READER_WINE_PREFIX_UNIT "${CMAKE_BINARY_DIR}/wine/prefix-unit" CACHE PATH
    "The Wine prefix the Windows build's unit tests run in")
set(READER_WINE_RUN "${PROJECT_SOURCE_DIR}/cmake/wine-run.sh")

if(READER_UNIT_TESTS_ONLY)
  # Read when each test program is made, so the discovered tests run through it as well.
  set(CMAKE_CROSSCOMPILING_EMULATOR bash "${READER_WINE_RUN}" "${READER_WINE_PREFIX_UNIT}" 96)
  return()
endif()

foreach(dpi ${READER_WINE_DENSITIES})
  add_test(NAME wine.prefix${dpi}
           COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh" "${READER_WINE_PREFIX_${dpi}}"
                   ${dpi})
  set_tests_properties(wine.prefix${dpi} PROPERTIES FIXTURES_SETUP wine.prefix${dpi}
                                                    LABELS wine TIMEOUT 300)
endforeach()

# The unit tests, built with the posix thread model in unit-tests/ and run by this tree's ctest.
function(reader_add_windows_unit_tests)
  include(ExternalProject)
  set(dir "${CMAKE_BINARY_DIR}/unit-tests")
  set(deps "")
  foreach(tool titlec icotool)
    if(TARGET ${tool}_host)
      list(APPEND deps ${tool}_host)
    endif()
  endforeach()
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(build_cmd $(MAKE) -C "${dir}" vcl_tests reader_tests)
  else()
    set(build_cmd ${CMAKE_COMMAND} --build "${dir}" --target vcl_tests reader_tests)
  endif()
  ExternalProject_Add(unit_tests
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${dir}"
    CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env --unset=CMAKE_TOOLCHAIN_FILE --unset=CC --unset=CXX
                      ${CMAKE_COMMAND} -G "${CMAKE_GENERATOR}" -S "${PROJECT_SOURCE_DIR}" -B "${dir}"
                      "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-i686-posix.cmake"
                      "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}"
                      -DREADER_UNIT_TESTS_ONLY=ON
                      "-DREADER_TITLE_DIR=${READER_TITLE_DIR}"
                      "-DREADER_EXE_NAME=${READER_EXE_NAME}"
                      "-DTITLEC_EXECUTABLE=$<TARGET_FILE:titlec>"
                      "-DICOTOOL_EXECUTABLE=$<TARGET_FILE:icotool>"
                      "-DREADER_HOST_CXX_COMPILER=${READER_HOST_CXX_COMPILER}"
                      "-DREADER_WINE_PREFIX_96=${READER_WINE_PREFIX_96}"
                      "-DREADER_WINE_PREFIX_120=${READER_WINE_PREFIX_120}"
                      "-DREADER_WINE_PREFIX_UNIT=${READER_WINE_PREFIX_UNIT}"
    BUILD_COMMAND ${build_cmd}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    DEPENDS ${deps})
  # ctest skips a missing folder without a word; a failing stand-in says the tests are missing.
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/unit-tests.cmake"
       "if(EXISTS \"${dir}/CTestTestfile.cmake\")\n"
       "  subdirs(\"${dir}\")\n"
       "else()\n"
       "  add_test(unit_tests.built bash -c \"echo 'no unit tests in ${dir}: build first'; exit 1\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
               "${CMAKE_CURRENT_BINARY_DIR}/unit-tests.cmake")
endfunction()
