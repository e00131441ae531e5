// The first three bytes give the expected length (little-endian, its low 20 bits: under 1 MB),
// the rest is the stream. Any input must decode or be refused; a crash, a hang, a leak, a read or
// write out of bounds, or a success of another length is a finding. The same stream decoded in
// two parts (up to the fourth byte's share of the length, then the rest) must come to the same
// verdict and the same bytes.
#include "Inflate.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const std::size_t expected = (data[0] | data[1] << 8 | data[2] << 16) & 0xFFFFF;
    std::string out;
    const bool whole = Inflate::Raw(data + 3, size - 3, expected, out);
    if (whole && out.size() != expected)
        __builtin_trap();

    const std::size_t first = size > 3 ? expected * data[3] / 255 : expected / 2;
    std::unique_ptr<char[]> parts(new char[expected ? expected : 1]);
    Inflate::Stream stream(data + 3, size - 3, parts.get(), expected);
    const bool inParts = stream.DecodeTo(first) && stream.DecodeTo(expected) && stream.Finished();
    if (inParts != whole || (whole && out.compare(0, expected, parts.get(), expected) != 0))
        __builtin_trap();
    return 0;
}
