#pragma once
// A form description read at build time: construction data. The build (tools/formc) parses and
// checks the description with this toolkit's own reader and writes the data into a generated
// source; the program replays it through the same property setters, so it parses no text when
// it starts. A build that keeps the text instead (a test build of a broken description) gives
// a build function that reads the text.
//
// The code is a run of unsigned LEB128 numbers:
//   root     := class:str object                    the form's class and the form itself
//   object   := name:str pos count property... count child...
//   child    := classIndex object                   classIndex: its place in DescribableClasses()
//   property := propertyIndex value                 its place in the class's properties, then in
//                                                   its base's, and so on
//   value    := kind pos payload                    kind: a dfm::Value::Kind
//     Integer: zigzag; Float: 8 bytes of the IEEE double, low byte first;
//     String, Identifier, Binary: str; Set: count str...; List: count value...
//   str      := offset length                       bytes of the pool
//   pos      := lineDelta column                    lines since the code's previous position
#include "DfmParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vcl {

class TForm;
class FormBinding;
struct ClassInfo;
struct PropertyInfo;

struct FormData {
    // BuildFromData, or what a build that keeps the text gives. source is the description's file
    // name, for messages: "Unit1.dfm".
    void (*build)(TForm& form, const FormData& data, const std::string& source, const FormBinding& binding);
    const std::uint8_t* code;  // null when the text is kept
    std::size_t codeSize;
    const char* pool;          // the strings (Windows-1252 bytes) and binary data the code names
    std::size_t poolSize;
};

// Makes the form's controls and sets their properties as the description did. A fault that
// depends on the form (a field or handler the binding lacks) throws EFormError at the position
// of the description as written.
void BuildFromData(TForm& form, const FormData& data, const std::string& source, const FormBinding& binding);

// The classes a description may name (FindClass looks them up by name), in a fixed order.
struct FormClasses {
    const ClassInfo* const* items;
    std::size_t count;
};
FormClasses DescribableClasses();

// The property at `index` of a class's properties followed by those of its bases; null past the
// end.
const PropertyInfo* PropertyAt(const ClassInfo& info, std::size_t index);

} // namespace vcl
