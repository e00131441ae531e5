/*
 * Reads PngWriter's output back with a small decoder and compares it with the source picture.
 * Decode splits the file into chunks, joins the IDAT data, has InflateStored unpack it and turns
 * the rows into pixels. Both stop at the first fault and put a message in problem, so that has to
 * be checked before the pixels are used. The decoder handles only stored blocks, unfiltered rows
 * and four bytes per pixel. Its checksums come from the same Crc32 and Adler32 that the checksum
 * tests pin to known values.
 */
#include "Checksum.h"
#include "PngWriter.h"
#include "TestBytes.h"
#include "XpmReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace icotool::test {
namespace {

struct PngChunk {
    std::string type;
    std::string data;
    // A wrong CRC does not set problem in DecodedPng, so a test has to look at this flag itself.
    bool crcMatches = false;
};

struct DecodedPng {
    std::vector<PngChunk> chunks;
    std::string problem; // empty when the file is well formed
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
};

// Inflates a zlib stream of stored blocks, the only kind the writer makes.
bool InflateStored(const std::string& z, std::string& out, std::string& problem)
{
    // The low four bits must be 8 for deflate, the two header bytes read as one big-endian number
    // must divide by 31 (0x7801 is 31 * 991), and bit 0x20 would announce a preset dictionary. Six
    // bytes are the header plus the Adler-32.
    if (z.size() < 6 || (Byte(z, 0) & 0x0F) != 8 || Be16(z, 0) % 31 != 0 || (Byte(z, 1) & 0x20)) {
        problem = "bad zlib header";
        return false;
    }
    size_t at = 2;
    for (bool last = false; !last;) {
        // A stored block begins with one byte of flags, then LEN and NLEN with two bytes each.
        if (at + 5 > z.size()) {
            problem = "stream ends inside a block header";
            return false;
        }
        const std::uint32_t head = Byte(z, at);
        last = head & 1;
        // Bit 0 marks the last block and the next two bits give the type, 0 for stored. Testing
        // all the upper bits also requires the padding up to the byte boundary to be zero.
        if ((head >> 1) != 0) {
            problem = "not a stored block";
            return false;
        }
        const std::uint32_t length = Le16(z, at + 1);
        // NLEN is LEN with all 16 bits inverted, so a length of 0xFFFF goes with 0x0000.
        if ((Le16(z, at + 3) ^ 0xFFFF) != length) {
            problem = "LEN and NLEN disagree";
            return false;
        }
        at += 5;
        if (at + length > z.size()) {
            problem = "stream ends inside a block";
            return false;
        }
        out.append(z, at, length);
        at += length;
    }
    if (at + 4 != z.size()) {
        problem = "expected exactly the Adler-32 after the last block";
        return false;
    }
    // The checksum covers the unpacked bytes and is stored big-endian, unlike LEN and NLEN.
    if (Be32(z, at) != Adler32(out)) {
        problem = "Adler-32 does not match";
        return false;
    }
    return true;
}

DecodedPng Decode(const std::string& png)
{
    DecodedPng d;
    // compare stops at the end of a shorter string, so a file of fewer than 8 bytes fails here
    // too.
    if (png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) {
        d.problem = "no PNG signature";
        return d;
    }
    for (size_t at = 8; at < png.size();) {
        // Length, type and CRC take 12 bytes even when a chunk has no data.
        if (at + 12 > png.size()) {
            d.problem = "file ends inside a chunk";
            return d;
        }
        const std::uint32_t length = Be32(png, at);
        if (at + 12 + length > png.size()) {
            d.problem = "chunk longer than the file";
            return d;
        }
        PngChunk chunk{png.substr(at + 4, 4), png.substr(at + 8, length), false};
        // The CRC covers the type and the data but not the length field, hence the start at at +
        // 4.
        chunk.crcMatches = Be32(png, at + 8 + length) == Crc32(png.substr(at + 4, 4 + length));
        d.chunks.push_back(chunk);
        at += 12 + length;
    }
    // PNG lets one zlib stream run across several IDAT chunks, so they are joined before
    // unpacking.
    std::string idat;
    for (const PngChunk& c : d.chunks)
        if (c.type == "IDAT")
            idat += c.data;
    if (d.chunks.empty() || d.chunks[0].type != "IHDR" || d.chunks[0].data.size() != 13) {
        d.problem = "no IHDR first";
        return d;
    }
    const std::string& ihdr = d.chunks[0].data;
    d.width = static_cast<int>(Be32(ihdr, 0));
    d.height = static_cast<int>(Be32(ihdr, 4));
    std::string raw;
    if (!InflateStored(idat, raw, d.problem))
        return d;
    // Each row has a filter byte before its pixels: 129 bytes at width 32.
    const size_t stride = 1 + 4 * static_cast<size_t>(d.width);
    if (raw.size() != stride * d.height) {
        d.problem = "image data is " + std::to_string(raw.size()) + " bytes";
        return d;
    }
    for (int y = 0; y < d.height; ++y) {
        if (raw[y * stride] != 0) {
            d.problem = "row " + std::to_string(y) + " has a filter";
            return d;
        }
        for (int x = 0; x < d.width; ++x) {
            const size_t p = y * stride + 1 + 4 * x;
            d.pixels.push_back(Rgba{static_cast<std::uint8_t>(raw[p]), static_cast<std::uint8_t>(raw[p + 1]),
                                    static_cast<std::uint8_t>(raw[p + 2]), static_cast<std::uint8_t>(raw[p + 3])});
        }
    }
    return d;
}

// A failed ASSERT returns from this helper only, and the calling test goes on. The sizes are
// compared first so that the pixel index below stays in range.
void ExpectSamePicture(const DecodedPng& png, const Image& image)
{
    ASSERT_EQ(png.problem, "");
    ASSERT_EQ(png.width, image.width);
    ASSERT_EQ(png.height, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_EQ(Describe(png.pixels[static_cast<size_t>(y) * image.width + x]), Describe(image.At(x, y)))
                << At(x, y);
}

TEST(PngWriter, ShippedIconHasValidChunksAndReadsBack)
{
    const Image image = XpmReader::Parse(ReadFile(RESOURCES_XPM), RESOURCES_XPM);
    const DecodedPng png = Decode(PngWriter::Encode(image));
    ASSERT_EQ(png.problem, "");
    ASSERT_EQ(png.chunks.size(), 3u);
    const char* types[] = {"IHDR", "IDAT", "IEND"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(png.chunks[i].type, types[i]) << "chunk " << i;
        EXPECT_TRUE(png.chunks[i].crcMatches) << "CRC of chunk " << i << " (" << png.chunks[i].type << ")";
    }
    const std::string& ihdr = png.chunks[0].data;
    EXPECT_EQ(Be32(ihdr, 0), 32u) << "width";
    EXPECT_EQ(Be32(ihdr, 4), 32u) << "height";
    EXPECT_EQ(Byte(ihdr, 8), 8u) << "bit depth";
    EXPECT_EQ(Byte(ihdr, 9), 6u) << "colour type RGBA";
    EXPECT_EQ(Byte(ihdr, 10), 0u) << "compression";
    EXPECT_EQ(Byte(ihdr, 11), 0u) << "filter method";
    EXPECT_EQ(Byte(ihdr, 12), 0u) << "interlace";
    EXPECT_EQ(png.chunks[2].data, "");
    ExpectSamePicture(png, image);
}

// 256x256 RGBA is more than one stored block holds (65,535 bytes).
TEST(PngWriter, LargePictureSpansSeveralStoredBlocks)
{
    Image image = Filled(256, 256, Rgba{});
    // Pixels whose x + y divides by 3 stay transparent, so every row mixes both kinds.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if ((x + y) % 3)
                Pixel(image, x, y) = Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                          static_cast<std::uint8_t>(x ^ y), 255};
    const std::string bytes = PngWriter::Encode(image);
    const DecodedPng png = Decode(bytes);
    ASSERT_EQ(png.chunks.size(), 3u);
    EXPECT_TRUE(png.chunks[1].crcMatches);
    // The raw data is 256 rows of 1025 bytes, 262,400 in all. Four full blocks hold 262,140, so a
    // fifth is needed.
    EXPECT_GT(png.chunks[1].data.size(), 4u * 65535);
    ExpectSamePicture(png, image);
}

TEST(PngWriter, TransparentPixelsAreStoredAsTransparentBlack)
{
    Image image = Filled(2, 1, Rgba{1, 2, 3, 255});
    // Alpha is 0 but a colour is left in the pixel; the file must hold four zero bytes for it.
    Pixel(image, 1, 0) = Rgba{200, 100, 50, 0};
    const DecodedPng png = Decode(PngWriter::Encode(image));
    ASSERT_EQ(png.problem, "");
    EXPECT_EQ(Describe(png.pixels[0]), Describe(Rgba{1, 2, 3, 255}));
    EXPECT_EQ(Describe(png.pixels[1]), Describe(Rgba{}));
}

} // namespace
} // namespace icotool::test
