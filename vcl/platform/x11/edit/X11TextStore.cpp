#include "X11TextStore.h"

#include "../../Cp1252.h"

#include <algorithm>
#include <cstring>

namespace vcl::platform::x11 {

namespace {

struct CodePage {
    char32_t toCodePoint[256];
    CodePage()
    {
        for (int b = 0; b < 256; ++b)
            toCodePoint[b] = Cp1252ToCodePoint(static_cast<unsigned char>(b));
    }
};

const CodePage& Page()
{
    static const CodePage page;
    return page;
}

// The byte that holds c, or -1. U+FFFD is held by a byte the code page leaves undefined, as the
// program's own texts bring it.
int NarrowByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    const CodePage& page = Page();
    for (int b = 0x80; b < 0xA0; ++b)
        if (page.toCodePoint[b] == c)
            return b;
    return -1;
}

char32_t Valid(char32_t c) { return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c; }

bool IsLead(char16_t u) { return u >= 0xD800 && u < 0xDC00; }

// Room for needed characters and an eighth more, so that typing does not copy the text each
// time; not the standard strings' doubling, which would make a long text take twice its size
// after one typed character.
template <class String>
void Reserve(String& s, std::size_t needed)
{
    if (needed <= s.capacity())
        return;
    String grown;
    grown.reserve(needed + needed / 8 + 16);
    grown.append(s);
    s.swap(grown);
}

} // namespace

X11TextStore::X11TextStore(std::u32string_view text) : size_(text.size())
{
    narrow_.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        int b = NarrowByte(text[i]);
        if (b < 0) {
            wide_ = true;
            break;
        }
        narrow_[i] = static_cast<char>(b);
    }
    if (!wide_)
        return;
    std::string().swap(narrow_);
    units_.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = Valid(text[i]);
        if (c < 0x10000) {
            units_ += static_cast<char16_t>(c);
            continue;
        }
        astral_.push_back(i);
        c -= 0x10000;
        units_ += static_cast<char16_t>(0xD800 + (c >> 10));
        units_ += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

X11TextStore X11TextStore::FromWindowsText(std::string_view cp1252)
{
    X11TextStore s;
    s.narrow_.resize(cp1252.size());
    char* out = s.narrow_.data();
    const char* in = cp1252.data();
    const char* const end = in + cp1252.size();
    while (in < end) {
        const void* cr = std::memchr(in, '\r', static_cast<std::size_t>(end - in));
        const char* stop = cr ? static_cast<const char*>(cr) : end;
        std::memcpy(out, in, static_cast<std::size_t>(stop - in));
        out += stop - in;
        in = stop;
        if (in == end)
            break;
        *out++ = '\n';
        in += in + 1 < end && in[1] == '\n' ? 2 : 1;
    }
    s.narrow_.resize(static_cast<std::size_t>(out - s.narrow_.data()));
    s.narrow_.shrink_to_fit();
    s.size_ = s.narrow_.size();
    return s;
}

std::string X11TextStore::ToWindowsText() const
{
    std::string out;
    out.reserve(size_ + size_ / 32);
    const CodePage& page = Page();
    if (!wide_) {
        for (char b : narrow_) {
            if (b == '\n')
                out += '\r';
            out += page.toCodePoint[static_cast<unsigned char>(b)] == 0xFFFD ? '?' : b;
        }
        return out;
    }
    for (std::size_t i = 0; i < size_; ++i) {
        char32_t c = At(i);
        if (c == U'\n')
            out += '\r';
        int b = c == 0xFFFD ? -1 : NarrowByte(c);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::size_t X11TextStore::StorageBytes() const
{
    return narrow_.capacity() + units_.capacity() * sizeof(char16_t) + astral_.capacity() * sizeof(std::size_t);
}

std::size_t X11TextStore::Unit(std::size_t pos) const
{
    return pos + static_cast<std::size_t>(std::lower_bound(astral_.begin(), astral_.end(), pos) - astral_.begin());
}

std::size_t X11TextStore::PosOfUnit(std::size_t u) const
{
    // Every pair that starts before the unit makes the position one less than the unit; the
    // pair of astral_[i] starts at unit astral_[i] + i.
    std::size_t lo = 0, hi = astral_.size();
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (astral_[mid] + mid < u)
            lo = mid + 1;
        else
            hi = mid;
    }
    return u - lo;
}

char32_t X11TextStore::At(std::size_t pos) const
{
    if (!wide_)
        return Page().toCodePoint[static_cast<unsigned char>(narrow_[pos])];
    std::size_t u = Unit(pos);
    char16_t c = units_[u];
    if (!IsLead(c))
        return c;
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (static_cast<char32_t>(units_[u + 1]) - 0xDC00);
}

std::u32string X11TextStore::Substr(std::size_t pos, std::size_t n) const
{
    n = std::min(n, size_ - std::min(pos, size_));
    std::u32string out(n, U'\0');
    if (!wide_) {
        const CodePage& page = Page();
        for (std::size_t i = 0; i < n; ++i)
            out[i] = page.toCodePoint[static_cast<unsigned char>(narrow_[pos + i])];
        return out;
    }
    std::size_t u = Unit(pos);
    for (std::size_t i = 0; i < n; ++i) {
        char16_t c = units_[u++];
        if (IsLead(c))
            out[i] = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (static_cast<char32_t>(units_[u++]) - 0xDC00);
        else
            out[i] = c;
    }
    return out;
}

X11TextStore X11TextStore::Slice(std::size_t pos, std::size_t n) const
{
    if (!wide_) {
        X11TextStore s;
        s.narrow_ = narrow_.substr(pos, n);
        s.size_ = s.narrow_.size();
        return s;
    }
    return X11TextStore(Substr(pos, n));
}

void X11TextStore::Widen()
{
    const CodePage& page = Page();
    units_.resize(narrow_.size());
    for (std::size_t i = 0; i < narrow_.size(); ++i)
        units_[i] = static_cast<char16_t>(page.toCodePoint[static_cast<unsigned char>(narrow_[i])]);
    std::string().swap(narrow_);
    wide_ = true;
}

void X11TextStore::Replace(std::size_t pos, std::size_t n, const X11TextStore& piece)
{
    if (!wide_ && piece.wide_)
        Widen();
    if (!wide_) {
        Reserve(narrow_, narrow_.size() - n + piece.narrow_.size());
        narrow_.replace(pos, n, piece.narrow_);
        size_ = narrow_.size();
        return;
    }
    std::u16string converted;
    if (!piece.wide_) {
        const CodePage& page = Page();
        converted.resize(piece.narrow_.size());
        for (std::size_t i = 0; i < converted.size(); ++i)
            converted[i] = static_cast<char16_t>(page.toCodePoint[static_cast<unsigned char>(piece.narrow_[i])]);
    }
    const std::u16string& units = piece.wide_ ? piece.units_ : converted;
    const std::size_t u0 = Unit(pos), u1 = Unit(pos + n);
    Reserve(units_, units_.size() - (u1 - u0) + units.size());
    units_.replace(u0, u1 - u0, units);
    auto from = std::lower_bound(astral_.begin(), astral_.end(), pos);
    auto to = std::lower_bound(from, astral_.end(), pos + n);
    for (auto it = to; it != astral_.end(); ++it)
        *it = *it - n + piece.size_;
    from = astral_.erase(from, to);
    std::vector<std::size_t> moved(piece.astral_);
    for (std::size_t& p : moved)
        p += pos;
    astral_.insert(from, moved.begin(), moved.end());
    size_ = size_ - n + piece.size_;
}

std::size_t X11TextStore::FindBreak(std::size_t pos) const
{
    if (pos >= size_)
        return npos;
    if (!wide_) {
        const void* at = std::memchr(narrow_.data() + pos, '\n', size_ - pos);
        return at ? static_cast<std::size_t>(static_cast<const char*>(at) - narrow_.data()) : npos;
    }
    std::size_t u = units_.find(u'\n', Unit(pos));
    if (u == std::u16string::npos)
        return npos;
    return PosOfUnit(u);
}

std::size_t X11TextStore::FindBreakBefore(std::size_t pos) const
{
    pos = std::min(pos, size_);
    if (pos == 0)
        return npos;
    if (!wide_) {
        const void* at = memrchr(narrow_.data(), '\n', pos);
        return at ? static_cast<std::size_t>(static_cast<const char*>(at) - narrow_.data()) : npos;
    }
    std::size_t u = units_.rfind(u'\n', Unit(pos) - 1);
    if (u == std::u16string::npos)
        return npos;
    return PosOfUnit(u);
}

} // namespace vcl::platform::x11
