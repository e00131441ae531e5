#pragma once
// One selection answer sent in pieces by ICCCM's INCR protocol: the requestor deletes the
// property each time it has read a piece, and the owner writes the next; an empty piece ends
// the transfer. Pure bookkeeping, so that the pieces can be tested without a server. The bytes
// are shared: every requestor of the same answer reads the one copy.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vcl::platform::x11 {

class X11IncrTransfer {
public:
    // Whether an answer of this many bytes must go by INCR: more than fits in one request, with
    // room for the request's own header.
    static bool Needed(std::size_t bytes, std::size_t maxRequestBytes);
    // A piece size that fits one request.
    static std::size_t ChunkFor(std::size_t maxRequestBytes);

    X11IncrTransfer(unsigned long requestor, unsigned long property, unsigned long type,
                    std::shared_ptr<const std::string> data, std::size_t chunk);

    unsigned long Requestor() const { return requestor_; }
    unsigned long Property() const { return property_; }
    unsigned long Type() const { return type_; }
    std::size_t Size() const { return data_->size(); }
    // The next piece to write; the empty piece after the last one; then Done.
    std::string_view NextChunk();
    bool Done() const { return done_; }

private:
    unsigned long requestor_;
    unsigned long property_;
    unsigned long type_;
    std::shared_ptr<const std::string> data_; // never null
    std::size_t chunk_;
    std::size_t offset_ = 0;
    bool done_ = false;
};

} // namespace vcl::platform::x11
