#include "Checksum.h"

#include <gtest/gtest.h>

namespace icotool::test {
namespace {

// Check values published with the two algorithms, and long runs that wrap Adler-32's sums.
TEST(Checksum, Crc32KnownValues)
{
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(std::string(100000, '\xff')), 0x68C6CEC4u);
}

TEST(Checksum, Crc32ContinuesAcrossCalls)
{
    EXPECT_EQ(Crc32("56789", Crc32("1234")), Crc32("123456789"));
}

TEST(Checksum, Adler32KnownValues)
{
    EXPECT_EQ(Adler32(""), 1u);
    EXPECT_EQ(Adler32("Wikipedia"), 0x11E60398u);
    EXPECT_EQ(Adler32(std::string(100000, '\xff')), 0x149A302Cu);
}

} // namespace
} // namespace icotool::test
