/*
 * Reads numbers of either byte order from a string, loads files, builds small pictures and words
 * pixels for failure messages. The wider reads are built on Byte, whose at() throws past the end,
 * so a truncated file ends a test with an exception.
 */
#pragma once
// Reading the binary formats back in the tests, independently of the writers.
#include "Image.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace icotool::test {

// Without the cast, a signed char of 0xFF would widen to 0xFFFFFFFF.
inline std::uint32_t Byte(const std::string& b, size_t at) { return static_cast<unsigned char>(b.at(at)); }
inline std::uint32_t Le16(const std::string& b, size_t at) { return Byte(b, at) | Byte(b, at + 1) << 8; }
inline std::uint32_t Le32(const std::string& b, size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }
inline std::uint32_t Be16(const std::string& b, size_t at) { return Byte(b, at) << 8 | Byte(b, at + 1); }
inline std::uint32_t Be32(const std::string& b, size_t at) { return Be16(b, at) << 16 | Be16(b, at + 2); }

inline std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string and no error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Colours become text so that EXPECT_EQ can compare them and print readable values.
inline std::string Describe(const Rgba& c)
{
    return "rgba(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
           "," + std::to_string(c.a) + ")";
}

inline std::string At(int x, int y) { return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// A picture filled with one colour.
inline Image Filled(int width, int height, Rgba colour)
{
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, colour);
    return image;
}

// There is no range check; x and y must lie inside the picture.
inline Rgba& Pixel(Image& image, int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; }

} // namespace icotool::test
