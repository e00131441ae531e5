# Writes a C++ source holding a form description compressed (through the embed tool), with the
# icon's bytes spliced into its empty "Icon.Data = {}" as one line of hex, so that every position
# the reader reports still names the line and column of the description as written.
#   cmake -DDFM=in.dfm -DICON=icon.ico(optional) -DSYMBOL=Unit1_dfm -DOUT=out.cpp
#         -DEMBED=path/to/embed -P EmbedDfm.cmake
file(READ "${DFM}" text)
if(ICON AND EXISTS "${ICON}")
  file(READ "${ICON}" hex HEX)
  string(TOUPPER "${hex}" block)
  string(FIND "${text}" "Icon.Data = {}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${DFM}: no empty 'Icon.Data = {}' to put the icon into")
  endif()
  string(REPLACE "Icon.Data = {}" "Icon.Data = {${block}}" text "${text}")
endif()
file(WRITE "${OUT}.dfm" "${text}")
execute_process(COMMAND "${EMBED}" "${SYMBOL}" "${OUT}.dfm" "${OUT}" "${DFM}" RESULT_VARIABLE result)
file(REMOVE "${OUT}.dfm")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "embed failed on ${DFM}: ${result}")
endif()
