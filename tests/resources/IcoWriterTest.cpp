/*
 * Checks the bytes from IcoWriter::Encode in two ways. Decode follows the offsets in the file and
 * returns pixels to compare with the source picture, while other tests read bytes at places worked
 * out here from the layout: directory, info header, palette, colour rows, mask rows. That layout
 * is one image of 8 bits per pixel with a full 256-entry palette. A transparent pixel is expected
 * to have its mask bit set and to be black in the colour bitmap.
 */
#include "IcoWriter.h"
#include "TestBytes.h"
#include "XpmReader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace icotool::test {
namespace {

// The file header takes 6 bytes and the single directory entry 16.
const size_t DirectorySize = 6 + 16;
const size_t InfoHeaderSize = 40;
// Each palette entry is four bytes: blue, green, red and a reserved zero.
const size_t PaletteBytes = 256 * 4;

const Rgba White{255, 255, 255, 255};
const Rgba Red{200, 10, 20, 255};
const Rgba Green{10, 180, 40, 255};
const Rgba Black{0, 0, 0, 255};

Image ShippedIcon() { return XpmReader::Parse(ReadFile(RESOURCES_XPM), RESOURCES_XPM); }

// Bitmap rows are padded to whole 32-bit words, so the bits are rounded up to a multiple of 32. A
// width of 5 takes 8 bytes at 8 bits per pixel and 4 bytes at 1 bit.
size_t RowBytes(int width, int bits) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

// Reads the one image back the way Windows does: palette, colour rows from the bottom up, then
// the mask rows from the bottom up, most significant bit first.
struct DecodedIcon {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;  // the colour bitmap, top row first
    std::vector<bool> masked;  // true: transparent
};

// Takes 8 bits per pixel and a full palette for granted without reading the fields that say so;
// the header test checks those. Byte throws past the end of the string, so a file that is too
// short fails the test instead of giving stray pixels.
DecodedIcon Decode(const std::string& ico)
{
    DecodedIcon d;
    // The image offset is the last field of the directory entry: 6 bytes of file header plus 12.
    const size_t header = Le32(ico, 18);
    d.width = static_cast<int>(Le32(ico, header + 4));
    // The stored height counts the colour bitmap and the mask together, so 64 means a picture of
    // 32 rows.
    d.height = static_cast<int>(Le32(ico, header + 8)) / 2;
    // The first field of the info header is its own size, and the palette follows directly after
    // it.
    const size_t palette = header + Le32(ico, header);
    const size_t colours = palette + PaletteBytes;
    const size_t mask = colours + RowBytes(d.width, 8) * d.height;
    for (int y = 0; y < d.height; ++y) {
        // The top row is stored last: with 32 rows, y = 0 is stored row 31.
        const int stored = d.height - 1 - y;
        for (int x = 0; x < d.width; ++x) {
            const size_t entry = palette + 4 * Byte(ico, colours + stored * RowBytes(d.width, 8) + x);
            // The palette stores blue first, so red is read from offset 2. Alpha is fixed at 255
            // because transparency comes from the mask alone.
            d.pixels.push_back(Rgba{static_cast<std::uint8_t>(Byte(ico, entry + 2)),
                                    static_cast<std::uint8_t>(Byte(ico, entry + 1)),
                                    static_cast<std::uint8_t>(Byte(ico, entry)), 255});
            const std::uint32_t bits = Byte(ico, mask + stored * RowBytes(d.width, 1) + x / 8);
            // The leftmost pixel of a byte is bit 7, so x = 5 tests 0x80 >> 5 = 0x04.
            d.masked.push_back((bits & (0x80u >> (x % 8))) != 0);
        }
    }
    return d;
}

TEST(IcoWriter, HeadersOfTheShippedIcon)
{
    const std::string ico = IcoWriter::Encode(ShippedIcon());
    // At width 32 a colour row is 32 bytes and a mask row 4, both without padding: 40 + 1024 +
    // 1024 + 128 = 2216 bytes.
    const size_t imageBytes = InfoHeaderSize + PaletteBytes + 32 * 32 + 32 * 4;
    ASSERT_EQ(ico.size(), DirectorySize + imageBytes);

    EXPECT_EQ(Le16(ico, 0), 0u) << "reserved";
    EXPECT_EQ(Le16(ico, 2), 1u) << "type: icon";
    EXPECT_EQ(Le16(ico, 4), 1u) << "image count";
    EXPECT_EQ(Byte(ico, 6), 32u) << "entry width";
    EXPECT_EQ(Byte(ico, 7), 32u) << "entry height";
    EXPECT_EQ(Byte(ico, 8), 0u) << "entry colour count (0: 256)";
    EXPECT_EQ(Byte(ico, 9), 0u) << "entry reserved";
    EXPECT_EQ(Le16(ico, 10), 1u) << "entry planes";
    EXPECT_EQ(Le16(ico, 12), 8u) << "entry bits per pixel";
    EXPECT_EQ(Le32(ico, 14), imageBytes) << "entry bytes in resource";
    EXPECT_EQ(Le32(ico, 18), DirectorySize) << "entry image offset";

    const size_t h = DirectorySize;
    EXPECT_EQ(Le32(ico, h), InfoHeaderSize) << "biSize";
    EXPECT_EQ(Le32(ico, h + 4), 32u) << "biWidth";
    EXPECT_EQ(Le32(ico, h + 8), 64u) << "biHeight: colour bitmap and mask";
    EXPECT_EQ(Le16(ico, h + 12), 1u) << "biPlanes";
    EXPECT_EQ(Le16(ico, h + 14), 8u) << "biBitCount";
    EXPECT_EQ(Le32(ico, h + 16), 0u) << "biCompression: BI_RGB";
    EXPECT_EQ(Le32(ico, h + 20), 32u * 32 + 32 * 4) << "biSizeImage";
    EXPECT_EQ(Le32(ico, h + 32), 0u) << "biClrUsed: 0 means the full 256-entry palette";
    for (size_t i = 0; i < 256; ++i)
        EXPECT_EQ(Byte(ico, h + InfoHeaderSize + 4 * i + 3), 0u) << "reserved byte of palette entry " << i;
}

TEST(IcoWriter, ShippedIconReadsBackPixelForPixel)
{
    const Image image = ShippedIcon();
    const DecodedIcon icon = Decode(IcoWriter::Encode(image));
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const Rgba& source = image.At(x, y);
            const size_t i = static_cast<size_t>(y) * 32 + x;
            EXPECT_EQ(icon.masked[i], source.a == 0) << "mask bit of " << At(x, y);
            EXPECT_EQ(Describe(icon.pixels[i]), Describe(source.a == 0 ? Black : source))
                << "colour of " << At(x, y);
        }
    }
}

// Fixed places in the file, so that a decoder with the same mistake as the writer cannot hide it.
TEST(IcoWriter, RowsAreBottomUpAndMaskBitsMostSignificantFirst)
{
    Image image = Filled(32, 32, White);
    Pixel(image, 0, 0) = Rgba{};   // top left: transparent
    Pixel(image, 31, 0) = Red;     // top right
    Pixel(image, 0, 31) = Green;   // bottom left
    Pixel(image, 5, 31) = Rgba{9, 9, 9, 0}; // transparent; its colour must not show
    const std::string ico = IcoWriter::Encode(image);

    const size_t palette = DirectorySize + InfoHeaderSize;
    const size_t colours = palette + PaletteBytes;
    const size_t mask = colours + 32 * 32;
    // Gives the colour that the index byte at this offset stands for. Comparing colours and not
    // indices leaves the order of the palette free.
    const auto entry = [&](size_t at) {
        const size_t e = palette + 4 * Byte(ico, at);
        return Describe(Rgba{static_cast<std::uint8_t>(Byte(ico, e + 2)),
                             static_cast<std::uint8_t>(Byte(ico, e + 1)),
                             static_cast<std::uint8_t>(Byte(ico, e)), 255});
    };
    EXPECT_EQ(Byte(ico, mask + 31 * 4) & 0x80u, 0x80u) << "top-left pixel is in the last mask row, bit 7";
    EXPECT_EQ(Byte(ico, mask + 31 * 4 + 3) & 0x01u, 0u) << "top-right pixel is opaque";
    EXPECT_EQ(Byte(ico, mask) & 0x80u, 0u) << "bottom-left pixel is opaque";
    EXPECT_EQ(Byte(ico, mask) & 0x04u, 0x04u) << "pixel (5,31) is in the first mask row, bit 2";
    int maskedBits = 0;
    // bits &= bits - 1 clears the lowest set bit, so the inner loop runs once per set bit. The
    // mask reaches to the end of the file, so a stray bit anywhere would push the total above the
    // two transparent pixels.
    for (size_t i = mask; i < ico.size(); ++i)
        for (std::uint32_t bits = Byte(ico, i); bits; bits &= bits - 1)
            ++maskedBits;
    EXPECT_EQ(maskedBits, 2);

    EXPECT_EQ(entry(colours + 31 * 32 + 31), Describe(Red)) << "top-right pixel is in the last colour row";
    EXPECT_EQ(entry(colours), Describe(Green)) << "bottom-left pixel starts the first colour row";
    EXPECT_EQ(entry(colours + 31 * 32), Describe(Black)) << "a transparent pixel is black in the colour bitmap";
    EXPECT_EQ(entry(colours + 5), Describe(Black)) << "pixel (5,31)";
}

TEST(IcoWriter, OddWidthsPadEveryRowToFourBytes)
{
    Image image = Filled(5, 3, White);
    Pixel(image, 4, 0) = Rgba{};
    const std::string ico = IcoWriter::Encode(image);
    const size_t colours = DirectorySize + InfoHeaderSize + PaletteBytes;
    // Three colour rows of 5 bytes padded to 8, then three mask rows of 1 byte padded to 4.
    const size_t mask = colours + 3 * 8;
    ASSERT_EQ(ico.size(), mask + 3 * 4);
    EXPECT_EQ(Le32(ico, 14), InfoHeaderSize + PaletteBytes + 3 * 8 + 3 * 4);
    EXPECT_EQ(Byte(ico, 6), 5u);
    EXPECT_EQ(Byte(ico, 7), 3u);
    EXPECT_EQ(Le32(ico, DirectorySize + 8), 6u);
    // 0x80 >> 4 is 0x08. Comparing the whole byte also shows that the opaque pixels and the three
    // unused bits are zero.
    EXPECT_EQ(Byte(ico, mask + 2 * 4), 0x08u) << "pixel (4,0): top row stored last, bit 3";
    for (size_t row = 0; row < 3; ++row) {
        for (size_t pad = 5; pad < 8; ++pad)
            EXPECT_EQ(Byte(ico, colours + row * 8 + pad), 0u) << "colour row " << row << " pad byte " << pad;
    }
}

TEST(IcoWriter, SideOf256IsWrittenAsZeroInTheDirectory)
{
    // A directory entry has one byte per side, so 256 is stored as 0. 257 cannot be expressed at
    // all and has to throw.
    const std::string ico = IcoWriter::Encode(Filled(256, 1, White));
    EXPECT_EQ(Byte(ico, 6), 0u);
    EXPECT_EQ(Byte(ico, 7), 1u);
    EXPECT_THROW(IcoWriter::Encode(Filled(257, 1, White)), std::runtime_error);
}

// count distinct colours, none black, in a 32x32 picture; optionally one black, one transparent.
Image Colourful(int count, bool withBlack, bool withTransparent)
{
    // The fill is the colour that i = 0 gets below, so pixels beyond count add no further colour.
    Image image = Filled(32, 32, Rgba{0, 1, 0x40, 255});
    // Green starts at 1 and goes up after 256 colours: i = 256 gives (0,2,64), not a repeat of i =
    // 0. With green and blue never zero, none of these is black.
    for (int i = 0; i < count; ++i)
        image.pixels[i] = Rgba{static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(i / 256 + 1), 0x40, 255};
    // Pixels 1000 and 1001 lie beyond the largest count used, so they replace fill and not one of
    // the counted colours.
    if (withBlack)
        image.pixels[1000] = Black;
    if (withTransparent)
        image.pixels[1001] = Rgba{};
    return image;
}

// Transparent pixels need a black palette entry, which they share with opaque black. 255 colours,
// black and transparency therefore take 256 entries and fit, while 256 other colours and
// transparency take 257 and do not.
TEST(IcoWriter, PaletteHoldsAt256ColoursCountingBlackForTransparency)
{
    const struct {
        const char* name;
        Image image;
        bool fits;
    } cases[] = {
        {"256 opaque colours", Colourful(256, false, false), true},
        {"255 colours and transparency", Colourful(255, false, true), true},
        {"255 colours, black and transparency", Colourful(255, true, true), true},
        {"256 colours other than black and transparency", Colourful(256, false, true), false},
        {"257 opaque colours", Colourful(257, false, false), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fits) {
            const DecodedIcon icon = Decode(IcoWriter::Encode(c.image));
            // A full palette uses index 255 too, so each pixel is read back to show that no index
            // was cut short.
            for (size_t i = 0; i < c.image.pixels.size(); ++i) {
                const Rgba& p = c.image.pixels[i];
                ASSERT_EQ(Describe(icon.pixels[i]), Describe(p.a == 0 ? Black : p)) << "pixel " << i;
            }
        } else {
            EXPECT_THROW(IcoWriter::Encode(c.image), std::runtime_error);
        }
    }
}

} // namespace
} // namespace icotool::test
