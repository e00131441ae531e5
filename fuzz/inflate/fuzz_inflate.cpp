// The first three bytes give the expected length (little-endian, its low 20 bits: under 1 MB),
// the rest is the stream. Any input must decode or be refused; a crash, a hang, a leak, a read or
// write out of bounds, or a success of another length is a finding.
#include "Inflate.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const std::size_t expected = (data[0] | data[1] << 8 | data[2] << 16) & 0xFFFFF;
    std::string out;
    if (Inflate::Raw(data + 3, size - 3, expected, out) && out.size() != expected)
        __builtin_trap();
    return 0;
}
