#include "Packing.h"

#include <zlib.h>

#include <stdexcept>

namespace packing {

std::string RawDeflate(const std::string& data)
{
    z_stream stream{};
    // Window bits negative: a raw stream. Memory level 9 and the default strategy give the
    // smallest output zlib makes.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib: cannot start compressing");
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const size_t written = out.size() - stream.avail_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("zlib: cannot compress");
    out.resize(written);
    return out;
}

std::string ArrayLines(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 5 + bytes.size() / 16 * 6 + 8);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out += i % 16 == 0 ? "    0x" : " 0x";
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ',';
        if (i % 16 == 15 || i + 1 == bytes.size())
            out += '\n';
    }
    return out;
}

} // namespace packing
