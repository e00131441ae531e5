/*
 * Builds settings properties byte by byte and checks which integers XSettingsIntegers finds in
 * them. The chained calls append records to a body and count them; Bytes() puts the header in
 * front last, when the count is known. One test reads the same records in both byte orders, the
 * other damages a good property at chosen offsets.
 */
#include "X11XSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace vcl::platform::x11;

namespace {

// A _XSETTINGS_SETTINGS property as a settings manager writes it, in either byte order.
class Property {
public:
    explicit Property(bool msbFirst) : msb_(msbFirst) {}
    Property& Integer(const std::string& name, std::int32_t value)
    {
        Head(0, name);
        Number(static_cast<std::uint32_t>(value), 4);
        return *this;
    }
    Property& String(const std::string& name, const std::string& value)
    {
        Head(1, name);
        Number(static_cast<std::uint32_t>(value.size()), 4);
        // The length written above excludes the padding. "Adwaita" has 7 bytes and gets one NUL;
        // the outer % 4 makes a multiple of four add none instead of four.
        body_ += value + std::string((4 - value.size() % 4) % 4, '\0');
        return *this;
    }
    Property& Colour(const std::string& name)
    {
        Head(2, name);
        body_ += std::string(8, '\x7f');
        return *this;
    }
    std::string Bytes() const
    {
        // A second Property writes the header in the same byte order and leaves this one
        // unchanged. The header takes 1 + 3 + 4 + 4 = 12 bytes, which the offsets in the damage
        // cases rely on.
        Property all(msb_);
        all.body_ += static_cast<char>(msb_ ? 1 : 0);
        all.body_ += std::string(3, '\0');
        all.Number(7, 4); // serial
        all.Number(count_, 4);
        return all.body_ + body_;
    }

private:
    void Head(char type, const std::string& name)
    {
        ++count_;
        body_ += type;
        body_ += '\0';
        Number(static_cast<std::uint32_t>(name.size()), 2);
        body_ += name + std::string((4 - name.size() % 4) % 4, '\0');
        Number(3, 4); // last change
    }
    void Number(std::uint32_t v, int size)
    {
        for (int i = 0; i < size; ++i) {
            // The 2-byte number 14 uses shifts 8 and 0 when msb_ is set, giving 00 0e, and shifts
            // 0 and 8 otherwise, giving 0e 00.
            int shift = 8 * (msb_ ? size - 1 - i : i);
            body_ += static_cast<char>((v >> shift) & 0xFF);
        }
    }

    bool msb_;
    std::string body_;
    std::uint32_t count_ = 0;
};

} // namespace

TEST(XSettings, IntegersAreReadPastStringsAndColoursInEitherByteOrder)
{
    for (bool msb : {false, true}) {
        std::string bytes = Property(msb)
                                .String("Net/ThemeName", "Adwaita")
                                .Integer("Net/CursorBlink", 1)
                                .Colour("Gtk/Colour")
                                .Integer("Net/CursorBlinkTime", 1200)
                                .Integer("Gtk/CursorBlinkTimeout", -1)
                                .Bytes();
        auto settings = XSettingsIntegers(bytes);
        const char* order = msb ? "MSB first" : "LSB first";
        EXPECT_EQ(settings.size(), 3u) << order;
        EXPECT_EQ(settings["Net/CursorBlink"], 1) << order;
        EXPECT_EQ(settings["Net/CursorBlinkTime"], 1200) << order;
        EXPECT_EQ(settings["Gtk/CursorBlinkTimeout"], -1) << order << ": integers are signed";
    }
}

TEST(XSettings, BadOrCutPropertiesGiveWhatCameBeforeTheFault)
{
    // The records start at bytes 12 and 40, and the whole is 72 bytes. Cutting two bytes therefore
    // splits the second value, and keeping 18 leaves two characters of the first name, which
    // starts at 16.
    std::string good = Property(false).Integer("Net/CursorBlink", 0).Integer("Net/CursorBlinkTime", 900).Bytes();
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t settings;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"no byte order", std::string(1, '\x05') + good.substr(1), 0},
        {"cut inside the second value", good.substr(0, good.size() - 2), 1},
        {"cut inside the first name", good.substr(0, 18), 0},
        {"a count larger than what follows", good.substr(0, 8) + std::string("\x09\0\0\0", 4) + good.substr(12), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XSettingsIntegers(c.bytes).size(), c.settings) << c.name;
}
