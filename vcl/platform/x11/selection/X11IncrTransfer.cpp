#include "X11IncrTransfer.h"

#include <algorithm>

namespace vcl::platform::x11 {

namespace {

// A ChangeProperty request's own fields take 24 bytes; keep well clear of the limit.
constexpr std::size_t kRequestHeader = 64;

} // namespace

bool X11IncrTransfer::Needed(std::size_t bytes, std::size_t maxRequestBytes)
{
    return bytes + kRequestHeader > maxRequestBytes;
}

std::size_t X11IncrTransfer::ChunkFor(std::size_t maxRequestBytes)
{
    // A quarter of the limit: the requestor reads each piece in one go and the server holds little.
    return std::max<std::size_t>(1024, maxRequestBytes / 4);
}

X11IncrTransfer::X11IncrTransfer(unsigned long requestor, unsigned long property, unsigned long type,
                                 std::shared_ptr<const std::string> data, std::size_t chunk)
    : requestor_(requestor), property_(property), type_(type),
      data_(data ? std::move(data) : std::make_shared<const std::string>()),
      chunk_(std::max<std::size_t>(1, chunk))
{
}

std::string_view X11IncrTransfer::NextChunk()
{
    if (offset_ >= data_->size()) {
        done_ = true;
        return {};
    }
    std::size_t n = std::min(chunk_, data_->size() - offset_);
    std::string_view piece(data_->data() + offset_, n);
    offset_ += n;
    return piece;
}

} // namespace vcl::platform::x11
