#pragma once
// Reads the XPM subset the project keeps its icon in: the C strings of an XPM file, that is one
// "width height colours chars-per-pixel" header, one "CODE c #RRGGBB" or "CODE c None" entry per
// colour, then one string per pixel row. Everything outside the strings (the C declaration,
// comments) is skipped. Any fault throws InputError with its place in the file.
#include "Image.h"

#include <string>

namespace icotool {

class XpmReader {
public:
    static constexpr int MaxSide = 256;        // the largest picture an icon can hold
    static constexpr int MaxCharsPerPixel = 8;

    // fileName is only used in error messages.
    static Image Parse(const std::string& text, const std::string& fileName);
};

} // namespace icotool
