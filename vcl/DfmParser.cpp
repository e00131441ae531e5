/*
 * Turns the text of a form description into a tree of objects, properties and values in one
 * forward pass, or throws EFormError at the first fault. Advance reads one token into tok_, and
 * the parsing methods decide by that token alone what comes next, with no backing up; those below
 * ParseRoot start with tok_ on their first token and return with it just past their last. Fail
 * builds its message from the position it is given and path_. Names, strings and bytes are copied
 * into the tree, so the result does not depend on the input text.
 */
#include "DfmParser.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace vcl::dfm {
namespace {

enum class TokenKind { End, Name, Integer, Float, String, Binary, Symbol };

// kind decides which of integer, real and text has a meaning. source is a view into the parser's
// input, so a token must not outlive that text.
struct Token {
    TokenKind kind = TokenKind::End;
    Position pos;
    std::string_view source; // the token as written
    long long integer = 0;
    double real = 0;
    std::string text; // String: decoded bytes; Binary: decoded bytes; Name: the (dotted) name
};

// Spelled-out ranges keep the answer independent of the locale and defined for negative char
// values, which bytes above 127 can be.
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Folds only A to Z, so 'END', 'End' and 'end' match, while bytes above 127 must be equal as they
// stand.
bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// A message quotes at most the start of a name or number: enough to find it, and a huge token
// does not make a huge message.
std::string Excerpt(std::string_view s)
{
    constexpr size_t Limit = 40;
    if (s.size() <= Limit)
        return std::string(s);
    return std::string(s.substr(0, Limit)) + "...";
}

// The parameter is unsigned so that c >> 4 stays within 0 to 15 and the 0x80 test works; callers
// cast first. Byte 0x07 gives "the control byte 0x07".
std::string DescribeByte(unsigned char c)
{
    static const char Hex[] = "0123456789ABCDEF";
    std::string hex = "0x";
    hex += Hex[c >> 4];
    hex += Hex[c & 15];
    if (c >= 0x80)
        return "the byte " + hex + ", which is not ASCII";
    if (c < 0x20 || c == 0x7F)
        return "the control byte " + hex;
    return std::string("'") + static_cast<char>(c) + "'";
}

std::string PositionText(Position p) { return std::to_string(p.line) + ":" + std::to_string(p.column); }

// One pass over the text: the lexer and the recursive-descent parser share the position and the
// path of the object being read, which every message needs.
class Parser {
public:
    // The text is held as a view and the name as a reference, so both must outlive the parser;
    // Parse uses it only within one expression.
    Parser(std::string_view text, const std::string& sourceName) : text_(text), source_(sourceName) {}

    Object ParseRoot()
    {
        Advance();
        if (tok_.kind == TokenKind::End)
            Fail(tok_.pos, text_.empty() ? "an empty description" : "only blank space",
                 "'object' to start the root object");
        Object root = ParseObject(1);
        if (tok_.kind != TokenKind::End)
            Fail(tok_.pos, Describe(tok_), "nothing after the 'end' of the root object");
        return root;
    }

private:
    // Never returns, which lets callers carry on as if their test had passed. path_ is empty until
    // the root's name is read, and '(root)' stands in for it until then.
    [[noreturn]] void Fail(Position pos, const std::string& found, const std::string& expected) const
    {
        std::string message = source_ + ":" + PositionText(pos) + ": " +
                              (path_.empty() ? std::string("(root)") : path_) + ": found " + found +
                              "; expected " + expected;
        throw EFormError(std::move(message), source_, pos.line, pos.column);
    }

    // The whole dotted name is compared, so 'end.x' is an ordinary name and not a keyword.
    bool IsKeyword(const Token& t, std::string_view word) const
    {
        return t.kind == TokenKind::Name && SameWord(t.text, word);
    }
    bool IsAnyKeyword(const Token& t) const
    {
        return IsKeyword(t, "object") || IsKeyword(t, "end") || IsKeyword(t, "inherited") ||
               IsKeyword(t, "inline");
    }
    bool IsPlainName(const Token& t) const
    {
        return t.kind == TokenKind::Name && !IsAnyKeyword(t) && t.text.find('.') == std::string::npos;
    }
    bool IsSymbol(const Token& t, char c) const
    {
        return t.kind == TokenKind::Symbol && t.source.size() == 1 && t.source[0] == c;
    }

    std::string Describe(const Token& t) const
    {
        switch (t.kind) {
        case TokenKind::End:
            return "the end of the input";
        case TokenKind::Name:
            if (IsAnyKeyword(t))
                return "'" + t.text + "'";
            return "the name '" + Excerpt(t.text) + "'";
        case TokenKind::Integer:
        case TokenKind::Float:
            return "the number " + Excerpt(t.source);
        case TokenKind::String:
            return "a string";
        case TokenKind::Binary:
            return "binary data";
        case TokenKind::Symbol:
            return DescribeByte(static_cast<unsigned char>(t.source[0]));
        }
        return "a token";
    }

    // ---- lexer ----

    bool AtEnd() const { return i_ >= text_.size(); }
    // Past the end this gives a zero character, so looking ahead needs no bounds check. A zero
    // byte in the text looks the same, which is why loops that must tell the two apart ask AtEnd
    // as well.
    char Peek(size_t ahead = 0) const { return i_ + ahead < text_.size() ? text_[i_ + ahead] : '\0'; }
    Position Here() const { return {line_, column_}; }

    // The only place where i_ moves, so line and column stay in step with it. It reads text_
    // unchecked: callers make sure that something is left. In a CR LF pair the CR only adds a
    // column and the LF starts the new line, so the pair counts once; a lone CR or LF is a line
    // break too.
    void Step()
    {
        char c = text_[i_++];
        // Counts saturate rather than overflow on absurdly long inputs.
        if (c == '\n' || (c == '\r' && Peek() != '\n')) {
            if (line_ < std::numeric_limits<int>::max())
                ++line_;
            column_ = 1;
        } else if (column_ < std::numeric_limits<int>::max()) {
            ++column_;
        }
    }

    void SkipBlank()
    {
        while (!AtEnd()) {
            char c = Peek();
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != '\v')
                return;
            Step();
        }
    }

    // Picks the lexer by the first character, with Peek(1) to tell -5 or -$10 from a lone '-',
    // which becomes a Symbol. The token is built in a local and moved into tok_ at the end, so a
    // Fail on the way leaves tok_ as it was.
    void Advance()
    {
        SkipBlank();
        Token t;
        t.pos = Here();
        size_t start = i_;
        if (AtEnd()) {
            t.kind = TokenKind::End;
        } else {
            char c = Peek();
            if (IsNameStart(c)) {
                LexName(t);
            } else if (IsDigit(c) || c == '$' || (c == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
                LexNumber(t);
            } else if (c == '\'' || c == '#') {
                LexString(t);
            } else if (c == '{') {
                LexBinary(t);
            } else {
                auto u = static_cast<unsigned char>(c);
                if (u >= 0x80)
                    Fail(t.pos, DescribeByte(u), "ASCII text (bytes above 127 may appear only inside quoted strings)");
                if (u < 0x20 || u == 0x7F)
                    Fail(t.pos, DescribeByte(u),
                         "printable text (control bytes other than blanks and line breaks may appear only inside "
                         "quoted strings)");
                t.kind = TokenKind::Symbol;
                Step();
            }
        }
        t.source = text_.substr(start, i_ - start);
        tok_ = std::move(t);
    }

    // A dot belongs to the name only when a name start follows: 'Font.Name' is one token, while
    // 'Font.' gives the name 'Font' and leaves the dot as a Symbol.
    void LexName(Token& t)
    {
        t.kind = TokenKind::Name;
        size_t start = i_;
        for (;;) {
            while (!AtEnd() && IsNameChar(Peek()))
                Step();
            if (Peek() == '.' && IsNameStart(Peek(1)))
                Step();
            else
                break;
        }
        t.text = std::string(text_.substr(start, i_ - start));
    }

    // A decimal number already checked to be well formed ("-2.5E-3"). Nothing in a form reads
    // such a value closely, so it is added up digit by digit rather than rounded exactly, which
    // keeps the library's exact conversion (tens of kilobytes) out of the program. False when
    // it does not fit in a double.
    static bool DecimalToDouble(std::string_view written, double& result)
    {
        size_t i = 0;
        const bool negative = i < written.size() && written[i] == '-';
        if (negative)
            ++i;
        // For "-2.5E-3" the digits give mantissa 25 with scale -1, the exponent lowers scale to
        // -4, four divisions by 10 give 0.0025, and the sign is put on last.
        double mantissa = 0;
        int scale = 0; // the decimal exponent of mantissa's last digit
        int digits = 0;
        bool nonZero = false;
        for (bool fraction = false; i < written.size(); ++i) {
            const char c = written[i];
            if (c == '.') {
                fraction = true;
                continue;
            }
            if (!IsDigit(c))
                break;
            nonZero = nonZero || c != '0';
            // Leading zeros do not use up the 19 digits, because digits counts only once mantissa
            // is above zero. In a fraction they still lower scale, so 0.005 becomes mantissa 5
            // with scale -3.
            if (digits < 19) {
                mantissa = mantissa * 10 + (c - '0');
                if (mantissa > 0)
                    ++digits;
                if (fraction)
                    --scale;
            } else if (!fraction) {
                ++scale; // digits past the 19th add nothing but their place
            }
        }
        if (i < written.size()) { // the exponent
            // The loop above stopped on 'e' or 'E'. LexNumber has checked that a digit follows,
            // after at most one sign, so written[i] is in range here.
            ++i;
            const bool down = written[i] == '-';
            if (written[i] == '+' || written[i] == '-')
                ++i;
            long exponent = 0;
            // Capped at 100000 so that a long run of exponent digits cannot overflow; 1E999999 is
            // treated as 1E100000, which is still far out of range for a double.
            for (; i < written.size(); ++i)
                exponent = std::min(exponent * 10 + (written[i] - '0'), 100000L);
            scale += static_cast<int>(down ? -exponent : exponent);
        }
        double value = mantissa;
        for (; scale > 0 && std::isfinite(value); --scale)
            value *= 10;
        for (; scale < 0 && value != 0; ++scale)
            value /= 10;
        // A zero result is a failure only if a nonzero digit was written: 0E5 is fine, 1E-999 is
        // not.
        if (!std::isfinite(value) || (nonZero && value == 0))
            return false;
        result = negative ? -value : value;
        return true;
    }

    // Scans first and judges later: the whole run is consumed before any Fail, so the message can
    // quote it. Integer overflow counts only if the number proves to be no float, so
    // 99999999999999999999.5 is accepted.
    void LexNumber(Token& t)
    {
        size_t start = i_;
        bool negative = false;
        if (Peek() == '-') {
            negative = true;
            Step();
        }
        // The magnitude may reach 2^63 only when negative.
        const unsigned long long limit =
            static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + (negative ? 1 : 0);
        unsigned long long magnitude = 0;
        bool overflow = false;
        bool isFloat = false;
        bool malformed = false;
        if (Peek() == '$') {
            Step();
            int digits = 0;
            while (!AtEnd() && HexValue(Peek()) >= 0) {
                unsigned v = static_cast<unsigned>(HexValue(Peek()));
                if (magnitude > (limit - v) / 16)
                    overflow = true;
                else
                    magnitude = magnitude * 16 + v;
                ++digits;
                Step();
            }
            malformed = digits == 0;
        } else {
            while (!AtEnd() && IsDigit(Peek())) {
                unsigned v = static_cast<unsigned>(Peek() - '0');
                // The test comes before the multiplication, so magnitude never passes limit. For
                // 9223372036854775808 the last digit is 8: without a sign (limit - 8) / 10 is
                // 922337203685477579, less than the 922337203685477580 gathered so far, hence
                // overflow. With '-' limit is one higher, the quotient equals what was gathered,
                // and the digit is taken.
                if (magnitude > (limit - v) / 10)
                    overflow = true;
                else
                    magnitude = magnitude * 10 + v;
                Step();
            }
            // A dot or an 'e' is taken only with a digit behind it. In '1.' or '2e' it stays
            // unread, and the check on what follows the number then marks it malformed.
            if (Peek() == '.' && IsDigit(Peek(1))) {
                isFloat = true;
                Step();
                while (!AtEnd() && IsDigit(Peek()))
                    Step();
            }
            if ((Peek() == 'e' || Peek() == 'E') &&
                (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
                isFloat = true;
                Step();
                if (Peek() == '+' || Peek() == '-')
                    Step();
                while (!AtEnd() && IsDigit(Peek()))
                    Step();
            }
        }
        // A number must not run straight into a name or another number: "12ab", "1.2.3", "$FFG".
        if (!AtEnd() && (IsNameChar(Peek()) || Peek() == '.' || Peek() == '$')) {
            malformed = true;
            while (!AtEnd() && (IsNameChar(Peek()) || Peek() == '.' || Peek() == '$'))
                Step();
        }
        std::string_view written = text_.substr(start, i_ - start);
        if (malformed)
            Fail(t.pos, "the malformed number '" + Excerpt(written) + "'",
                 "a decimal or $hex integer, or a decimal number such as 1.5 or 2E-3");
        if (isFloat) {
            t.kind = TokenKind::Float;
            if (!DecimalToDouble(written, t.real))
                Fail(t.pos, "the number " + Excerpt(written) + ", which is out of range",
                     "a number that fits in a double");
            return;
        }
        if (overflow)
            Fail(t.pos, "the number " + Excerpt(written) + ", which is out of range",
                 "an integer from -9223372036854775808 to 9223372036854775807");
        t.kind = TokenKind::Integer;
        // 2^63 does not fit in a long long as a positive value, so it cannot be cast and then
        // negated; that one magnitude is mapped straight to the minimum.
        if (negative)
            t.integer = magnitude == limit ? std::numeric_limits<long long>::min()
                                           : -static_cast<long long>(magnitude);
        else
            t.integer = static_cast<long long>(magnitude);
    }

    // One run of quoted parts and #codes written without blanks between them; '+' joins runs.
    void LexString(Token& t)
    {
        t.kind = TokenKind::String;
        for (;;) {
            if (Peek() == '\'') {
                Position open = Here();
                Step();
                for (;;) {
                    if (AtEnd() || Peek() == '\n' || Peek() == '\r')
                        Fail(open, "a string that is not closed before the end of the line",
                             "a closing quote (a string cannot span lines; join lines with '+')");
                    char c = Peek();
                    Step();
                    // Two quotes in a row stand for one: in 'it''s' the quote after 'it' is
                    // followed by another, which is stepped over, and c, still a quote, is
                    // appended. A quote followed by anything else closes the part.
                    if (c == '\'') {
                        if (Peek() != '\'')
                            break;
                        Step();
                    }
                    t.text += c;
                }
            } else if (Peek() == '#') {
                Position hash = Here();
                Step();
                size_t digitsStart = i_;
                unsigned code = 0;
                while (!AtEnd() && IsDigit(Peek())) {
                    // Stops adding once code is above 255, so it never exceeds 2559 however many
                    // digits follow, and the range test below still finds it too big. Leading
                    // zeros are harmless: #013 is 13.
                    if (code <= 255)
                        code = code * 10 + static_cast<unsigned>(Peek() - '0');
                    Step();
                }
                std::string_view digits = text_.substr(digitsStart, i_ - digitsStart);
                if (digits.empty())
                    Fail(hash, "'#' without a character code", "decimal digits after '#', as in #13");
                if (code > 255)
                    Fail(hash, "the character code #" + Excerpt(digits) + ", which does not fit in one byte",
                         "a code from #0 to #255");
                t.text += static_cast<char>(code);
            } else {
                return;
            }
        }
    }

    // Blanks and line breaks may stand anywhere, even between the two digits of a byte, since
    // pending carries the first digit across them. {4D 5A} gives the bytes 0x4D and 0x5A; {4D 5}
    // ends with pending set and fails with 3 digits.
    void LexBinary(Token& t)
    {
        t.kind = TokenKind::Binary;
        Position open = Here();
        Step();
        int pending = -1;
        size_t digits = 0;
        for (;;) {
            SkipBlank();
            if (AtEnd())
                Fail(Here(), "the end of the input", "'}' to close the binary data opened at " + PositionText(open));
            char c = Peek();
            if (c == '}') {
                Step();
                break;
            }
            int v = HexValue(c);
            if (v < 0)
                Fail(Here(), DescribeByte(static_cast<unsigned char>(c)) + " inside binary data",
                     "hex digits or '}' to close the binary data opened at " + PositionText(open));
            ++digits;
            if (pending < 0) {
                pending = v;
            } else {
                t.text += static_cast<char>(pending * 16 + v);
                pending = -1;
            }
            Step();
        }
        if (pending >= 0)
            Fail(open, "binary data with an odd number of hex digits (" + std::to_string(digits) + ")",
                 "two hex digits for every byte");
    }

    // ---- parser ----

    Object ParseObject(int depth)
    {
        if (IsKeyword(tok_, "inherited") || IsKeyword(tok_, "inline"))
            Fail(tok_.pos, Describe(tok_), "'object' (only 'object' is supported)");
        if (!IsKeyword(tok_, "object"))
            Fail(tok_.pos, Describe(tok_), "'object'");
        // Checked before the recursion goes further, so its depth is bounded by MaxDepth; the root
        // is depth 1 and a 65th level fails.
        if (depth > MaxDepth)
            Fail(tok_.pos, "an object nested " + std::to_string(depth) + " levels deep",
                 "at most " + std::to_string(MaxDepth) + " levels of nested objects");
        Object obj;
        obj.pos = tok_.pos;
        Advance();
        if (!IsPlainName(tok_))
            Fail(tok_.pos, Describe(tok_), "an object name after 'object'");
        obj.name = tok_.text;
        // The length is kept so that 'end' can cut path_ back to the parent: 'Form1.Panel1'
        // shrinks to the 5 characters of 'Form1'. A failure needs no such step, because Fail
        // throws out of the whole parse.
        size_t parentPathLength = path_.size();
        if (!path_.empty())
            path_ += '.';
        path_ += obj.name;
        Advance();
        if (!IsSymbol(tok_, ':'))
            Fail(tok_.pos, Describe(tok_), "':' and a class name after the object name");
        Advance();
        if (!IsPlainName(tok_))
            Fail(tok_.pos, Describe(tok_), "a class name after ':'");
        obj.className = tok_.text;
        Advance();

        auto closes = [&obj] {
            return "'end' to close 'object " + Excerpt(obj.name) + "' opened at " + PositionText(obj.pos);
        };
        for (;;) {
            // Keywords are Name tokens too, so 'end' and the object keywords must be ruled out
            // before a Name is taken for a property.
            if (IsKeyword(tok_, "end")) {
                // The token after 'end' belongs to the parent, so leave this object's path first;
                // the root keeps its name for the check of what follows it.
                if (depth > 1)
                    path_.resize(parentPathLength);
                Advance();
                return obj;
            }
            if (IsKeyword(tok_, "object") || IsKeyword(tok_, "inherited") || IsKeyword(tok_, "inline")) {
                obj.children.push_back(ParseObject(depth + 1));
                continue;
            }
            if (tok_.kind == TokenKind::Name && obj.children.empty()) {
                obj.properties.push_back(ParseProperty());
                continue;
            }
            if (tok_.kind == TokenKind::Name)
                Fail(tok_.pos, "the property '" + Excerpt(tok_.text) + "' after a child object",
                     "'object' or " + closes() + " (properties come before child objects)");
            if (obj.children.empty())
                Fail(tok_.pos, Describe(tok_), "a property name, 'object' or " + closes());
            Fail(tok_.pos, Describe(tok_), "'object' or " + closes());
        }
    }

    Property ParseProperty()
    {
        Property prop;
        prop.name = tok_.text;
        prop.pos = tok_.pos;
        Advance();
        if (!IsSymbol(tok_, '='))
            Fail(tok_.pos, Describe(tok_), "'=' after the property name '" + Excerpt(prop.name) + "'");
        Advance();
        prop.value = ParseValue();
        return prop;
    }

    // Sets, lists and binary blocks are accepted only here, so a list cannot hold them or nest:
    // ParseList takes its items from ParseScalar.
    Value ParseValue()
    {
        if (IsSymbol(tok_, '['))
            return ParseSet();
        if (IsSymbol(tok_, '('))
            return ParseList();
        if (tok_.kind != TokenKind::Binary)
            return ParseScalar(nullptr);
        Value v;
        v.kind = Value::Kind::Binary;
        v.pos = tok_.pos;
        v.bytes = std::move(tok_.text);
        Advance();
        return v;
    }

    // A number, a name or a string with its '+' joins: a property's value, or an item of the
    // list opened at listOpen.
    Value ParseScalar(const Position* listOpen)
    {
        Value v;
        v.pos = tok_.pos;
        switch (tok_.kind) {
        case TokenKind::Integer:
            v.kind = Value::Kind::Integer;
            v.integer = tok_.integer;
            Advance();
            return v;
        case TokenKind::Float:
            v.kind = Value::Kind::Float;
            v.real = tok_.real;
            Advance();
            return v;
        case TokenKind::String:
            v.kind = Value::Kind::String;
            v.text = std::move(tok_.text);
            Advance();
            // The parts are joined into one value whose pos stays at the first: 'ab' + 'cd' gives
            // abcd.
            while (IsSymbol(tok_, '+')) {
                Advance();
                if (tok_.kind != TokenKind::String)
                    Fail(tok_.pos, Describe(tok_), "a string to join after '+'");
                v.text += tok_.text;
                Advance();
            }
            return v;
        case TokenKind::Name:
            // A keyword or dotted name leaves the switch for the error below, so a missing value
            // before 'end' is reported rather than read as an identifier.
            if (IsPlainName(tok_)) {
                v.kind = Value::Kind::Identifier;
                v.text = std::move(tok_.text);
                Advance();
                return v;
            }
            break;
        default:
            break;
        }
        if (listOpen)
            Fail(tok_.pos, Describe(tok_),
                 "a string, number or name as a list item, or ')' to close the list opened at " +
                     PositionText(*listOpen));
        Fail(tok_.pos, Describe(tok_), "a value: a number, string, name, [set], (list) or {binary data}");
    }

    // '[]' gives a set with no names. After a comma a name is required, so '[fsBold,]' fails;
    // repeated names are kept as written.
    Value ParseSet()
    {
        Value v;
        v.kind = Value::Kind::Set;
        v.pos = tok_.pos;
        auto closes = [&v] { return "']' to close the set opened at " + PositionText(v.pos); };
        Advance();
        if (IsSymbol(tok_, ']')) {
            Advance();
            return v;
        }
        for (;;) {
            if (!IsPlainName(tok_))
                Fail(tok_.pos, Describe(tok_),
                     v.names.empty() ? "a set element name or " + closes() : "a set element name");
            v.names.push_back(std::move(tok_.text));
            Advance();
            if (IsSymbol(tok_, ']')) {
                Advance();
                return v;
            }
            if (!IsSymbol(tok_, ','))
                Fail(tok_.pos, Describe(tok_), "',' or " + closes());
            Advance();
        }
    }

    // Items follow each other without separators. The loop needs no test for the end of the input:
    // ParseScalar fails on any token that cannot be an item.
    Value ParseList()
    {
        Value v;
        v.kind = Value::Kind::List;
        v.pos = tok_.pos;
        Advance();
        while (!IsSymbol(tok_, ')'))
            v.items.push_back(ParseScalar(&v.pos));
        Advance();
        return v;
    }

    std::string_view text_;
    const std::string& source_;
    size_t i_ = 0;
    int line_ = 1;
    int column_ = 1;
    // The one token of lookahead; i_ already stands just behind it.
    Token tok_;
    std::string path_; // of the object being read, "Form1.Panel1"; empty before the root's name
};

} // namespace

Object Parse(std::string_view text, const std::string& sourceName)
{
    return Parser(text, sourceName).ParseRoot();
}

} // namespace vcl::dfm
