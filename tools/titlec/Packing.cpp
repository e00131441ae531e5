#include "Packing.h"

#include <zlib.h>

#include <stdexcept>

namespace packing {

std::string RawDeflate(const std::string& data) { return RawDeflate(std::vector<std::string>{data}); }

std::string RawDeflate(const std::vector<std::string>& pieces)
{
    z_stream stream{};
    // Window bits negative: a raw stream. Memory level 9 and the default strategy give the
    // smallest output zlib makes.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib: cannot start compressing");
    size_t total = 0;
    for (const std::string& piece : pieces)
        total += piece.size();
    // Each block ended early costs at most a block header and a few bits more.
    std::string out(deflateBound(&stream, total) + 64 * pieces.size() + 64, '\0');
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int result = Z_OK;
    for (size_t i = 0; i < pieces.size() && result == Z_OK; ++i) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pieces[i].data()));
        stream.avail_in = static_cast<uInt>(pieces[i].size());
        // Z_BLOCK ends the block without the empty stored block a sync flush adds: the next
        // piece starts a block of its own, on any bit.
        const bool final = i + 1 == pieces.size();
        if (!final && pieces[i].empty())
            continue; // ends where the block before it ended; zlib refuses a flush with nothing new
        result = deflate(&stream, final ? Z_FINISH : Z_BLOCK);
        if (!final && (result != Z_OK || stream.avail_in != 0))
            result = Z_STREAM_ERROR;
    }
    if (pieces.empty())
        result = deflate(&stream, Z_FINISH);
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
