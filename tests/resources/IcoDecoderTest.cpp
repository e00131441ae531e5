// The window icon on Linux is decoded from the form's .ico bytes; it must show the same picture
// the XPM source has.
#include "IcoDecoder.h"
#include "XpmReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(IcoDecoder, TheBuiltIconDecodesToTheSourcePicture)
{
    icotool::Image source = icotool::XpmReader::Parse(ReadFile(RESOURCES_XPM), "reader.xpm");
    auto images = vcl::platform::DecodeIco(ReadFile(RESOURCES_ICON_ICO));
    ASSERT_EQ(images.size(), 1u);
    const auto& icon = images[0];
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    int different = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const icotool::Rgba& want = source.At(x, y);
            // The decoder's rows are expected top first and without padding, one 0xAARRGGBB value
            // per pixel.
            std::uint32_t got = icon.argb[static_cast<size_t>(y) * 32 + x];
            // For example, r = 0x12, g = 0x34 and b = 0x56 give 0xFF123456.
            std::uint32_t opaque = 0xFF000000u | std::uint32_t{want.r} << 16 | std::uint32_t{want.g} << 8 | want.b;
            // For a transparent source pixel only the alpha byte has to be zero; the colour
            // beneath it is not compared.
            bool same = want.a == 0 ? got >> 24 == 0 : got == opaque;
            // Names only the first five wrong pixels, while the count goes on for the check after
            // the loops.
            if (!same && ++different <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
        }
    EXPECT_EQ(different, 0);
}

TEST(IcoDecoder, DamagedFilesGivePicturesOrNothingButNeverCrash)
{
    std::string ico = ReadFile(RESOURCES_ICON_ICO);
    EXPECT_TRUE(vcl::platform::DecodeIco("").empty());
    EXPECT_TRUE(vcl::platform::DecodeIco(ico.substr(0, 5)).empty());
    // Half a file has lost pixel data, and the result must be empty, not a partial picture.
    EXPECT_TRUE(vcl::platform::DecodeIco(ico.substr(0, ico.size() / 2)).empty());
    // Changes every seventh byte in turn, each in a fresh copy. An empty result passes; a picture
    // that does come back must have as many pixels as its width and height say.
    for (size_t i = 0; i < ico.size(); i += 7) {
        std::string damaged = ico;
        damaged[i] = static_cast<char>(damaged[i] ^ 0xA5);
        for (const auto& image : vcl::platform::DecodeIco(damaged))
            EXPECT_EQ(image.argb.size(), static_cast<size_t>(image.width) * image.height) << "byte " << i;
    }
}
