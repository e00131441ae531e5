#pragma once
// Reads the classic text form of a form description into a tree, without knowing any class:
//
//   object Form1: TForm1
//     Caption = 'Form1'
//     Font.Style = [fsBold, fsUnderline]
//     Lines.Strings = (
//       're1')
//     object Panel1: TPanel ... end
//   end
//
// Strings are 8-bit (Windows-1252) byte strings: quoted runs with '' for a quote, #nnn codes
// (0 to 255) and '+' joins across lines. Every syntax fault throws EFormError whose message is
// "source:line:column: Path.Of.Control: what was found; what was expected".
#include "Exception.h"

#include <string>
#include <string_view>
#include <vector>

namespace vcl::dfm {

struct Position {
    int line = 0;   // 1-based
    int column = 0; // 1-based, in bytes
};

struct Value {
    enum class Kind { Integer, Float, String, Identifier, Set, List, Binary };
    Kind kind = Kind::Integer;
    Position pos;
    long long integer = 0;           // Integer (decimal, or $hex)
    double real = 0;                 // Float
    std::string text;                // String: the decoded bytes; Identifier: the name (True/False too)
    std::vector<std::string> names;  // Set: the identifiers between [ ]
    std::vector<Value> items;        // List: the values between ( )
    std::string bytes;               // Binary: the bytes decoded from {hex}
};

struct Property {
    std::string name; // as written, dotted for nested properties: "Font.Name", "Lines.Strings"
    Position pos;     // of the name
    Value value;
};

struct Object {
    std::string name;      // "Panel1"
    std::string className; // "TPanel"
    Position pos;          // of the keyword "object"
    std::vector<Property> properties; // in the order written
    std::vector<Object> children;     // in the order written
};

// Parses one description whose root is a single object. sourceName is used in messages
// ("Unit1.dfm"). Nesting deeper than MaxDepth objects is an error rather than a crash.
constexpr int MaxDepth = 64;
Object Parse(std::string_view text, const std::string& sourceName);

} // namespace vcl::dfm
