# Puts the title's window title, as titlec read it (`titlec name`), into a file the build
# configured with "@WINDOW_TITLE@" left standing, escaped for the file's kind:
#   cmake -DTITLE=WindowTitle.txt -DIN=file.in -DOUT=file -DKIND=desktop|rc -P FillWindowTitle.cmake
file(READ "${TITLE}" WINDOW_TITLE)
string(REGEX REPLACE "\r?\n$" "" WINDOW_TITLE "${WINDOW_TITLE}")
if(KIND STREQUAL "desktop")
  # A desktop entry's value holds no line break; a backslash starts an escape.
  string(REPLACE "\\" "\\\\" WINDOW_TITLE "${WINDOW_TITLE}")
elseif(KIND STREQUAL "rc")
  # In a resource script's string a backslash starts an escape and a quote is written twice.
  string(REPLACE "\\" "\\\\" WINDOW_TITLE "${WINDOW_TITLE}")
  string(REPLACE "\"" "\"\"" WINDOW_TITLE "${WINDOW_TITLE}")
else()
  message(FATAL_ERROR "KIND is '${KIND}'; expected desktop or rc")
endif()
configure_file("${IN}" "${OUT}" @ONLY)
