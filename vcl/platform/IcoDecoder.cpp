/*
 * Turns the pictures of an .ico file into ARGB pixels. DecodeIco walks the directory and hands
 * each entry that is not a PNG to DecodeBmp, which checks its ranges, fills in the colours and,
 * where alpha is not stored, takes it from the mask. Reader's accessors do not check bounds, so a
 * Has call or an equal range check must come before them.
 */
#include "IcoDecoder.h"

namespace vcl::platform {

namespace {

class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}
    // Written as a subtraction so that a huge offset plus count cannot wrap round: with 100 bytes,
    // offset 90 and count 20, the test is 20 <= 10 and fails.
    bool Has(size_t offset, size_t count) const { return offset <= data_.size() && count <= data_.size() - offset; }
    std::uint8_t U8(size_t at) const { return static_cast<std::uint8_t>(data_[at]); }
    const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(data_.data()); }
    // Put together from single bytes, low byte first, so neither the host's byte order nor
    // alignment matters: 34 12 reads as 0x1234.
    std::uint16_t U16(size_t at) const { return static_cast<std::uint16_t>(U8(at) | U8(at + 1) << 8); }
    std::uint32_t U32(size_t at) const
    {
        return static_cast<std::uint32_t>(U16(at)) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
    }

private:
    std::string_view data_;
};

constexpr int kMaxSide = 256;

bool DecodeBmp(const Reader& in, size_t offset, size_t size, IcoImage& out)
{
    if (!in.Has(offset, size) || size < 40)
        return false;
    std::uint32_t headerSize = in.U32(offset);
    auto width = static_cast<std::int32_t>(in.U32(offset + 4));
    auto doubledHeight = static_cast<std::int32_t>(in.U32(offset + 8));
    int bits = in.U16(offset + 14);
    std::uint32_t compression = in.U32(offset + 16);
    std::uint32_t colorsUsed = in.U32(offset + 32);
    // The stored height covers the colour rows and the mask rows below them.
    std::int32_t height = doubledHeight / 2;
    // A negative height, which marks a top-down bitmap, is refused. The limit on the sides also
    // keeps the size products below small.
    if (headerSize < 40 || headerSize > size || width <= 0 || height <= 0 || width > kMaxSide ||
        height > kMaxSide || compression != 0)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;

    size_t paletteCount = 0;
    if (bits <= 8) {
        // Zero colours used means a full palette, so 16 entries at 4 bits.
        paletteCount = colorsUsed ? colorsUsed : (1u << bits);
        if (paletteCount > (1u << bits))
            return false;
    }
    size_t palette = offset + headerSize;
    // Rows are padded to whole 32-bit words: 17 pixels at 4 bits are 68 bits, so 12 bytes, and
    // their mask row takes 4.
    size_t colorRow = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    size_t maskRow = (static_cast<size_t>(width) + 31) / 32 * 4;
    size_t pixels = palette + paletteCount * 4;
    size_t mask = pixels + colorRow * height;
    size_t end = offset + size;
    // The sizes are unsigned, so pixels is compared with end first; otherwise end - pixels could
    // wrap to a huge room.
    if (pixels > end || colorRow * height > end - pixels)
        return false;
    bool hasMask = mask <= end && maskRow * height <= end - mask;
    if (!hasMask && bits != 32)
        return false;

    out.width = width;
    out.height = height;
    out.argb.resize(static_cast<size_t>(width) * height);
    // Every byte read below lies in the ranges checked above.
    const std::uint8_t* bytes = in.Bytes();
    const unsigned indexMask = (1u << bits) - 1;
    auto pixel = [](const std::uint8_t* bgr, std::uint32_t alpha) {
        return alpha << 24 | std::uint32_t{bgr[2]} << 16 | std::uint32_t{bgr[1]} << 8 | bgr[0];
    };
    bool anyAlpha = false;
    std::uint32_t* p = out.argb.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bytes + pixels + colorRow * (height - 1 - y); // rows are stored bottom-up
        for (int x = 0; x < width; ++x, ++p) {
            if (bits <= 8) {
                size_t bitPos = static_cast<size_t>(x) * bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 gives bit position
                // 12, so byte 1 with a shift of 0, the low half.
                unsigned index = (row[bitPos / 8] >> (8 - bits - bitPos % 8)) & indexMask;
                // The palette may hold fewer colours than the bits can address; one index past it
                // rejects the whole picture.
                if (index >= paletteCount)
                    return false;
                *p = pixel(bytes + palette + index * 4, 255);
            } else {
                const std::uint8_t* at = row + static_cast<size_t>(x) * (bits / 8);
                std::uint32_t alpha = bits == 32 ? at[3] : 255;
                *p = pixel(at, alpha);
                anyAlpha = anyAlpha || (bits == 32 && alpha != 0);
            }
        }
    }
    // A 32-bit picture whose alpha is all zero was made by a tool that only writes the mask.
    if (bits != 32 || !anyAlpha) {
        // Only a 32-bit picture can get here without a mask, and with all its alpha zero it has
        // nothing to say what is opaque.
        if (!hasMask)
            return false;
        p = out.argb.data();
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = bytes + mask + maskRow * (height - 1 - y);
            // A set mask bit clears the alpha and a clear bit makes the pixel opaque, leaving the
            // colour alone. Pixel 10 is read from byte 1 with a shift of 5.
            for (int x = 0; x < width; ++x, ++p)
                *p = (row[x / 8] >> (7 - x % 8)) & 1 ? *p & 0x00FFFFFF : *p | 0xFF000000;
        }
    }
    return true;
}

} // namespace

std::vector<IcoImage> DecodeIco(std::string_view data)
{
    std::vector<IcoImage> images;
    Reader in(data);
    if (!in.Has(0, 6) || in.U16(0) != 0 || in.U16(2) != 1)
        return images;
    int count = in.U16(4);
    for (int i = 0; i < count; ++i) {
        size_t entry = 6 + static_cast<size_t>(i) * 16;
        // A directory cut short ends the walk but keeps the pictures already decoded.
        if (!in.Has(entry, 16))
            break;
        std::uint32_t size = in.U32(entry + 8);
        std::uint32_t offset = in.U32(entry + 12);
        // The Has test also protects substr, which throws when the offset lies past the end.
        if (in.Has(offset, 8) && data.substr(offset, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
            continue;
        IcoImage image;
        if (DecodeBmp(in, offset, size, image))
            images.push_back(std::move(image));
    }
    return images;
}

} // namespace vcl::platform
