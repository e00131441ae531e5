/*
 * Walks the XSETTINGS property from front to back with a cursor, Reader, and collects the integer
 * settings into a map. Counts and lengths come from the property itself, so XSettingsIntegers asks
 * Has before it reads each part of a record, and the first part that does not fit ends the walk
 * with what was gathered so far.
 */
#include "X11XSettings.h"

#include <cstdint>

namespace vcl::platform::x11 {

namespace {

class Reader {
public:
    Reader(std::string_view bytes, bool msbFirst) : bytes_(bytes), msbFirst_(msbFirst) {}
    bool Has(std::size_t n) const { return at_ + n <= bytes_.size(); }
    // Moves at_ without a check of its own, as Take and Skip do, so the caller asks Has first.
    std::uint32_t Number(int size)
    {
        std::uint32_t v = 0;
        for (int i = 0; i < size; ++i) {
            // The most significant byte is taken first in either order: 34 12, least significant
            // first, is read from the back and gives 0x1234.
            auto b = static_cast<std::uint8_t>(bytes_[at_ + static_cast<std::size_t>(msbFirst_ ? i : size - 1 - i)]);
            v = (v << 8) | b;
        }
        at_ += static_cast<std::size_t>(size);
        return v;
    }
    std::string_view Take(std::size_t n)
    {
        std::string_view s = bytes_.substr(at_, n);
        at_ += n;
        return s;
    }
    void Skip(std::size_t n) { at_ += n; }

private:
    std::string_view bytes_;
    bool msbFirst_;
    std::size_t at_ = 0;
};

// Rounds up to a multiple of 4: 5 gives 8, 4 stays 4.
constexpr std::size_t Padded(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

} // namespace

std::map<std::string, int> XSettingsIntegers(std::string_view property)
{
    std::map<std::string, int> out;
    if (property.size() < 12 || (property[0] != 0 && property[0] != 1))
        return out;
    Reader r(property, property[0] == 1);
    r.Skip(4); // byte order, 3 unused
    r.Skip(4); // serial
    std::uint32_t count = r.Number(4);
    for (std::uint32_t i = 0; i < count && r.Has(4); ++i) {
        int type = static_cast<std::uint8_t>(r.Take(1)[0]);
        r.Skip(1);
        std::size_t length = r.Number(2);
        if (!r.Has(Padded(length) + 4))
            break;
        std::string name(r.Take(length));
        r.Skip(Padded(length) - length + 4); // padding, last-change serial
        if (type == 0) { // integer
            if (!r.Has(4))
                break;
            out[name] = static_cast<int>(static_cast<std::int32_t>(r.Number(4)));
        } else if (type == 1) { // string
            if (!r.Has(4))
                break;
            std::size_t n = r.Number(4);
            if (!r.Has(Padded(n)))
                break;
            r.Skip(Padded(n));
        } else if (type == 2) { // colour: four 16-bit channels
            if (!r.Has(8))
                break;
            r.Skip(8);
        } else {
            // The size of an unknown type's value is not known, so the next record cannot be
            // found.
            break;
        }
    }
    return out;
}

} // namespace vcl::platform::x11
