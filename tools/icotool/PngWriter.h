#pragma once
// Writes a picture as a PNG file: 8-bit RGBA, not interlaced, the zlib stream made of stored
// (uncompressed) blocks. An icon is a few kilobytes either way; a stored stream needs no encoder.
#include "Image.h"

#include <string>

namespace icotool {

class PngWriter {
public:
    static std::string Encode(const Image& image);
};

} // namespace icotool
