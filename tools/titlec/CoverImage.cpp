/*
 * Turns the XPM compiled into the program back into text, parses that into an image and encodes an
 * enlarged copy as PNG.
 */
#include "CoverImage.h"

#include "PngWriter.h"
#include "XpmReader.h"

namespace {
#include "reader.xpm"
}

namespace titlec {

namespace {

icotool::Image Icon()
{
    // The XPM is C source: its strings, written back as the text the reader parses.
    std::string text;
    for (const char* row : reader_xpm) {
        text += '"';
        for (const char* c = row; *c; ++c) {
            // Unescaped, either character would end or change the string when parsed.
            if (*c == '"' || *c == '\\')
                text += '\\';
            text += *c;
        }
        text += "\",\n";
    }
    return icotool::XpmReader::Parse(text, "reader.xpm");
}

} // namespace

std::string CoverImage::Png(int scale)
{
    const icotool::Image icon = Icon();
    icotool::Image big;
    big.width = icon.width * scale;
    big.height = icon.height * scale;
    big.pixels.reserve(static_cast<size_t>(big.width) * big.height);
    // Integer division repeats each pixel: at scale 8, x from 0 to 7 reads column 0.
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            big.pixels.push_back(icon.At(x / scale, y / scale));
    return icotool::PngWriter::Encode(big);
}

} // namespace titlec
