// Raw deflate decoding (RFC 1951). The program's texts are small and decoded once at start-up:
// the code is kept short, with one table lookup for the common short codes.
#include "Inflate.h"

#include <cstdint>
#include <cstring>

namespace Inflate {
namespace {

// The stream's bits, least significant first, through a buffer of up to 64, filled a byte at a
// time as far as it goes, so that most symbols cost no refill. Past the end it is fed zero
// bytes, counted, so that reading into them fails the stream.
struct BitReader {
    const unsigned char* next;
    const unsigned char* end;
    std::uint64_t buffer;
    unsigned count;      // bits in buffer
    std::size_t padding; // zero bytes fed past the end; they are the buffer's top bytes

    unsigned Peek(unsigned n) // n <= 32
    {
        if (count < n)
            Refill();
        return static_cast<unsigned>(buffer & ((std::uint64_t{1} << n) - 1));
    }
    void Refill()
    {
        if (end - next >= 8) {
            // Whole bytes up to 56 bits or more at once, assembled least significant first.
            unsigned take = (63 - count) / 8;
            std::uint64_t bytes;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            std::memcpy(&bytes, next, 8);
#else
            bytes = 0;
            for (unsigned i = 0; i < 8; ++i)
                bytes |= static_cast<std::uint64_t>(next[i]) << (8 * i);
#endif
            buffer |= bytes << count;
            next += take;
            count += take * 8;
            return;
        }
        while (count <= 56) {
            unsigned byte = 0;
            if (next != end)
                byte = *next++;
            else
                ++padding;
            buffer |= static_cast<std::uint64_t>(byte) << count;
            count += 8;
        }
    }
    void Drop(unsigned n)
    {
        buffer >>= n;
        count -= n;
    }
    unsigned Bits(unsigned n)
    {
        unsigned value = Peek(n);
        Drop(n);
        return value;
    }
    // Some of the bits taken were past the end.
    bool RanOut() const { return padding * 8 > count; }
    // To the next byte boundary; then the whole bytes still buffered go back to the stream.
    // False when bits past the end were taken.
    bool Align()
    {
        Drop(count % 8);
        if (RanOut())
            return false;
        next -= count / 8 - padding;
        buffer = 0;
        count = 0;
        padding = 0;
        return true;
    }
};

constexpr unsigned kFastBits = 10;

// A canonical Huffman code: how many codes each length has, the symbols in code order, and for
// codes of up to kFastBits bits a table indexed by the next kFastBits bits of the stream giving
// symbol << 4 | length (0: a longer code, or none).
struct HuffmanCode {
    unsigned short count[16];
    unsigned short symbol[288];
    unsigned short fast[1 << kFastBits];

    // Builds the code of lengths[0, n). Fails when the lengths are over-subscribed, or when they
    // leave codes unused, unless sparse allows it and no length exceeds one: a single one-bit
    // code, or none at all, as RFC 1951 allows a distance code to be; zlib takes a literal/length
    // code so too (one whose only symbol is the end of the block).
    bool Build(const unsigned char* lengths, unsigned n, bool sparse)
    {
        std::memset(count, 0, sizeof count);
        for (unsigned i = 0; i < n; ++i)
            ++count[lengths[i]];
        unsigned short offset[16];
        int left = 1;
        offset[1] = 0;
        for (int length = 1; length < 16; ++length) {
            left = 2 * left - count[length];
            if (left < 0)
                return false;
            if (length < 15)
                offset[length + 1] = offset[length] + count[length];
        }
        for (unsigned i = 0; i < n; ++i)
            if (lengths[i])
                symbol[offset[lengths[i]]++] = static_cast<unsigned short>(i);
        // Codes are assigned in symbol order within each length; the stream sends them first
        // bit first, so a table index holds the code's bits reversed.
        std::memset(fast, 0, sizeof fast);
        unsigned code = 0, index = 0;
        for (unsigned length = 1; length <= kFastBits; ++length, code <<= 1)
            for (unsigned k = 0; k < count[length]; ++k, ++code, ++index) {
                unsigned reversed = 0;
                for (unsigned b = 0; b < length; ++b)
                    reversed |= (code >> b & 1) << (length - 1 - b);
                for (unsigned j = reversed; j < (1u << kFastBits); j += 1u << length)
                    fast[j] = static_cast<unsigned short>(symbol[index] << 4 | length);
            }
        return left == 0 || (sparse && count[0] + count[1] == n);
    }

    // The next symbol, or -1 for a bit sequence that is no code.
    int Decode(BitReader& in) const
    {
        if (unsigned entry = fast[in.Peek(kFastBits)]) {
            in.Drop(entry & 15);
            return static_cast<int>(entry >> 4);
        }
        // code is the bits read so far; first, the first code of that length; index, the
        // position of first's symbol.
        int code = 0, first = 0, index = 0;
        for (int length = 1; length < 16; ++length) {
            code |= static_cast<int>(in.Bits(1));
            int n = count[length];
            if (code - first < n)
                return symbol[index + code - first];
            index += n;
            first = (first + n) << 1;
            code <<= 1;
        }
        return -1;
    }
};

// The order in which a dynamic block sends the code lengths of its code length code.
const unsigned char LengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

} // namespace

Stream::Stream(const unsigned char* data, std::size_t size, char* out, std::size_t expected)
    : next_(data), end_(data + size), start_(out), at_(out), limit_(out + expected)
{
}

bool Stream::DecodeTo(std::size_t upto)
{
    if (upto > static_cast<std::size_t>(limit_ - start_))
        failed_ = true;
    while (!failed_ && static_cast<std::size_t>(at_ - start_) < upto) {
        if (last_ || !Block())
            failed_ = true;
    }
    return !failed_;
}

bool Stream::Finished()
{
    // Blocks that add nothing may still follow the last byte (empty stored ones).
    while (!failed_ && !last_ && at_ == limit_)
        failed_ = !Block();
    if (failed_ || !last_ || at_ != limit_)
        return false;
    // Only the rest of the final block's last byte may follow it.
    BitReader in{next_, end_, buffer_, count_, padding_};
    return in.Align() && in.next == in.end;
}

bool Stream::Block()
{
    BitReader in{next_, end_, buffer_, count_, padding_};
    char* const start = start_;
    char* const limit = limit_;
    char* at = at_;
    HuffmanCode literals, distances;
    // The literal/length code lengths, then the distance code lengths.
    unsigned char lengths[288 + 32];
    const bool ok = [&] {
        last_ = in.Bits(1) != 0;
        unsigned type = in.Bits(2);
        if (type == 0) {
            if (!in.Align() || in.end - in.next < 4)
                return false;
            unsigned length = in.next[0] | in.next[1] << 8;
            unsigned complement = in.next[2] | in.next[3] << 8;
            in.next += 4;
            if (complement != (~length & 0xFFFF) || static_cast<std::size_t>(in.end - in.next) < length ||
                static_cast<std::size_t>(limit - at) < length)
                return false;
            std::memcpy(at, in.next, length);
            at += length;
            in.next += length;
            return true;
        }
        unsigned literalCount = 288, distanceCount = 32;
        if (type == 1) {
            for (unsigned i = 0; i < 288 + 32; ++i)
                lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : i < 288 ? 8 : 5;
        } else if (type == 2) {
            literalCount = in.Bits(5) + 257;
            distanceCount = in.Bits(5) + 1;
            unsigned lengthCodes = in.Bits(4) + 4;
            if (literalCount > 286 || distanceCount > 30)
                return false;
            for (unsigned i = 0; i < 19; ++i)
                lengths[LengthOrder[i]] = static_cast<unsigned char>(i < lengthCodes ? in.Bits(3) : 0);
            // The code length code is built into literals, which it precedes.
            if (!literals.Build(lengths, 19, false))
                return false;
            const unsigned total = literalCount + distanceCount;
            for (unsigned i = 0; i < total;) {
                int symbol = literals.Decode(in);
                if (symbol < 0 || in.RanOut())
                    return false;
                if (symbol < 16) {
                    lengths[i++] = static_cast<unsigned char>(symbol);
                    continue;
                }
                unsigned char value = 0;
                unsigned repeat;
                if (symbol == 16) {
                    if (i == 0)
                        return false;
                    value = lengths[i - 1];
                    repeat = 3 + in.Bits(2);
                } else if (symbol == 17) {
                    repeat = 3 + in.Bits(3);
                } else {
                    repeat = 11 + in.Bits(7);
                }
                if (repeat > total - i)
                    return false;
                while (repeat--)
                    lengths[i++] = value;
            }
        } else {
            return false;
        }
        if (!literals.Build(lengths, literalCount, true) ||
            !distances.Build(lengths + literalCount, distanceCount, true))
            return false;

        for (;;) {
            int symbol = literals.Decode(in);
            if (symbol < 0 || in.RanOut())
                return false;
            if (symbol < 256) {
                if (at == limit)
                    return false;
                *at++ = static_cast<char>(symbol);
                continue;
            }
            if (symbol == 256)
                return true;
            // Lengths 3-10 have no extra bits; then each four codes double the step, up to
            // 258, which has a code of its own. 286 and 287 are no lengths.
            symbol -= 257;
            std::size_t length;
            if (symbol < 8) {
                length = symbol + 3;
            } else if (symbol < 28) {
                unsigned extra = (symbol >> 2) - 1;
                length = ((4u + (symbol & 3)) << extra) + 3 + in.Bits(extra);
            } else if (symbol == 28) {
                length = 258;
            } else {
                return false;
            }
            // Distances 1-4 have no extra bits; then each two codes double the step. 30 and 31
            // are no distances.
            int code = distances.Decode(in);
            if (code < 0 || code >= 30)
                return false;
            std::size_t distance = code + 1;
            if (code >= 4) {
                unsigned extra = (code >> 1) - 1;
                distance = ((2u + (code & 1)) << extra) + 1 + in.Bits(extra);
            }
            if (distance > static_cast<std::size_t>(at - start) || length > static_cast<std::size_t>(limit - at))
                return false;
            if (distance >= length) {
                std::memcpy(at, at - distance, length);
                at += length;
            } else {
                for (; length; --length, ++at)
                    *at = at[-static_cast<std::ptrdiff_t>(distance)];
            }
        }
    }();
    next_ = in.next;
    buffer_ = in.buffer;
    count_ = in.count;
    padding_ = in.padding;
    at_ = at;
    return ok;
}

bool Raw(const unsigned char* data, std::size_t size, std::size_t expected, std::string& out)
{
    out.resize(expected);
    Stream stream(data, size, &out[0], expected);
    return stream.DecodeTo(expected) && stream.Finished();
}

} // namespace Inflate
