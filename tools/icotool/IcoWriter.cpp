/*
 * Encodes an image as an icon file with one 8-bit palette bitmap. Index turns the pixels into
 * palette positions; Encode then works out the sizes, which the headers state ahead of the data,
 * and appends the directory, bitmap header, palette, colour rows and mask rows in that order. The
 * small helpers write every number low byte first.
 */
#include "IcoWriter.h"

#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace icotool {

namespace {

void U8(std::string& out, unsigned value) { out += static_cast<char>(value & 0xFF); }
void U16(std::string& out, unsigned value)
{
    U8(out, value);
    U8(out, value >> 8);
}
void U32(std::string& out, std::uint32_t value)
{
    U16(out, value & 0xFFFF);
    U16(out, value >> 16);
}

size_t RowBytes(int width, int bitsPerPixel)
{
    // Rounds a row up to whole 32-bit units, as bitmaps require: 33 pixels at 1 bit give 64 / 32 *
    // 4 = 8 bytes, 32 pixels give 4.
    return (static_cast<size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

struct Indexed {
    std::vector<Rgba> palette;
    std::vector<std::uint8_t> indices; // one per pixel, top row first
};

// Palette entries in the order the colours first appear. A transparent pixel must have black
// in the colour bitmap: Windows draws it as screen AND mask XOR colour, and a colour other than
// black would show through.
Indexed Index(const Image& image)
{
    const Rgba black{0, 0, 0, 255};
    // Alpha is not part of the key, so pixels that differ only in alpha share an entry, and
    // transparent pixels share one with opaque black.
    std::map<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>, size_t> known;
    Indexed result;
    result.indices.reserve(image.pixels.size());
    for (const Rgba& pixel : image.pixels) {
        const Rgba colour = pixel.a == 0 ? black : pixel;
        // The palette's current size is the index a new colour will get; for a known colour
        // emplace changes nothing and returns the earlier index.
        const auto [it, added] = known.emplace(std::make_tuple(colour.r, colour.g, colour.b),
                                               result.palette.size());
        if (added)
            result.palette.push_back(colour);
        // The cast would wrap for an index above 255, but such a palette is refused below before
        // the indices are used.
        result.indices.push_back(static_cast<std::uint8_t>(it->second));
    }
    if (result.palette.size() > IcoWriter::PaletteSize)
        throw std::runtime_error("the picture needs " + std::to_string(result.palette.size()) +
                                 " palette entries (black counts for transparent pixels); an "
                                 "icon of 256 colours holds 256");
    return result;
}

} // namespace

std::string IcoWriter::Encode(const Image& image)
{
    if (image.width < 1 || image.height < 1 || image.width > 256 || image.height > 256)
        throw std::runtime_error("an icon image is 1 to 256 pixels a side, not " +
                                 std::to_string(image.width) + "x" + std::to_string(image.height));
    const Indexed indexed = Index(image);

    const size_t colourRow = RowBytes(image.width, 8);
    const size_t maskRow = RowBytes(image.width, 1);
    const std::uint32_t headerSize = 40;
    // A 32x32 picture has 32-byte colour rows and 4-byte mask rows, so (32 + 4) * 32 = 1152 bytes.
    const std::uint32_t imageSize = static_cast<std::uint32_t>((colourRow + maskRow) * image.height);
    const std::uint32_t bytesInResource = headerSize + PaletteSize * 4 + imageSize;
    const std::uint32_t imageOffset = 6 + 16;

    std::string out;
    out.reserve(imageOffset + bytesInResource);
    U16(out, 0); // ICONDIR
    U16(out, 1); // type: icon
    U16(out, 1); // one image
    U8(out, image.width & 0xFF); // ICONDIRENTRY; 0 means 256
    U8(out, image.height & 0xFF);
    U8(out, 0); // colour count: 0 for 256 and more
    U8(out, 0);
    U16(out, 1); // planes
    U16(out, 8); // bits per pixel
    U32(out, bytesInResource);
    U32(out, imageOffset);

    U32(out, headerSize); // BITMAPINFOHEADER
    U32(out, static_cast<std::uint32_t>(image.width));
    U32(out, static_cast<std::uint32_t>(image.height) * 2); // the colour bitmap and the mask
    U16(out, 1);
    U16(out, 8);
    U32(out, 0); // BI_RGB
    U32(out, imageSize);
    U32(out, 0);
    U32(out, 0);
    U32(out, 0); // colours used: 0 means all 256
    U32(out, 0);

    // The full table is written even for fewer colours, because the header promises all entries
    // and the pixel rows must start right after them.
    for (int i = 0; i < PaletteSize; ++i) {
        const Rgba c = i < static_cast<int>(indexed.palette.size()) ? indexed.palette[i] : Rgba{};
        U8(out, c.b);
        U8(out, c.g);
        U8(out, c.r);
        U8(out, 0);
    }
    for (int y = image.height - 1; y >= 0; --y) { // bottom-up
        std::string row(colourRow, '\0');
        for (int x = 0; x < image.width; ++x)
            row[x] = static_cast<char>(indexed.indices[static_cast<size_t>(y) * image.width + x]);
        out += row;
    }
    for (int y = image.height - 1; y >= 0; --y) {
        // One bit per pixel, the leftmost in the high bit: x = 10 sets 0x20 in byte 1. Only alpha
        // 0 sets a bit, so a partly transparent pixel is drawn opaque.
        std::string row(maskRow, '\0');
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y).a == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

} // namespace icotool
