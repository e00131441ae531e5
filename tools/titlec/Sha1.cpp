/*
 * Computes the digest incrementally: Add collects bytes in a 64-byte buffer and hands each full
 * one to Block, which mixes it into the five words of state. Digest pads through the same Add, so
 * it uses up the object: call it once, after the last Add.
 */
#include "Sha1.h"

#include <cstdio>

namespace titlec {

namespace {

// n must lie between 1 and 31, since a shift by 32 is undefined.
std::uint32_t Rotate(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

} // namespace

void Sha1::Block(const std::uint8_t* block)
{
    std::uint32_t w[80];
    // Words are read with the highest byte first, whatever the machine's byte order.
    for (int t = 0; t < 16; ++t)
        w[t] = std::uint32_t(block[4 * t]) << 24 | std::uint32_t(block[4 * t + 1]) << 16 |
               std::uint32_t(block[4 * t + 2]) << 8 | block[4 * t + 3];
    for (int t = 16; t < 80; ++t)
        w[t] = Rotate(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4];
    for (int t = 0; t < 80; ++t) {
        std::uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const std::uint32_t next = Rotate(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = Rotate(b, 30);
        b = a;
        a = next;
    }
    h_[0] += a;
    h_[1] += b;
    h_[2] += c;
    h_[3] += d;
    h_[4] += e;
}

void Sha1::Add(const std::string& bytes)
{
    for (char c : bytes) {
        buffer_[buffered_++] = static_cast<std::uint8_t>(c);
        if (buffered_ == 64) {
            Block(buffer_);
            buffered_ = 0;
        }
    }
    length_ += bytes.size();
}

std::array<std::uint8_t, 20> Sha1::Digest()
{
    // Taken before the padding is added, because Add counts those bytes too.
    const std::uint64_t bits = length_ * 8;
    std::string padding(1, '\x80');
    // One marker byte, the zeros and eight length bytes must end on a block boundary. With 0 bytes
    // buffered, 55 zeros make 64; with 56 buffered the length no longer fits, and 63 zeros fill a
    // second block.
    padding.append((buffered_ < 56 ? 55 - buffered_ : 119 - buffered_), '\0');
    for (int i = 7; i >= 0; --i)
        padding += static_cast<char>(bits >> (8 * i));
    Add(padding);
    std::array<std::uint8_t, 20> digest{};
    for (int i = 0; i < 20; ++i)
        digest[i] = static_cast<std::uint8_t>(h_[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

std::string Sha1::UuidV5(const std::array<std::uint8_t, 16>& space, const std::string& name)
{
    Sha1 sha;
    sha.Add(std::string(space.begin(), space.end()));
    sha.Add(name);
    std::array<std::uint8_t, 20> d = sha.Digest();
    // The high four bits hold the version, 5, and the top two bits of byte 8 the variant, binary
    // 10. The last four digest bytes are dropped.
    d[6] = static_cast<std::uint8_t>((d[6] & 0x0F) | 0x50);
    d[8] = static_cast<std::uint8_t>((d[8] & 0x3F) | 0x80);
    std::string uuid;
    char hex[3];
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            uuid += '-';
        std::snprintf(hex, sizeof hex, "%02x", d[i]);
        uuid += hex;
    }
    return uuid;
}

} // namespace titlec
