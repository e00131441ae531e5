#pragma once
// The two checksums a PNG file carries: CRC-32 over each chunk, Adler-32 over the zlib data.
#include <cstdint>
#include <string>

namespace icotool {

// crc continues an earlier result, so a chunk's type and data can be fed in two calls.
std::uint32_t Crc32(const std::string& bytes, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::string& bytes);

} // namespace icotool
