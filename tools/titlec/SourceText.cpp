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
