# Writes a copy of a form description with one property name misspelt, for the test of how the
# program reports a broken description.
#   cmake -DDFM=in.dfm -DFROM=PixelsPerInch -DTO=PixelsPerInh -DOUT=out.dfm -P BreakDfm.cmake
file(READ "${DFM}" text)
string(FIND "${text}" "  ${FROM} = " at)
if(at EQUAL -1)
  message(FATAL_ERROR "${DFM}: no property ${FROM} to misspell")
endif()
string(REPLACE "  ${FROM} = " "  ${TO} = " text "${text}")
file(WRITE "${OUT}" "${text}")
