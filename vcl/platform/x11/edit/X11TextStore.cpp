#include "X11TextStore.h"

#include "../../Cp1252.h"
#include "../../../Exception.h"

#include <algorithm>
#include <cstring>

namespace vcl::platform::x11 {

namespace {

// One of the bytes the code page leaves undefined marks a character kept aside; a program text
// that has it gets another undefined byte in its place, which shows and reads back the same.
constexpr char kMarker = static_cast<char>(X11TextStore::kAside);
constexpr char kUndefined = '\x81';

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

// The byte that holds c, or -1. U+FFFD has a byte the code page leaves undefined, as the
// program's own texts bring it.
int ByteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    const CodePage& page = Page();
    for (int b = 0x80; b < 0xA0; ++b)
        if (page.toCodePoint[b] == c)
            return b;
    return -1;
}

// Room for needed bytes and an eighth more, so that typing does not copy the text each time;
// not the standard string's doubling, after which one typed character would make a long text
// take twice its size.
void Reserve(std::string& s, std::size_t needed)
{
    if (needed <= s.capacity())
        return;
    std::string grown;
    grown.reserve(needed + needed / 8 + 16);
    grown.append(s);
    s = std::move(grown);
}

} // namespace

X11TextStore::X11TextStore(std::u32string_view text)
{
    bytes_.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        int b = ByteOf(text[i]);
        bytes_[i] = b < 0 ? kMarker : static_cast<char>(b);
        if (b < 0)
            aside_.push_back(Aside{static_cast<std::uint32_t>(i), text[i]});
    }
}

X11TextStore X11TextStore::FromWindowsText(std::string cp1252)
{
    X11TextStore s;
    s.bytes_ = std::move(cp1252);
    // Line ends become one '\n' in place: what is written never passes what is read.
    char* const begin = s.bytes_.data();
    const char* const end = begin + s.bytes_.size();
    if (char* out = static_cast<char*>(std::memchr(begin, '\r', s.bytes_.size()))) {
        const char* in = out;
        while (in < end) { // at a CR
            *out++ = '\n';
            in += in + 1 < end && in[1] == '\n' ? 2 : 1;
            const void* cr = std::memchr(in, '\r', static_cast<std::size_t>(end - in));
            const char* stop = cr ? static_cast<const char*>(cr) : end;
            std::memmove(out, in, static_cast<std::size_t>(stop - in));
            out += stop - in;
            in = stop;
        }
        s.bytes_.resize(static_cast<std::size_t>(out - begin));
    }
    const std::size_t size = s.bytes_.size();
    // The room the line ends leave is kept, for the first typing; shed only when the text came
    // with much more.
    if (s.bytes_.capacity() - size > size / 64)
        s.bytes_.shrink_to_fit();
    for (void* m = std::memchr(s.bytes_.data(), kMarker, size); m;) {
        char* at = static_cast<char*>(m);
        *at = kUndefined;
        const std::size_t from = static_cast<std::size_t>(at - s.bytes_.data()) + 1;
        m = std::memchr(at + 1, kMarker, size - from);
    }
    return s;
}

char32_t X11TextStore::CodePointOf(unsigned char byte) { return Page().toCodePoint[byte]; }

std::string X11TextStore::ToWindowsText() const
{
    std::string out;
    out.reserve(bytes_.size() + bytes_.size() / 32);
    const CodePage& page = Page();
    for (char b : bytes_) {
        if (b == '\n')
            out += '\r';
        // Undefined bytes show as U+FFFD, which the code page cannot hold; so is the marker.
        out += page.toCodePoint[static_cast<unsigned char>(b)] == 0xFFFD ? '?' : b;
    }
    return out;
}

std::vector<X11TextStore::Aside>::const_iterator X11TextStore::AsideFrom(std::size_t pos) const
{
    return std::partition_point(aside_.begin(), aside_.end(), [pos](const Aside& a) { return a.pos < pos; });
}

char32_t X11TextStore::At(std::size_t pos) const
{
    if (bytes_[pos] == kMarker)
        return AsideFrom(pos)->c;
    return Page().toCodePoint[static_cast<unsigned char>(bytes_[pos])];
}

std::u32string X11TextStore::Substr(std::size_t pos, std::size_t n) const
{
    n = std::min(n, Size() - std::min(pos, Size()));
    std::u32string out(n, U'\0');
    const CodePage& page = Page();
    auto aside = AsideFrom(pos);
    for (std::size_t i = 0; i < n; ++i) {
        char b = bytes_[pos + i];
        out[i] = b == kMarker ? (aside++)->c : page.toCodePoint[static_cast<unsigned char>(b)];
    }
    return out;
}

X11TextStore X11TextStore::Slice(std::size_t pos, std::size_t n) const
{
    X11TextStore s;
    s.bytes_ = bytes_.substr(pos, n);
    for (auto it = AsideFrom(pos); it != aside_.end() && it->pos < pos + n; ++it)
        s.aside_.push_back(Aside{static_cast<std::uint32_t>(it->pos - pos), it->c});
    return s;
}

void X11TextStore::Replace(std::size_t pos, std::size_t n, const X11TextStore& piece)
{
    const std::size_t size = bytes_.size() - n + piece.bytes_.size();
    if (size > UINT32_MAX)
        throw Exception("The text is too long for a text area");
    Reserve(bytes_, size);
    bytes_.replace(pos, n, piece.bytes_);
    if (aside_.empty() && piece.aside_.empty())
        return;
    std::vector<Aside> aside;
    for (const Aside& a : aside_)
        if (a.pos < pos)
            aside.push_back(Aside{a.pos, a.c});
    for (const Aside& a : piece.aside_)
        aside.push_back(Aside{static_cast<std::uint32_t>(a.pos + pos), a.c});
    for (const Aside& a : aside_)
        if (a.pos >= pos + n)
            aside.push_back(Aside{static_cast<std::uint32_t>(a.pos - n + piece.bytes_.size()), a.c});
    aside_ = std::move(aside);
}

std::size_t X11TextStore::FindBreak(std::size_t pos) const
{
    if (pos >= bytes_.size())
        return npos;
    const void* at = std::memchr(bytes_.data() + pos, '\n', bytes_.size() - pos);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes_.data()) : npos;
}

std::size_t X11TextStore::FindBreakBefore(std::size_t pos) const
{
    pos = std::min(pos, bytes_.size());
    const void* at = pos > 0 ? memrchr(bytes_.data(), '\n', pos) : nullptr;
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes_.data()) : npos;
}

} // namespace vcl::platform::x11
