/*
 * Computes CRC-32 through a table built on first use, and Adler-32 with two running sums.
 */
#include "Checksum.h"

#include <array>

namespace icotool {

namespace {

std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

} // namespace

std::uint32_t Crc32(const std::string& bytes, std::uint32_t crc)
{
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    // Undoes the final inversion of an earlier result, so a second call continues it; the default
    // 0 becomes all ones.
    crc = ~crc;
    for (unsigned char byte : bytes)
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t Adler32(const std::string& bytes)
{
    const std::uint32_t modulus = 65521;
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : bytes) {
        // Reducing at each byte keeps both sums within 16 bits.
        a = (a + byte) % modulus;
        b = (b + a) % modulus;
    }
    return (b << 16) | a;
}

} // namespace icotool
