/*
 * Builds the whole file in memory: the picture is flattened into rows of bytes, the rows are
 * wrapped in a zlib stream, and that stream becomes the data of the middle one of three chunks.
 * Chunk fields and the closing Adler-32 are big-endian, while the lengths inside the stored blocks
 * are little-endian.
 */
#include "PngWriter.h"

#include "Checksum.h"

#include <algorithm>

namespace icotool {

namespace {

void U32BigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, but the CRC covers type and data, so the CRC of the type is
// the starting value for that of the data.
void Chunk(std::string& out, const char type[4], const std::string& data)
{
    const std::string typeBytes(type, 4);
    U32BigEndian(out, static_cast<std::uint32_t>(data.size()));
    out += typeBytes;
    out += data;
    U32BigEndian(out, Crc32(data, Crc32(typeBytes)));
}

// A stored block has a 16-bit length, so 70000 bytes become a block of 65535 and a last one of
// 4465. The loop body runs once even for empty data, because the stream needs a final block.
std::string ZlibStored(const std::string& data)
{
    const size_t maxBlock = 65535;
    std::string out;
    out += '\x78'; // deflate, 32 KiB window
    out += '\x01'; // no preset dictionary, fastest; (0x78 << 8 | 0x01) % 31 == 0
    size_t at = 0;
    do {
        const size_t length = std::min(maxBlock, data.size() - at);
        const bool last = at + length == data.size();
        out += static_cast<char>(last ? 1 : 0); // BFINAL, BTYPE 00
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        // Deflate wants the length's ones' complement after it: 5 is written as 05 00 FA FF.
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(data, at, length);
        at += length;
    } while (at < data.size());
    U32BigEndian(out, Adler32(data));
    return out;
}

} // namespace

std::string PngWriter::Encode(const Image& image)
{
    std::string header;
    U32BigEndian(header, static_cast<std::uint32_t>(image.width));
    U32BigEndian(header, static_cast<std::uint32_t>(image.height));
    header += '\x08'; // bit depth
    header += '\x06'; // RGBA
    header += '\0';   // deflate
    header += '\0';   // adaptive filtering (every row uses filter 0)
    header += '\0';   // not interlaced

    std::string raw;
    // One filter byte per row and four bytes per pixel: 16 x 16 pixels take 16 * 65 = 1040 bytes.
    raw.reserve(static_cast<size_t>(image.height) * (1 + 4 * static_cast<size_t>(image.width)));
    for (int y = 0; y < image.height; ++y) {
        raw += '\0'; // filter: none
        for (int x = 0; x < image.width; ++x) {
            const Rgba& p = image.At(x, y);
            // Transparent pixels are stored as transparent black, whatever the source said.
            const Rgba stored = p.a == 0 ? Rgba{} : p;
            raw += static_cast<char>(stored.r);
            raw += static_cast<char>(stored.g);
            raw += static_cast<char>(stored.b);
            raw += static_cast<char>(stored.a);
        }
    }

    std::string out("\x89PNG\r\n\x1a\n", 8);
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", ZlibStored(raw));
    Chunk(out, "IEND", "");
    return out;
}

} // namespace icotool
