#pragma once
// Writes a picture as a Windows icon file holding one image: 8 bits per pixel with a full
// 256-entry palette, the way the classic icon resource of a program file is stored.
#include "Image.h"

#include <string>

namespace icotool {

class IcoWriter {
public:
    static constexpr int PaletteSize = 256;

    // The file's bytes. Throws std::runtime_error when the picture is larger than 256 pixels
    // a side or needs more palette entries than there are (transparent pixels take black).
    static std::string Encode(const Image& image);
};

} // namespace icotool
