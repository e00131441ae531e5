# Writes the C++ sources of a form description, with the icon's bytes spliced into its empty
# "Icon.Data = {}" as one line of hex (so that every position the reader reports still names
# the line and column of the description as written). They define:
# - SYMBOL, SYMBOL_packed_size and SYMBOL_size: the description's text, compressed (embed);
# - vcl::FormData SYMBOL_form, what the form is built from (vcl/FormData.h). With FORMC and
#   HEADER that is construction data: formc reads and checks the description as the program
#   would, against the form class HEADER declares, and a fault is a build error with the
#   program's message; the text then goes to TEXT_OUT, apart, so that a program which does not
#   use it links none of it. Without them the program reads the text in OUT when it starts, so a
#   description that is broken on purpose builds and shows its fault at run time.
#   cmake -DDFM=in.dfm -DICON=icon.ico(optional) -DSYMBOL=Unit1_dfm -DOUT=out.cpp
#         -DEMBED=path/to/embed [-DFORMC=path/to/formc -DHEADER=Unit1.h -DTEXT_OUT=text.cpp]
#         -P EmbedDfm.cmake
# The name in messages is SYMBOL's file: Unit1_dfm reads as Unit1.dfm.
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
string(REGEX REPLACE "_dfm$" ".dfm" source "${SYMBOL}")
file(WRITE "${OUT}.dfm" "${text}")
execute_process(COMMAND "${EMBED}" "${SYMBOL}" "${OUT}.dfm" "${OUT}.text" "${DFM}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUT}.dfm" "${OUT}.text")
  message(FATAL_ERROR "embed failed on ${DFM}: ${result}")
endif()
if(FORMC AND NOT TEXT_OUT)
  message(FATAL_ERROR "EmbedDfm.cmake: FORMC needs TEXT_OUT")
endif()
if(FORMC)
  execute_process(COMMAND "${FORMC}" "${OUT}.dfm" "${source}" "${HEADER}" "${SYMBOL}_form"
                  OUTPUT_VARIABLE form RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(REMOVE "${OUT}.dfm" "${OUT}.text")
    message(FATAL_ERROR "${DFM}: the form description has a fault (above)")
  endif()
  set(by "formc")
else()
  set(form "#include \"FormData.h\"
#include \"FormReader.h\"
#include \"Inflate.h\"

namespace {

void ReadText(vcl::TForm& form, const vcl::FormData&, const std::string& source, const vcl::FormBinding& binding)
{
    std::string text;
    if (!Inflate::Raw(${SYMBOL}, ${SYMBOL}_packed_size, ${SYMBOL}_size, text))
        throw vcl::Exception(source + \": the form description compiled into this program is damaged\");
    vcl::FormReader::Read(form, text, source, binding);
}

} // namespace

extern const vcl::FormData ${SYMBOL}_form = {ReadText, nullptr, 0, nullptr, 0};
")
  set(by "embed, read as text")
endif()
file(READ "${OUT}.text" packed)
file(REMOVE "${OUT}.dfm" "${OUT}.text")
# Each part's own first line gives way to one for the whole file.
string(REGEX REPLACE "^//[^\n]*\n" "" packed "${packed}")
string(REGEX REPLACE "^//[^\n]*\n" "" form "${form}")
get_filename_component(name "${DFM}" NAME)
set(first "// Generated from ${name} by cmake/EmbedDfm.cmake")
if(FORMC)
  file(WRITE "${TEXT_OUT}" "${first} (embed); do not edit.\n${packed}")
  file(WRITE "${OUT}" "${first} (${by}); do not edit.\n${form}")
else()
  file(WRITE "${OUT}" "${first} (${by}); do not edit.\n${packed}\n${form}")
endif()
