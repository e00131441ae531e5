#pragma once
// A ZIP archive in memory, as an EPUB container wants it: members in the order added, each
// stored or deflated (zlib), one fixed time for all, no extra fields, so the same members give
// the same bytes.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace titlec {

class ZipWriter {
public:
    enum class Method { Stored, Deflated };

    // time is given in UTC seconds; ZIP keeps 1980 to 2107 in two-second steps, clamped to that.
    explicit ZipWriter(std::time_t time);

    // name is a relative path with '/' between folders, in ASCII.
    void Add(const std::string& name, const std::string& bytes, Method method);

    // The whole archive: the members, the central directory and its end record.
    std::string Finish() const;

private:
    struct Member {
        std::string name;
        std::uint32_t crc = 0;
        std::uint32_t size = 0;
        std::uint32_t packedSize = 0;
        std::uint16_t method = 0;
        std::uint32_t offset = 0;
    };

    std::uint16_t dosTime_ = 0;
    std::uint16_t dosDate_ = 0;
    std::string data_;
    std::vector<Member> members_;
};

} // namespace titlec
