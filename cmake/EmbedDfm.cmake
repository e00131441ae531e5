# Writes a C++ source holding a form description as bytes, with the icon's bytes spliced into
# its empty "Icon.Data = {}" as one line of hex, so that every position the reader reports still
# names the line and column of the description as written.
#   cmake -DDFM=in.dfm -DICON=icon.ico(optional) -DSYMBOL=Unit1_dfm -DOUT=out.cpp -P EmbedDfm.cmake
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
file(WRITE "${OUT}.tmp" "${text}")
file(READ "${OUT}.tmp" bytes HEX)
file(REMOVE "${OUT}.tmp")
string(LENGTH "${bytes}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${bytes}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" body "${body}")
file(WRITE "${OUT}" "// Generated from ${DFM} by cmake/EmbedDfm.cmake; do not edit.\n"
  "extern const char ${SYMBOL}[];\nextern const unsigned ${SYMBOL}_size;\n"
  "const char ${SYMBOL}[] = {\n${body}0};\nconst unsigned ${SYMBOL}_size = ${size};\n")
