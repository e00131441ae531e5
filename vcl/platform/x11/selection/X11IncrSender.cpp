/*
 * Keeps the INCR transfers in progress in one list, each with the time it was last asked for a
 * piece. The clipboard adds one with Start, fetches it through PieceAsked at each property
 * deletion, and calls Finish after the last piece. Expire and NextExpiry work from the same times
 * to drive its timer.
 */
#include "X11IncrSender.h"

#include <algorithm>

namespace vcl::platform::x11 {

void X11IncrSender::Start(X11IncrTransfer transfer, Clock::time_point now)
{
    // Keeps each requestor and property pair unique, so PieceAsked can stop at the first match.
    Finish(transfer.Requestor(), transfer.Property());
    transfers_.push_back(Running{std::move(transfer), now});
}

X11IncrTransfer* X11IncrSender::PieceAsked(unsigned long requestor, unsigned long property, Clock::time_point now)
{
    for (Running& r : transfers_)
        if (r.transfer.Requestor() == requestor && r.transfer.Property() == property) {
            r.lastAsked = now;
            // Points into a list node, so it stays valid until this transfer itself is erased.
            return &r.transfer;
        }
    return nullptr;
}

void X11IncrSender::Finish(unsigned long requestor, unsigned long property)
{
    transfers_.remove_if([&](const Running& r) {
        return r.transfer.Requestor() == requestor && r.transfer.Property() == property;
    });
}

bool X11IncrSender::RequestorGone(unsigned long requestor)
{
    std::size_t before = transfers_.size();
    transfers_.remove_if([&](const Running& r) { return r.transfer.Requestor() == requestor; });
    return transfers_.size() != before;
}

std::vector<unsigned long> X11IncrSender::Expire(Clock::time_point now)
{
    std::vector<unsigned long> silent;
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        // Silence of exactly 5000 ms ends a transfer, matching the moment NextExpiry gives.
        if (now - it->lastAsked < kIdleLimit) {
            ++it;
            continue;
        }
        silent.push_back(it->transfer.Requestor());
        it = transfers_.erase(it);
    }
    // Runs after the loop: a requestor with another live transfer must stay watched, or its
    // deletions would go unnoticed.
    silent.erase(std::remove_if(silent.begin(), silent.end(), [this](unsigned long w) { return Serves(w); }),
                 silent.end());
    // unique drops only adjacent duplicates, hence the sort.
    std::sort(silent.begin(), silent.end());
    silent.erase(std::unique(silent.begin(), silent.end()), silent.end());
    return silent;
}

std::optional<X11IncrSender::Clock::time_point> X11IncrSender::NextExpiry() const
{
    std::optional<Clock::time_point> next;
    // PieceAsked renews times in place, so list order says nothing about which is due first.
    for (const Running& r : transfers_)
        if (!next || r.lastAsked + kIdleLimit < *next)
            next = r.lastAsked + kIdleLimit;
    return next;
}

bool X11IncrSender::Serves(unsigned long requestor) const
{
    return std::any_of(transfers_.begin(), transfers_.end(),
                       [&](const Running& r) { return r.transfer.Requestor() == requestor; });
}

} // namespace vcl::platform::x11
