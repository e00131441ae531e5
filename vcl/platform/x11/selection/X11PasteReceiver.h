#pragma once
// A paste as it arrives, in one piece or many (INCR): each piece is decoded into the text at
// once, so the bytes are held only as that text, never whole beside it. A UTF-8 sequence or a
// CR LF split between two pieces waits for the rest. Past the size limit nothing more is kept and
// the paste is refused. Pure, so it is tested without a server.
#include <cstddef>
#include <string>
#include <string_view>

namespace vcl::platform::x11 {

class X11PasteReceiver {
public:
    // What a person pastes on purpose, a whole book among it, is a few megabytes; 64 MiB is
    // far beyond that, and its text (four bytes a character here, and the text area's own
    // copy) still stays well under a gigabyte. Anything larger is a mistake: a file copied as
    // text, a log, another program's hostile offer.
    static constexpr std::size_t kLimit = std::size_t{64} << 20;

    // latin1: the pieces are STRING, else UTF-8. expected: the size the owner announced (a
    // lower bound), to make room for once.
    X11PasteReceiver(bool latin1, std::size_t expected, std::size_t limit = kLimit);

    // False when the bytes so far pass the limit: the paste is refused, and the text is dropped.
    bool Add(std::string_view piece);
    bool Refused() const { return refused_; }
    std::size_t Bytes() const { return bytes_; }
    // The whole text (empty if refused).
    std::u32string Finish();

private:
    void Decode(std::string_view bytes);

    bool latin1_;
    std::size_t limit_;
    std::size_t bytes_ = 0;
    bool refused_ = false;
    std::string pending_; // the end of the last piece, waiting for its next bytes
    std::u32string text_;
};

} // namespace vcl::platform::x11
