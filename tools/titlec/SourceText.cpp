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

// Length of the well-formed UTF-8 sequence at bytes[i] and its code point; 0 when malformed,
// with *consumed set to the length of the maximal malformed prefix (at least 1).
int DecodeOne(std::string_view bytes, size_t i, char32_t* codePoint, size_t* consumed)
{
    auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    unsigned char lead = at(i);
    int length;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) {
        *codePoint = lead;
        *consumed = 1;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        *codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        *codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        *codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        *consumed = 1;
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        if (i + k >= bytes.size() || at(i + k) < low || at(i + k) > high) {
            *consumed = k;
            return 0;
        }
        *codePoint = (*codePoint << 6) | (at(i + k) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    *consumed = length;
    return length;
}

} // namespace

std::vector<std::string> SourceText::Decode(std::string_view bytes, const std::string& file,
                                            Diagnostics& diagnostics)
{
    std::vector<std::string> lines;
    size_t i = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    std::string line;
    bool open = false; // a line has begun that no LF has ended yet
    while (i < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[i]);
        int lineNumber = static_cast<int>(lines.size()) + 1;
        int column = static_cast<int>(line.size()) + 1;
        if (b == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            ++i;
            continue;
        }
        open = true;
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
        size_t consumed = 1;
        if (DecodeOne(bytes, i, &codePoint, &consumed) == 0) {
            diagnostics.Error(file, lineNumber, column,
                              "not valid UTF-8 (byte 0x" + Hex(b, 2) + "); save the file as UTF-8");
            line += '?';
            i += consumed;
            // The rest of a broken sequence is the same fault, not one more per byte.
            while (i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80)
                ++i;
            continue;
        }
        i += consumed;
        if (codePoint == '\t') {
            diagnostics.Error(file, lineNumber, column, "tab character; use blanks");
            line += ' ';
        } else if (codePoint < 0x20 || codePoint == 0x7F) {
            diagnostics.Error(file, lineNumber, column,
                              "control character U+" + Hex(codePoint, 4) + " is not allowed");
            line += '?';
        } else if (int byte = Windows1252Byte(codePoint); byte < 0) {
            std::string shown;
            if (codePoint >= 0xA0)
                shown = " '" + std::string(bytes.substr(i - consumed, consumed)) + "'";
            diagnostics.Error(file, lineNumber, column,
                              "character U+" + Hex(codePoint, 4) + shown +
                                  " cannot be stored: Windows-1252 has no such character");
            line += '?';
        } else {
            line += static_cast<char>(byte);
        }
    }
    if (open)
        lines.push_back(std::move(line));
    return lines;
}

} // namespace titlec
