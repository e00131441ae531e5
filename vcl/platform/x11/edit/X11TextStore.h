#pragma once
// The characters of a text area, held compactly: one Windows-1252 byte a character (a program
// text always fits the code page), and for each character the user typed or pasted beyond it a
// marker byte with the character kept aside, eight bytes more. Positions count characters; a
// line break is one '\n'. A text holds less than 2^32 characters (pastes are bounded well
// below); an edit past that throws vcl::Exception.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl::platform::x11 {

class X11TextStore {
public:
    static constexpr std::size_t npos = std::string::npos;

    X11TextStore() = default;
    explicit X11TextStore(std::u32string_view text);
    // The program's text: CR LF, a lone CR and a lone LF each become one '\n'; every other byte
    // stands for its character. Converted where it lies: a text moved in costs no second copy.
    static X11TextStore FromWindowsText(std::string cp1252);
    // Back with CR LF; characters Windows-1252 cannot hold become '?'.
    std::string ToWindowsText() const;

    std::size_t Size() const { return bytes_.size(); }
    bool Empty() const { return bytes_.empty(); }
    // Every character fits the code page: nothing is kept aside.
    bool InCodePage() const { return aside_.empty(); }
    // Bytes the characters take, for the memory tests.
    std::size_t StorageBytes() const { return bytes_.capacity() + aside_.capacity() * sizeof(Aside); }

    char32_t At(std::size_t pos) const;
    // The characters as held, a byte each: the byte of Windows-1252 that stands for it, or
    // kAside for one kept aside (At gives it). The layout's wrap loop reads these.
    static constexpr unsigned char kAside = 0x8F;
    std::string_view Bytes() const { return bytes_; }
    static char32_t CodePointOf(unsigned char byte);
    char32_t operator[](std::size_t pos) const { return At(pos); }
    std::u32string Substr(std::size_t pos, std::size_t n) const;
    X11TextStore Slice(std::size_t pos, std::size_t n) const;
    std::u32string ToUtf32() const { return Substr(0, Size()); }
    // Replaces the n characters at pos with piece (pos and n within the text).
    void Replace(std::size_t pos, std::size_t n, const X11TextStore& piece);
    // The first '\n' at or after pos, or npos; the last one before pos, or npos.
    std::size_t FindBreak(std::size_t pos) const;
    std::size_t FindBreakBefore(std::size_t pos) const;

private:
    struct Aside {
        std::uint32_t pos;
        char32_t c;
    };
    // The first character kept aside at or after pos.
    std::vector<Aside>::const_iterator AsideFrom(std::size_t pos) const;

    std::string bytes_;        // Windows-1252, a marker byte for each character kept aside
    std::vector<Aside> aside_; // ascending by position
};

} // namespace vcl::platform::x11
