# The test builds of the program for the end-to-end tests, for either platform:
#   reader_test_builds(MAIN.cpp PLATFORM-LIBRARY [EXTRA SOURCES...])
# makes
#   reader_broken     "Broken": the form description with one property misspelt
#                     (READER_BROKEN_WORD, in READER_BROKEN_DFM), for brokenform.sh
#   reader_paintfault "PaintFault": the program with PaintFault.cpp, whose first form paint
#                     throws once, for paintfault.sh
# Their file names give their application titles, "Broken" and "Paintfault".
function(reader_test_builds main platform)
  set(word PixelsPerInh)
  set(dfm "${CMAKE_CURRENT_BINARY_DIR}/Broken.dfm")
  set(cpp "${CMAKE_CURRENT_BINARY_DIR}/Broken_dfm.cpp")
  set(embed_icon "")
  set(embed_deps "")
  if(READER_ICON_ICO)
    set(embed_icon -DICON=${READER_ICON_ICO})
    set(embed_deps ${READER_ICON_ICO})
  endif()
  add_custom_command(
    OUTPUT "${dfm}"
    COMMAND ${CMAKE_COMMAND} -DDFM=${PROJECT_SOURCE_DIR}/reader/Unit1.dfm -DFROM=PixelsPerInch
            -DTO=${word} -DOUT=${dfm} -P ${PROJECT_SOURCE_DIR}/tests/e2e/BreakDfm.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/reader/Unit1.dfm ${PROJECT_SOURCE_DIR}/tests/e2e/BreakDfm.cmake
    VERBATIM)
  add_custom_command(
    OUTPUT "${cpp}"
    COMMAND ${CMAKE_COMMAND} -DDFM=${dfm} ${embed_icon} -DSYMBOL=Unit1_dfm
            -DEMBED=$<TARGET_FILE:embed> -DOUT=${cpp} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedDfm.cmake
    DEPENDS "${dfm}" ${PROJECT_SOURCE_DIR}/cmake/EmbedDfm.cmake embed ${embed_deps}
    VERBATIM)
  add_executable(reader_broken ${main} ${PROJECT_SOURCE_DIR}/reader/Unit1.cpp "${cpp}" ${ARGN})
  target_include_directories(reader_broken PRIVATE ${PROJECT_SOURCE_DIR}/reader)
  target_link_libraries(reader_broken PRIVATE reader_entry content ${platform} vcl)
  set_target_properties(reader_broken PROPERTIES OUTPUT_NAME Broken)

  add_executable(reader_paintfault ${main} ${PROJECT_SOURCE_DIR}/tests/e2e/PaintFault.cpp ${ARGN})
  target_link_libraries(reader_paintfault PRIVATE reader_entry reader_window ${platform})
  set_target_properties(reader_paintfault PROPERTIES OUTPUT_NAME PaintFault)
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    foreach(target reader_broken reader_paintfault)
      set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
      reader_link_as_program(${target})
      if(TARGET reader_icon)
        add_dependencies(${target} reader_icon)
      endif()
    endforeach()
  endif()
  set(READER_BROKEN_DFM "${dfm}" PARENT_SCOPE)
  set(READER_BROKEN_WORD "${word}" PARENT_SCOPE)
endfunction()
