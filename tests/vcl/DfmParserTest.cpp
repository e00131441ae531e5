/*
 * Feeds form descriptions to Parse and checks the tree, the source positions and the error
 * messages that come back. A parsed tree is flattened by the Dump functions into indented text, so
 * a single string comparison covers names, classes, value kinds, bytes and order. Malformed
 * snippets must throw EFormError, whose message is checked for its position, its object path and a
 * phrase. Two tables drive most of the cases; the tests after them use one longer sample and
 * generated nesting to check positions, the depth limit and input cut off at every length.
 */
#include "DfmParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using vcl::EFormError;
using vcl::dfm::Object;
using vcl::dfm::Parse;
using vcl::dfm::Value;

namespace {

// Strings are shown with C escapes for every byte outside printable ASCII, so an expected tree
// says exactly which bytes were decoded.
std::string Quote(const std::string& bytes)
{
    static const char Hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    // The loop variable is unsigned because a plain char may be signed; a byte such as 0xE9 would
    // then be negative and index outside Hex.
    for (unsigned char c : bytes) {
        // The quote and the backslash are escaped as well, so a quote inside the text can't be
        // mistaken for the closing one, nor a real backslash for the start of an escape.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            // The high four bits come first: 0xE9 gives 14 and then 9, written as \xE9.
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out + "\"";
}

// Writes a value on one line, led by its kind, so that values which look alike still differ. The
// input 1e3 gives "float 1000", which does not match "int 1000", and the name alTop gives "ident
// alTop" where a string would be quoted. Lists call this function again for their items.
std::string Dump(const Value& v)
{
    switch (v.kind) {
    case Value::Kind::Integer:
        return "int " + std::to_string(v.integer);
    case Value::Kind::Float: {
        char buffer[40];
        // Fifteen significant digits hide the rounding of binary fractions, and %g drops trailing
        // zeros, so -2.5E-3 is written as -0.0025.
        std::snprintf(buffer, sizeof buffer, "float %.15g", v.real);
        return buffer;
    }
    case Value::Kind::String:
        return "str " + Quote(v.text);
    case Value::Kind::Identifier:
        return "ident " + v.text;
    case Value::Kind::Set: {
        std::string out = "set [";
        // The separator goes before each name but the first, so an empty set comes out as "set
        // []".
        for (size_t i = 0; i < v.names.size(); ++i)
            out += (i ? ", " : "") + v.names[i];
        return out + "]";
    }
    case Value::Kind::List: {
        std::string out = "list (";
        for (size_t i = 0; i < v.items.size(); ++i)
            out += (i ? ", " : "") + Dump(v.items[i]);
        return out + ")";
    }
    case Value::Kind::Binary: {
        static const char Hex[] = "0123456789ABCDEF";
        std::string out = "bin";
        // Each byte brings its own leading space, so empty data is just "bin" with nothing after
        // it.
        for (unsigned char c : v.bytes) {
            out += ' ';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
        return out;
    }
    }
    // Reached only by a kind that has no case above; the mark then shows up in the dumped tree as
    // a mismatch.
    return "?";
}

// Appends the object's own line, then its properties, then its children, two spaces deeper per
// level. Both groups keep the order in which the parser stored them, so a reordering shows as a
// difference. Printing properties first loses nothing, since the PropertyAfterChild case requires
// the parser to reject a property that follows a child.
void Dump(const Object& o, const std::string& indent, std::string& out)
{
    out += indent + o.name + ": " + o.className + "\n";
    for (const auto& p : o.properties)
        out += indent + "  " + p.name + " = " + Dump(p.value) + "\n";
    for (const auto& c : o.children)
        Dump(c, indent + "  ", out);
}

std::string Dump(const Object& o)
{
    std::string out;
    Dump(o, "", out);
    return out;
}

// One snippet and the exact dump expected from it. The name becomes part of the test's name, so it
// must be unique in the table and hold only letters, digits and underscores.
struct GoodCase {
    const char* name;
    std::string text;
    std::string tree;
};

// GoogleTest prints a parameter through this operator; without it, a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const GoodCase& c) { return os << c.name; }

// Some rows pin down rules that are easy to break. A sign belongs to the number, so
// -$8000000000000000 is accepted as the lowest 64-bit integer, although the same digits without
// the minus are out of range. Codes after '#' are decimal even with a leading zero, so #067 is
// 'C'. In a list, blank space between strings starts a new item, while '+' or direct contact joins
// them: ('a' + 'b' 'c'#13 + 'd') holds two items, "ab" and "c\x0Dd".
const GoodCase GoodCases[] = {
    {"Minimal", "object Form1: TForm1\nend", "Form1: TForm1\n"},
    {"OneLine", "object Form1: TForm1 Left = 1 end", "Form1: TForm1\n  Left = int 1\n"},
    {"KeywordsInAnyCase", "OBJECT Form1: TForm1\n  Object Panel1: TPanel END\nEnd\n",
     "Form1: TForm1\n  Panel1: TPanel\n"},
    {"NamesThatStartLikeKeywords", "object Form1: TForm1\n  endless = 1\n  objects = 2\n  Inherit = 3\nend",
     "Form1: TForm1\n  endless = int 1\n  objects = int 2\n  Inherit = int 3\n"},
    {"Integers",
     "object A: T\n  Left = 24\n  Top = -3\n  Zero = 0\n  Color = $00FF8000\n  Low = $ff\n  Neg = -$10\nend",
     "A: T\n  Left = int 24\n  Top = int -3\n  Zero = int 0\n  Color = int 16744448\n  Low = int 255\n"
     "  Neg = int -16\n"},
    {"IntegerLimits",
     "object A: T\n  Max = 9223372036854775807\n  Min = -9223372036854775808\n"
     "  HexMax = $7FFFFFFFFFFFFFFF\n  HexMin = -$8000000000000000\nend",
     "A: T\n  Max = int 9223372036854775807\n  Min = int -9223372036854775808\n"
     "  HexMax = int 9223372036854775807\n  HexMin = int -9223372036854775808\n"},
    {"Floats", "object A: T\n  Ratio = 1.5\n  Small = -2.5E-3\n  Big = 1e3\n  Plus = 7.25e+2\nend",
     "A: T\n  Ratio = float 1.5\n  Small = float -0.0025\n  Big = float 1000\n  Plus = float 725\n"},
    {"Identifiers", "object A: T\n  Align = alTop\n  Visible = False\n  AutoSize = True\n  _x9 = _y\nend",
     "A: T\n  Align = ident alTop\n  Visible = ident False\n  AutoSize = ident True\n  _x9 = ident _y\n"},
    {"DottedPropertyNames", "object A: T\n  Font.Name = 'Arial'\n  A.B.C = 1\nend",
     "A: T\n  Font.Name = str \"Arial\"\n  A.B.C = int 1\n"},
    {"StringQuotes", "object A: T\n  S1 = ''\n  S2 = ''''\n  S3 = 'it''s'\n  S4 = '\"\\'\nend",
     "A: T\n  S1 = str \"\"\n  S2 = str \"'\"\n  S3 = str \"it's\"\n  S4 = str \"\\x22\\x5C\"\n"},
    {"StringCodes", "object A: T\n  S1 = #0#255\n  S2 = 'a'#13#10'b'\n  S3 = #65'B'#067\n  S4 = #9\nend",
     "A: T\n  S1 = str \"\\x00\\xFF\"\n  S2 = str \"a\\x0D\\x0Ab\"\n  S3 = str \"ABC\"\n  S4 = str \"\\x09\"\n"},
    {"StringJoins", "object A: T\n  S = 'one ' +\n    'two' + #13 +\n\n    'three'\n  T = 'x'+'y'\nend",
     "A: T\n  S = str \"one two\\x0Dthree\"\n  T = str \"xy\"\n"},
    {"StringBytesPassThrough", "object A: T\n  S = 'caf\xE9\tbar\x01'\nend",
     "A: T\n  S = str \"caf\\xE9\\x09bar\\x01\"\n"},
    {"Sets", "object A: T\n  S1 = []\n  S2 = [fsBold]\n  S3 = [fsBold, fsUnderline]\n  S4 = [ a ,b,\n c ]\nend",
     "A: T\n  S1 = set []\n  S2 = set [fsBold]\n  S3 = set [fsBold, fsUnderline]\n  S4 = set [a, b, c]\n"},
    {"Lists",
     "object A: T\n  L1 = ()\n  L2 = (\n    're1'\n    're2')\n  L3 = (1 -2 alTop 'x' 1.5)\n"
     "  L4 = ('a' + 'b' 'c'#13 +\n  'd')\nend",
     "A: T\n  L1 = list ()\n  L2 = list (str \"re1\", str \"re2\")\n"
     "  L3 = list (int 1, int -2, ident alTop, str \"x\", float 1.5)\n"
     "  L4 = list (str \"ab\", str \"c\\x0Dd\")\n"},
    {"Binary", "object A: T\n  B1 = {}\n  B2 = {00ff}\n  B3 = {\n    0A0B\n    0c 0D FF\n  }\nend",
     "A: T\n  B1 = bin\n  B2 = bin 00 FF\n  B3 = bin 0A 0B 0C 0D FF\n"},
    {"NestedInOrder",
     "object F: TF\n  P = 1\n  object A: TA\n    object A1: TA1\n    end\n  end\n  object B: TB\n    Q = 2\n  end\nend",
     "F: TF\n  P = int 1\n  A: TA\n    A1: TA1\n  B: TB\n    Q = int 2\n"},
    {"LineEndings", "object A: T\r\n  X = 1\r  Y = 2\r\nend\r\n", "A: T\n  X = int 1\n  Y = int 2\n"},
    {"BlankAroundEverything", "\n\t object  A :T \f\v\n  X=1\n  Y   =   [ ]\nend \n\n",
     "A: T\n  X = int 1\n  Y = set []\n"},
};

class DfmGood : public testing::TestWithParam<GoodCase> {};

// Runs once per row of GoodCases, so a failing snippet does not keep the others from being tested.
TEST_P(DfmGood, GivesTree)
{
    const GoodCase& c = GetParam();
    try {
        EXPECT_EQ(Dump(Parse(c.text, "Unit1.dfm")), c.tree);
    } catch (const EFormError& e) {
        // Catching the error here puts the parser's own message, with its line and column, into
        // the test report.
        ADD_FAILURE() << "unexpected error: " << e.Message();
    }
}

// The lambda names each test after its row instead of its index, so a single snippet can be picked
// by name in a test filter.
INSTANTIATE_TEST_SUITE_P(Snippets, DfmGood, testing::ValuesIn(GoodCases),
                         [](const testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

// A snippet that must fail, with the message split in two: prefix is compared exactly, while says
// need only occur somewhere after it. The path in the prefix is "(root)" until the root object's
// name has been read, so a dotted name is reported under "(root)" but a missing colon after Form1
// under "Form1".
struct BadCase {
    const char* name;
    std::string text;
    std::string prefix; // "source:line:column: path: "
    std::string says;   // a phrase the rest of the message must hold
};

std::ostream& operator<<(std::ostream& os, const BadCase& c) { return os << c.name; }

// The position is that of the token that could not be accepted, which may lie on a later line:
// "Left =" followed by "end" is reported at the 'end'. An unclosed string is reported at the quote
// that opens the unclosed piece, so 'a'#13'abc points at column 19, not 13. In
// BinaryMissingCloseBeforeEnd the 'e' of "end" still counts as a hex digit, so the complaint is
// about the 'n'. NulByte passes its length of 24, since a string built from the bare literal would
// stop at the zero byte.
const BadCase BadCases[] = {
    {"EmptyInput", "", "Unit1.dfm:1:1: (root): ", "found an empty description; expected 'object'"},
    {"BlankInput", "  \n  ", "Unit1.dfm:2:3: (root): ", "found only blank space; expected 'object'"},
    {"NoObjectKeyword", "form Form1: TForm1\nend", "Unit1.dfm:1:1: (root): ", "found the name 'form'; expected 'object'"},
    {"InheritedRoot", "inherited Form1: TForm1\nend", "Unit1.dfm:1:1: (root): ",
     "found 'inherited'; expected 'object' (only 'object' is supported)"},
    {"InlineChild", "object Form1: TForm1\n  inline Frame1: TFrame1\n  end\nend", "Unit1.dfm:2:3: Form1: ",
     "only 'object' is supported"},
    {"MissingName", "object : TForm1\nend", "Unit1.dfm:1:8: (root): ", "found ':'; expected an object name"},
    {"DottedObjectName", "object A.B: T\nend", "Unit1.dfm:1:8: (root): ", "found the name 'A.B'; expected an object name"},
    {"MissingColon", "object Form1 TForm1\nend", "Unit1.dfm:1:14: Form1: ",
     "found the name 'TForm1'; expected ':' and a class name"},
    {"MissingClass", "object Form1:\nend", "Unit1.dfm:2:1: Form1: ", "found 'end'; expected a class name"},
    {"MissingEnd", "object Form1: TForm1\n  Left = 1\n", "Unit1.dfm:3:1: Form1: ",
     "found the end of the input; expected a property name, 'object' or 'end' to close 'object Form1' opened at 1:1"},
    {"MissingEndOfChild", "object Form1: TForm1\n  object Panel1: TPanel\n    Left = 1\nend\n",
     "Unit1.dfm:5:1: Form1: ", "found the end of the input; expected 'object' or 'end' to close 'object Form1'"},
    {"MissingEndInsideChild", "object Form1: TForm1\n  object Panel1: TPanel\n    Left = 1\n",
     "Unit1.dfm:4:1: Form1.Panel1: ", "expected a property name, 'object' or 'end' to close 'object Panel1' opened at 2:3"},
    {"EqualsWithoutName", "object Form1: TForm1\n  object Panel1: TPanel\n    object Label3: TLabel\n      = 5\n",
     "Unit1.dfm:4:7: Form1.Panel1.Label3: ", "found '='; expected a property name, 'object' or 'end'"},
    {"MissingEquals", "object Form1: TForm1\n  Left 5\nend", "Unit1.dfm:2:8: Form1: ",
     "found the number 5; expected '=' after the property name 'Left'"},
    {"MissingValue", "object Form1: TForm1\n  Left =\nend", "Unit1.dfm:3:1: Form1: ", "found 'end'; expected a value"},
    {"KeywordAsValue", "object Form1: TForm1\n  Align = object\nend", "Unit1.dfm:2:11: Form1: ",
     "found 'object'; expected a value"},
    {"DottedValue", "object Form1: TForm1\n  Align = al.Top\nend", "Unit1.dfm:2:11: Form1: ",
     "found the name 'al.Top'; expected a value"},
    {"PropertyAfterChild", "object Form1: TForm1\n  object P: TPanel\n  end\n  Left = 1\nend",
     "Unit1.dfm:4:3: Form1: ", "found the property 'Left' after a child object; expected 'object' or 'end'"},
    {"TrailingName", "object Form1: TForm1\nend\nx", "Unit1.dfm:3:1: Form1: ",
     "found the name 'x'; expected nothing after the 'end' of the root object"},
    {"SecondRoot", "object A: T\nend\nobject B: T\nend", "Unit1.dfm:3:1: A: ", "found 'object'; expected nothing"},
    {"StringAtEndOfLine", "object Form1: TForm1\n  Caption = 'abc\n  Left = 1\nend", "Unit1.dfm:2:13: Form1: ",
     "found a string that is not closed before the end of the line; expected a closing quote"},
    {"StringAtEndOfInput", "object Form1: TForm1\n  Caption = 'a'#13'abc", "Unit1.dfm:2:19: Form1: ",
     "not closed before the end of the line"},
    {"StringAtCarriageReturn", "object A: T\r\n  S = 'x\r\nend", "Unit1.dfm:2:7: A: ", "not closed"},
    {"CodeTooBig", "object Form1: TForm1\n  Caption = 'a'#256\nend", "Unit1.dfm:2:16: Form1: ",
     "found the character code #256, which does not fit in one byte; expected a code from #0 to #255"},
    {"CodeHuge", "object A: T\n  S = #99999999999999999999999\nend", "Unit1.dfm:2:7: A: ", "does not fit in one byte"},
    {"HashWithoutDigits", "object A: T\n  S = 'a'#\nend", "Unit1.dfm:2:10: A: ", "found '#' without a character code"},
    {"HashHex", "object A: T\n  S = #$41\nend", "Unit1.dfm:2:7: A: ", "expected decimal digits after '#'"},
    {"PlusBeforeEnd", "object A: T\n  S = 'a' +\nend", "Unit1.dfm:3:1: A: ", "found 'end'; expected a string to join after '+'"},
    {"PlusBeforeNumber", "object A: T\n  S = 'a' + 1\nend", "Unit1.dfm:2:13: A: ", "found the number 1; expected a string to join"},
    {"PlusAfterNumber", "object A: T\n  N = 1 + 2\nend", "Unit1.dfm:2:9: A: ", "found '+'; expected a property name"},
    {"NumberIntoName", "object A: T\n  Left = 12ab\nend", "Unit1.dfm:2:10: A: ", "found the malformed number '12ab'"},
    {"DollarAlone", "object A: T\n  Color = $\nend", "Unit1.dfm:2:11: A: ", "found the malformed number '$'"},
    {"HexBadDigit", "object A: T\n  Color = $FFG0\nend", "Unit1.dfm:2:11: A: ", "found the malformed number '$FFG0'"},
    {"TwoPoints", "object A: T\n  R = -1.2.3\nend", "Unit1.dfm:2:7: A: ", "found the malformed number '-1.2.3'"},
    {"PointWithoutDigits", "object A: T\n  R = 1.\nend", "Unit1.dfm:2:7: A: ", "found the malformed number '1.'"},
    {"MinusAlone", "object A: T\n  Left = -x\nend", "Unit1.dfm:2:10: A: ", "found '-'; expected a value"},
    {"IntegerTooBig", "object A: T\n  N = 9223372036854775808\nend", "Unit1.dfm:2:7: A: ",
     "found the number 9223372036854775808, which is out of range"},
    {"IntegerTooSmall", "object A: T\n  N = -9223372036854775809\nend", "Unit1.dfm:2:7: A: ", "which is out of range"},
    {"HexTooBig", "object A: T\n  N = $8000000000000000\nend", "Unit1.dfm:2:7: A: ", "which is out of range"},
    {"FloatTooBig", "object A: T\n  R = 1e999\nend", "Unit1.dfm:2:7: A: ", "found the number 1e999, which is out of range"},
    {"SetNotClosed", "object A: T\n  Font.Style = [fsBold\nend", "Unit1.dfm:3:1: A: ",
     "found 'end'; expected ',' or ']' to close the set opened at 2:16"},
    {"SetAtEndOfInput", "object A: T\n  S = [a,", "Unit1.dfm:2:10: A: ", "found the end of the input; expected a set element name"},
    {"SetTrailingComma", "object A: T\n  S = [a,]\nend", "Unit1.dfm:2:10: A: ", "found ']'; expected a set element name"},
    {"SetOfNumbers", "object A: T\n  S = [1]\nend", "Unit1.dfm:2:8: A: ",
     "found the number 1; expected a set element name or ']' to close the set opened at 2:7"},
    {"ListNotClosed", "object A: T\n  Lines.Strings = (\n    'a'\nend", "Unit1.dfm:4:1: A: ",
     "found 'end'; expected a string, number or name as a list item, or ')' to close the list opened at 2:19"},
    {"ListAtEndOfInput", "object A: T\n  L = ('a'", "Unit1.dfm:2:11: A: ", "found the end of the input; expected a string, number"},
    {"ListOfSets", "object A: T\n  L = ([a])\nend", "Unit1.dfm:2:8: A: ", "found '['; expected a string, number or name"},
    {"BinaryNotClosed", "object A: T\n  Icon.Data = {\n    0A0B\n", "Unit1.dfm:4:1: A: ",
     "found the end of the input; expected '}' to close the binary data opened at 2:15"},
    {"BinaryOddDigits", "object A: T\n  B = {\n  0A0\n  }\nend", "Unit1.dfm:2:7: A: ",
     "found binary data with an odd number of hex digits (3); expected two hex digits for every byte"},
    {"BinaryBadDigit", "object A: T\n  B = {0A\n  0G}\nend", "Unit1.dfm:3:4: A: ",
     "found 'G' inside binary data; expected hex digits or '}' to close the binary data opened at 2:7"},
    {"BinaryMissingCloseBeforeEnd", "object A: T\n  B = {0A\nend", "Unit1.dfm:3:2: A: ", "found 'n' inside binary data"},
    {"StrayPercent", "object A: T\n  % = 1\nend", "Unit1.dfm:2:3: A: ", "found '%'; expected a property name"},
    {"StrayAt", "object A: T\n  Left = @\nend", "Unit1.dfm:2:10: A: ", "found '@'; expected a value"},
    {"StrayClosingBrace", "object A: T\n  }\nend", "Unit1.dfm:2:3: A: ", "found '}'; expected a property name"},
    {"NonAsciiOutsideString", "object A: T\n  Caption = \xE9t\xE9\nend", "Unit1.dfm:2:13: A: ",
     "found the byte 0xE9, which is not ASCII; expected ASCII text"},
    {"ByteOrderMark", "\xEF\xBB\xBFobject A: T\nend", "Unit1.dfm:1:1: (root): ", "found the byte 0xEF, which is not ASCII"},
    {"ControlByte", "object A: T\n  \x01\nend", "Unit1.dfm:2:3: A: ",
     "found the control byte 0x01; expected printable text"},
    {"NulByte", std::string("object A: T\n  X = 1\0\nend", 24), "Unit1.dfm:2:8: A: ", "found the control byte 0x00"},
};

class DfmBad : public testing::TestWithParam<BadCase> {};

// Checks the message text and the separate Source(), Line() and Column() values, which must agree
// with each other.
TEST_P(DfmBad, GivesPositionedError)
{
    const BadCase& c = GetParam();
    try {
        Object o = Parse(c.text, "Unit1.dfm");
        // Reached only when Parse returned normally; the dump shows what it made of the malformed
        // text.
        ADD_FAILURE() << "no error; parsed:\n" << Dump(o);
    } catch (const EFormError& e) {
        const std::string& m = e.Message();
        // A message shorter than the prefix is no problem here: substr returns what there is and
        // the comparison fails.
        EXPECT_EQ(m.substr(0, c.prefix.size()), c.prefix) << m;
        // The search starts behind the prefix, so a phrase can't be satisfied by the source name
        // or the object path.
        EXPECT_NE(m.find(c.says, c.prefix.size()), std::string::npos) << m;
        EXPECT_EQ(e.Source(), "Unit1.dfm");
        // Rebuilds the prefix from the numbers in the exception. The first ": " comes right after
        // the column, because the earlier colons have no space behind them. For "Unit1.dfm:2:16:
        // Form1: " the part kept is ": Form1: ", and 2 and 16 must come from Line() and Column().
        EXPECT_EQ(c.prefix, "Unit1.dfm:" + std::to_string(e.Line()) + ":" + std::to_string(e.Column()) +
                                c.prefix.substr(c.prefix.find(": ")))
            << "Line()/Column() disagree with the message";
    }
}

INSTANTIATE_TEST_SUITE_P(Snippets, DfmBad, testing::ValuesIn(BadCases),
                         [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Shaped like a real window: nested panels, label fonts, a memo with typographic quotes, an icon.
const std::string Sample =
    "object Form1: TForm1\n"                                    // 1
    "  Left = 506\n"                                            // 2
    "  Caption = 'Form1'\n"                                     // 3
    "  Font.Height = -13\n"                                     // 4
    "  Font.Name = 'MS Sans Serif'\n"                           // 5
    "  Icon.Data = {\n"                                         // 6
    "    0000010001002020\n"                                    // 7
    "    10000000\n"                                            // 8
    "    FFff}\n"                                               // 9
    "  PixelsPerInch = 120\n"                                   // 10
    "  object Panel1: TPanel\n"                                 // 11
    "    Align = alTop\n"                                       // 12
    "    object Label3: TLabel\n"                               // 13
    "      Cursor = crHandPoint\n"                              // 14
    "      Caption = 'Don'#146't say '#147'never'#148\n"        // 15
    "      Font.Style = [fsBold, fsUnderline]\n"                // 16
    "      OnClick = Label1Click\n"                             // 17
    "    end\n"                                                 // 18
    "  end\n"                                                   // 19
    "  object re1: TMemo\n"                                     // 20
    "    Lines.Strings = (\n"                                   // 21
    "      'It''s the first line, and a long one that ' +\n"    // 22
    "        'goes on'\n"                                       // 23
    "      #147'quoted'#148)\n"                                 // 24
    "    Hint = 'Click here to open the browser (you must be ' +\n" // 25
    "      'connected)'\n"                                      // 26
    "  end\n"                                                   // 27
    "end\n";                                                    // 28

// Checks the features of the snippets working together. The hex digits of the icon run over three
// lines and form one value of 14 bytes, the closing brace directly after the last digit. The codes
// 146, 147 and 148 become the single bytes 0x92, 0x93 and 0x94, without conversion to another
// encoding. The memo has two items, because its first two strings are joined by '+' and the third
// is not.
TEST(DfmSample, GivesTree)
{
    EXPECT_EQ(Dump(Parse(Sample, "Unit1.dfm")),
              "Form1: TForm1\n"
              "  Left = int 506\n"
              "  Caption = str \"Form1\"\n"
              "  Font.Height = int -13\n"
              "  Font.Name = str \"MS Sans Serif\"\n"
              "  Icon.Data = bin 00 00 01 00 01 00 20 20 10 00 00 00 FF FF\n"
              "  PixelsPerInch = int 120\n"
              "  Panel1: TPanel\n"
              "    Align = ident alTop\n"
              "    Label3: TLabel\n"
              "      Cursor = ident crHandPoint\n"
              "      Caption = str \"Don\\x92t say \\x93never\\x94\"\n"
              "      Font.Style = set [fsBold, fsUnderline]\n"
              "      OnClick = ident Label1Click\n"
              "  re1: TMemo\n"
              "    Lines.Strings = list (str \"It's the first line, and a long one that goes on\", "
              "str \"\\x93quoted\\x94\")\n"
              "    Hint = str \"Click here to open the browser (you must be connected)\"\n");
}

// Compares recorded positions with places in Sample; the expected line numbers are the ones in the
// comments beside its text, and lines and columns both count from 1.
TEST(DfmSample, RecordsPositions)
{
    const Object form = Parse(Sample, "Unit1.dfm");
    // These size checks use ASSERT, which leaves the test at once, because the code below indexes
    // into the vectors and would otherwise read past their ends.
    ASSERT_EQ(form.children.size(), 2u);
    ASSERT_EQ(form.children[0].children.size(), 1u);
    // Both references point into form, which must therefore outlive them.
    const Object& label = form.children[0].children[0];
    const Object& memo = form.children[1];
    ASSERT_EQ(label.properties.size(), 4u);
    ASSERT_EQ(memo.properties.size(), 2u);

    // A value's position is that of its first character, including an opening bracket, quote or
    // minus sign. For "  Font.Height = -13" the minus stands in column 17. The rows for the second
    // list item and for Hint come after strings joined across lines, so they fail if line breaks
    // inside a join are not counted.
    struct Expect {
        const char* what;
        vcl::dfm::Position got;
        int line, column;
    } cases[] = {
        {"Form1 'object'", form.pos, 1, 1},
        {"Label3 'object'", label.pos, 13, 5},
        {"re1 'object'", memo.pos, 20, 3},
        {"Icon.Data name", form.properties[4].pos, 6, 3},
        {"Icon.Data value '{'", form.properties[4].value.pos, 6, 15},
        {"Label3 Caption value", label.properties[1].value.pos, 15, 17},
        {"Font.Style value '['", label.properties[2].value.pos, 16, 20},
        {"Lines.Strings value '('", memo.properties[0].value.pos, 21, 21},
        {"second list item", memo.properties[0].value.items.at(1).pos, 24, 7},
        {"Hint name after a joined list", memo.properties[1].pos, 25, 5},
        {"Font.Height value '-'", form.properties[2].value.pos, 4, 17},
    };
    for (const auto& c : cases) {
        // EXPECT rather than ASSERT lets the loop go on, so one run reports every wrong position.
        EXPECT_EQ(c.got.line, c.line) << c.what;
        EXPECT_EQ(c.got.column, c.column) << c.what;
    }
}

TEST(DfmPositions, CountLineEndingsOfEveryKind)
{
    // CR LF is one line break, and so is a CR alone; a tab is one column.
    const Object o = Parse("object A: T\r\n\tX = 1\rY = 2\n  Z = 3\r\nend", "x.dfm");
    ASSERT_EQ(o.properties.size(), 3u);
    const int expected[3][2] = {{2, 2}, {3, 1}, {4, 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(o.properties[i].pos.line, expected[i][0]) << o.properties[i].name;
        EXPECT_EQ(o.properties[i].pos.column, expected[i][1]) << o.properties[i].name;
    }
}

std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "object O" + std::to_string(i) + ": T\n";
    for (int i = 0; i < depth; ++i)
        text += "end\n";
    return text;
}

TEST(DfmDepth, AcceptsMaxDepth)
{
    Object o = Parse(Nested(vcl::dfm::MaxDepth), "deep.dfm");
    // Starts at 1 because the root counts as a level; the walk then adds one for each first child
    // until an object has none.
    int depth = 1;
    for (const Object* p = &o; !p->children.empty(); p = &p->children[0])
        ++depth;
    EXPECT_EQ(depth, vcl::dfm::MaxDepth);
}

TEST(DfmDepth, RejectsOneLevelMore)
{
    // One level above the limit, so the innermost object is the first that must be refused.
    const int depth = vcl::dfm::MaxDepth + 1;
    std::string path = "O0";
    for (int i = 1; i < depth - 1; ++i)
        path += ".O" + std::to_string(i);
    try {
        Parse(Nested(depth), "deep.dfm");
        ADD_FAILURE() << "no error";
    } catch (const EFormError& e) {
        EXPECT_EQ(e.Message(), "deep.dfm:" + std::to_string(depth) + ":1: " + path + ": found an object nested " +
                                   std::to_string(depth) + " levels deep; expected at most " +
                                   std::to_string(vcl::dfm::MaxDepth) + " levels of nested objects");
    }
}

// The text has no 'end', so it is an error whatever the limit; what counts is that the error
// arrives as an exception. The depth has to be checked on the way down, since a parser that
// recursed through all 200000 levels first could run out of stack.
TEST(DfmDepth, RejectsVeryDeepInputWithoutExhaustingTheStack)
{
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "object O: T ";
    EXPECT_THROW(Parse(text, "deep.dfm"), EFormError);
}

// Every cut of a valid description short of its last 'end' is a positioned error; nothing else
// escapes.
TEST(DfmRobustness, EveryPrefixOfTheSampleIsHandled)
{
    // This length ends right after the last 'end', so each shorter prefix lacks at least one
    // letter of it and leaves the root object open.
    const size_t whole = Sample.size() - 1; // without the final line break
    // Proves that the boundary is right: the text is complete at this length, even without a final
    // line break.
    EXPECT_NO_THROW(Parse(std::string_view(Sample).substr(0, whole), "cut.dfm"));
    // Starts with the empty prefix and passes through cuts inside names, numbers, strings,
    // character codes, sets, lists and binary data.
    for (size_t n = 0; n < whole; ++n) {
        try {
            // The view is followed in memory by the rest of Sample, not by a zero byte, so a
            // parser that read beyond the given length would see more text than it was handed. An
            // exception of another type is not caught below and fails the test.
            Parse(std::string_view(Sample).substr(0, n), "cut.dfm");
            ADD_FAILURE() << "prefix of " << n << " bytes parsed without error";
        } catch (const EFormError& e) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // that the message begins with the source name.
            EXPECT_EQ(e.Message().rfind("cut.dfm:", 0), 0u) << "prefix of " << n << " bytes: " << e.Message();
        }
    }
}

} // namespace
