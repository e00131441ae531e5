#pragma once
// The characters of a text area, held compactly: one Windows-1252 byte a character while every
// character fits the code page (a program text always does), UTF-16 from the first character
// that does not, with the positions of the characters beyond the basic plane (surrogate pairs)
// kept aside. Positions count characters in either form; a line break is one '\n'.
#include <cstddef>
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
    // is kept as it is.
    static X11TextStore FromWindowsText(std::string_view cp1252);
    // Back with CR LF; characters Windows-1252 cannot hold become '?'.
    std::string ToWindowsText() const;

    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    bool Narrow() const { return !wide_; }
    // Bytes the characters take, for the memory tests.
    std::size_t StorageBytes() const;

    char32_t At(std::size_t pos) const;
    char32_t operator[](std::size_t pos) const { return At(pos); }
    std::u32string Substr(std::size_t pos, std::size_t n) const;
    X11TextStore Slice(std::size_t pos, std::size_t n) const;
    std::u32string ToUtf32() const { return Substr(0, size_); }
    // Replaces the n characters at pos with piece (pos and n within the text).
    void Replace(std::size_t pos, std::size_t n, const X11TextStore& piece);
    // The first '\n' at or after pos, or npos; the last one before pos, or npos.
    std::size_t FindBreak(std::size_t pos) const;
    std::size_t FindBreakBefore(std::size_t pos) const;

    bool operator==(const X11TextStore& other) const { return ToUtf32() == other.ToUtf32(); }

private:
    std::size_t Unit(std::size_t pos) const; // the UTF-16 unit a character starts at
    std::size_t PosOfUnit(std::size_t unit) const;
    void Widen();

    bool wide_ = false;
    std::size_t size_ = 0;
    std::string narrow_;                 // Windows-1252, while not wide_
    std::u16string units_;               // UTF-16, once wide_
    std::vector<std::size_t> astral_;    // positions of the characters that take two units, ascending
};

} // namespace vcl::platform::x11
