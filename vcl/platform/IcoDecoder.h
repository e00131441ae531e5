#pragma once
// Reads the pictures of a Windows .ico file into ARGB pixels, for a window icon.
#include <cstdint>
#include <string_view>
#include <vector>

namespace vcl::platform {

struct IcoImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // width * height pixels, 0xAARRGGBB, top row first
};

// Every picture of the file that is a BMP with 1, 4, 8, 24 or 32 bits per pixel; PNG pictures
// and anything malformed are left out, so a bad file gives no pictures rather than an error.
std::vector<IcoImage> DecodeIco(std::string_view data);

} // namespace vcl::platform
