#pragma once
// SHA-1, for the name-based identifier (UUID version 5) of a title's editions; not for security.
#include <array>
#include <cstdint>
#include <string>

namespace titlec {

class Sha1 {
public:
    void Add(const std::string& bytes);
    std::array<std::uint8_t, 20> Digest();

    // "6ba7b811-..." style UUID version 5 of name in the namespace given as 16 bytes.
    static std::string UuidV5(const std::array<std::uint8_t, 16>& space, const std::string& name);

private:
    void Block(const std::uint8_t* block);

    std::uint32_t h_[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::uint8_t buffer_[64] = {};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

} // namespace titlec
