#include "X11PasteReceiver.h"

#include "../X11TextCodec.h"

#include <algorithm>

namespace vcl::platform::x11 {

namespace {

// How much of bytes can be decoded now: all but a trailing CR (its LF may come next) or a
// UTF-8 sequence whose last bytes are still to come.
std::size_t DecodableUtf8(std::string_view bytes)
{
    std::size_t n = bytes.size();
    if (n > 0 && bytes[n - 1] == '\r')
        return n - 1;
    // The lead byte of the last sequence: at most three continuation bytes back.
    for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
        auto c = static_cast<unsigned char>(bytes[n - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        return length > back ? n - back : n;
    }
    return n;
}

} // namespace

X11PasteReceiver::X11PasteReceiver(bool latin1, std::size_t expected, std::size_t limit)
    : latin1_(latin1), limit_(limit)
{
    // A character for each byte at most.
    text_.reserve(std::min(expected, limit));
}

bool X11PasteReceiver::Add(std::string_view piece)
{
    if (refused_)
        return false;
    bytes_ += piece.size();
    if (bytes_ > limit_) {
        refused_ = true;
        pending_.clear();
        pending_.shrink_to_fit();
        std::u32string().swap(text_);
        return false;
    }
    if (pending_.empty()) {
        Decode(piece);
        return true;
    }
    pending_.append(piece);
    std::string joined = std::move(pending_);
    pending_.clear();
    Decode(joined);
    return true;
}

void X11PasteReceiver::Decode(std::string_view bytes)
{
    std::size_t now = latin1_ ? (bytes.empty() || bytes.back() != '\r' ? bytes.size() : bytes.size() - 1)
                              : DecodableUtf8(bytes);
    std::string_view ready = bytes.substr(0, now);
    if (!ready.empty())
        text_ += latin1_ ? FromLatin1(ready) : FromUtf8(ready);
    pending_.assign(bytes.substr(now));
}

std::u32string X11PasteReceiver::Finish()
{
    if (refused_)
        return {};
    if (!pending_.empty()) {
        std::string rest = std::move(pending_);
        pending_.clear();
        text_ += latin1_ ? FromLatin1(rest) : FromUtf8(rest);
    }
    return std::move(text_);
}

} // namespace vcl::platform::x11
