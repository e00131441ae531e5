#include "SourceText.h"

#include "Windows1252.h"

#include <cstdio>

namespace titlec {

namespace {

std::string Hex(unsigned value, int digits)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

// "UTF-16 (little-endian)" when bytes start with that encoding's byte order mark, else "".
const char* WideEncoding(std::string_view bytes)
{
    using namespace std::string_view_literals;
    if (bytes.substr(0, 4) == "\xFF\xFE\0\0"sv)
        return "UTF-32 (little-endian)";
    if (bytes.substr(0, 4) == "\0\0\xFE\xFF"sv)
        return "UTF-32 (big-endian)";
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return "UTF-16 (little-endian)";
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return "UTF-16 (big-endian)";
    return "";
}

// " after 'q'" for the stored byte before a combining mark.
std::string After(int byte)
{
    if (byte <= 0x20)
        return " with no letter before it";
    return " after '" + Cp1252ToUtf8(std::string(1, static_cast<char>(byte))) + "'";
}

// Where a file that is not UTF-8 reads as Windows-1252 text, the offset of its first byte outside
// ASCII, else npos; *others counts the spots after it. Such a file has no UTF-8 sequence beyond
// ASCII, no control character but tab, CR and LF, and at least two spots outside ASCII, each of
// one to three bytes the code page defines, between ASCII characters. One spot alone may as
// well be a broken UTF-8 sequence, and a long run of high bytes is no text.
size_t Windows1252Evidence(std::string_view bytes, int* others)
{
    size_t first = std::string_view::npos;
    int spots = 0;
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F)
                return std::string_view::npos;
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        if (Utf8Sequence(bytes, i, &codePoint) != 0)
            return std::string_view::npos;
        size_t end = i;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x80) {
            if (vcl::platform::Cp1252ToCodePoint(static_cast<unsigned char>(bytes[end])) == 0xFFFD)
                return std::string_view::npos;
            ++end;
        }
        if (end - i > 3)
            return std::string_view::npos;
        if (first == std::string_view::npos)
            first = i;
        ++spots;
        i = end;
    }
    *others = spots - 1;
    return spots >= 2 ? first : std::string_view::npos;
}

} // namespace

std::optional<std::vector<std::string>> SourceText::Decode(std::string_view bytes, const std::string& file,
                                                           Diagnostics& diagnostics)
{
    if (const std::string wide = WideEncoding(bytes); !wide.empty()) {
        diagnostics.Error(file, 1, 1,
                          "the file is " + wide + " text, with its byte order mark; save it as UTF-8");
        return std::nullopt;
    }
    std::vector<std::string> lines;
    size_t i = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    const bool crLineEnds = bytes.find('\r') != std::string_view::npos &&
                            bytes.find('\n') == std::string_view::npos;
    // Read as UTF-8, a Windows-1252 file gives an error for every letter outside ASCII: one
    // error says what the file is instead.
    int others = 0;
    if (const size_t at = Windows1252Evidence(bytes.substr(i), &others); at != std::string_view::npos) {
        const std::string_view before = bytes.substr(i, at);
        const char end = crLineEnds ? '\r' : '\n';
        const size_t lineStart = before.rfind(end) == std::string_view::npos ? 0 : before.rfind(end) + 1;
        int lineNumber = 1;
        for (char c : before)
            lineNumber += c == end;
        size_t column = before.size() - lineStart;
        for (size_t k = lineStart; k < before.size(); ++k)
            column -= before[k] == '\r'; // the CR of a CR LF is no character
        const auto b = static_cast<unsigned char>(bytes[i + at]);
        diagnostics.Error(file, lineNumber, static_cast<int>(column) + 1,
                          "this file looks like Windows-1252; save it as UTF-8 (byte 0x" + Hex(b, 2) +
                              " here is '" + Cp1252ToUtf8(std::string(1, static_cast<char>(b))) +
                              "' in Windows-1252, and " + std::to_string(others) +
                              (others == 1 ? " more place like it follows)" : " more places like it follow)"));
        return std::nullopt;
    }
    std::string line;
    bool open = false; // a line has begun that no LF has ended yet
    int previous = -1; // the byte stored for the character before, if it was stored as itself
    while (i < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[i]);
        int lineNumber = static_cast<int>(lines.size()) + 1;
        int column = static_cast<int>(line.size()) + 1;
        if (b == '\n' || (b == '\r' && crLineEnds)) {
            if (b == '\r' && lines.empty())
                diagnostics.Error(file, lineNumber, column,
                                  "the lines end in CR alone (old Mac line ends); save the file with "
                                  "LF or CR LF line ends");
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            previous = -1;
            ++i;
            continue;
        }
        open = true;
        const int before = previous;
        previous = -1;
        if (b == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
                continue;
            }
            diagnostics.Error(file, lineNumber, column,
                              "carriage return without a line feed; end lines with LF or CR LF");
            line += '?';
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const size_t consumed = Utf8Sequence(bytes, i, &codePoint);
        if (consumed == 0) {
            diagnostics.Error(file, lineNumber, column,
                              "not valid UTF-8 (byte 0x" + Hex(b, 2) + "); save the file as UTF-8");
            line += '?';
            ++i;
            // The rest of a broken sequence is the same fault, not one more per byte.
            while (i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80)
                ++i;
            continue;
        }
        i += consumed;
        char32_t mark = 0;
        size_t markLength = 0;
        if (i < bytes.size() && (markLength = Utf8Sequence(bytes, i, &mark)) != 0 && IsCombiningMark(mark)) {
            if (const int composed = Windows1252Composed(codePoint, mark); composed >= 0) {
                line += static_cast<char>(composed);
                previous = composed;
                i += markLength;
                continue;
            }
        }
        if (IsCombiningMark(codePoint)) {
            diagnostics.Error(file, lineNumber, column,
                              "combining accent U+" + Hex(codePoint, 4) + After(before) +
                                  " cannot be stored: Windows-1252 has no such accented letter");
            line += '?';
            continue;
        }
        if (codePoint == '\t') {
            diagnostics.Error(file, lineNumber, column, "tab character; use blanks");
            line += ' ';
        } else if (codePoint < 0x20 || codePoint == 0x7F) {
            diagnostics.Error(file, lineNumber, column,
                              "control character U+" + Hex(codePoint, 4) + " is not allowed");
            line += '?';
        } else if (int byte = Cp1252FromCodePoint(codePoint); byte < 0) {
            std::string shown;
            if (codePoint >= 0xA0)
                shown = " '" + std::string(bytes.substr(i - consumed, consumed)) + "'";
            diagnostics.Error(file, lineNumber, column,
                              "character U+" + Hex(codePoint, 4) + shown +
                                  " cannot be stored: Windows-1252 has no such character");
            line += '?';
        } else {
            line += static_cast<char>(byte);
            previous = byte;
        }
    }
    if (open)
        lines.push_back(std::move(line));
    return lines;
}

} // namespace titlec
