#include "ZipWriter.h"

#include <stdexcept>

#include <zlib.h>

namespace titlec {

namespace {

void Put16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::string Deflate(const std::string& bytes)
{
    z_stream stream{};
    // Raw deflate (no zlib header): what a ZIP member holds.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib could not start compressing");
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("zlib could not compress a member of the archive");
    return out;
}

} // namespace

ZipWriter::ZipWriter(std::time_t time)
{
    std::tm utc{};
    const std::time_t earliest = 315532800; // 1980-01-01 00:00 UTC
    if (time < earliest)
        time = earliest;
    gmtime_r(&time, &utc);
    if (utc.tm_year > 207) {
        utc = std::tm{};
        utc.tm_year = 207;
        utc.tm_mon = 11;
        utc.tm_mday = 31;
        utc.tm_hour = 23;
        utc.tm_min = 59;
        utc.tm_sec = 58;
    }
    dosTime_ = static_cast<std::uint16_t>(utc.tm_hour << 11 | utc.tm_min << 5 | utc.tm_sec / 2);
    dosDate_ = static_cast<std::uint16_t>((utc.tm_year - 80) << 9 | (utc.tm_mon + 1) << 5 | utc.tm_mday);
}

void ZipWriter::Add(const std::string& name, const std::string& bytes, Method method)
{
    Member member;
    member.name = name;
    member.crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    member.size = static_cast<std::uint32_t>(bytes.size());
    member.method = method == Method::Deflated ? 8 : 0;
    member.offset = static_cast<std::uint32_t>(data_.size());
    const std::string packed = method == Method::Deflated ? Deflate(bytes) : bytes;
    member.packedSize = static_cast<std::uint32_t>(packed.size());

    Put32(data_, 0x04034B50);
    Put16(data_, 20); // version needed: 2.0
    Put16(data_, 0);  // flags
    Put16(data_, member.method);
    Put16(data_, dosTime_);
    Put16(data_, dosDate_);
    Put32(data_, member.crc);
    Put32(data_, member.packedSize);
    Put32(data_, member.size);
    Put16(data_, static_cast<std::uint32_t>(name.size()));
    Put16(data_, 0); // no extra field
    data_ += name;
    data_ += packed;
    members_.push_back(member);
}

std::string ZipWriter::Finish() const
{
    std::string out = data_;
    const std::uint32_t directoryOffset = static_cast<std::uint32_t>(out.size());
    for (const Member& m : members_) {
        Put32(out, 0x02014B50);
        Put16(out, 20); // made by: MS-DOS attributes, version 2.0
        Put16(out, 20);
        Put16(out, 0);
        Put16(out, m.method);
        Put16(out, dosTime_);
        Put16(out, dosDate_);
        Put32(out, m.crc);
        Put32(out, m.packedSize);
        Put32(out, m.size);
        Put16(out, static_cast<std::uint32_t>(m.name.size()));
        Put16(out, 0); // extra
        Put16(out, 0); // comment
        Put16(out, 0); // disk
        Put16(out, 0); // internal attributes
        Put32(out, 0); // external attributes
        Put32(out, m.offset);
        out += m.name;
    }
    const std::uint32_t directorySize = static_cast<std::uint32_t>(out.size()) - directoryOffset;
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(members_.size()));
    Put16(out, static_cast<std::uint32_t>(members_.size()));
    Put32(out, directorySize);
    Put32(out, directoryOffset);
    Put16(out, 0); // comment
    return out;
}

} // namespace titlec
