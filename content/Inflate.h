#pragma once
// Decoding of raw deflate streams (RFC 1951, no zlib or gzip wrapper): the build stores the
// program's larger texts compressed, and the program unpacks them when it first needs them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Inflate {

// Decodes the raw deflate stream data[0, size) into out, which must come to exactly expected
// bytes. Returns false when the stream is malformed, ends early, is followed by further bytes
// after its final block's last whole byte, or decodes to any other length; out is then
// unspecified. Never reads outside data and never writes past expected bytes.
bool Raw(const unsigned char* data, std::size_t size, std::size_t expected, std::string& out);

// The same stream decoded a part at a time, whole blocks at once, into out[0, expected) (not
// owned; it must outlive the stream, since later blocks refer back into it). A stream whose
// writer ended a block at each place a part ends can be read part by part: the title's texts,
// so that the ones not shown yet are not decoded at start-up.
class Stream {
public:
    Stream(const unsigned char* data, std::size_t size, char* out, std::size_t expected);

    // Decodes blocks until at least upto bytes are out. False, now and ever after, when the
    // stream is malformed, ends before, or would pass expected bytes.
    bool DecodeTo(std::size_t upto);
    std::size_t Decoded() const { return static_cast<std::size_t>(at_ - start_); }
    // Decodes the blocks left, which must add nothing; then whether the final block is decoded,
    // the stream came to exactly expected bytes, and only the rest of its last byte follows it.
    bool Finished();

private:
    bool Block();

    const unsigned char* next_;
    const unsigned char* end_;
    std::uint64_t buffer_ = 0; // the bit reader's state between blocks
    unsigned count_ = 0;
    std::size_t padding_ = 0;
    char* start_; // not owned
    char* at_;
    char* limit_;
    bool last_ = false;
    bool failed_ = false;
};

} // namespace Inflate
