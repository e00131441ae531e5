#pragma once
// The answers the owner is sending by INCR, at most one per requestor window and property, each
// with the time its requestor last asked for a piece. A transfer ends when its last piece is
// written, when its requestor is found gone (its window destroyed), or when the requestor has
// not asked for the next piece for the idle limit: then it has stopped reading, and the owner
// need not keep its bytes for it. Any number of requestors may be served at once. Pure
// bookkeeping: the clipboard makes the X requests and runs the timer.
#include "X11IncrTransfer.h"

#include <chrono>
#include <list>
#include <optional>
#include <vector>

namespace vcl::platform::x11 {

class X11IncrSender {
public:
    using Clock = std::chrono::steady_clock;
    // A requestor that reads deletes the property within milliseconds of each piece, even on a
    // loaded machine; one silent for this long has stopped, and a person waiting on it has
    // given up.
    static constexpr std::chrono::milliseconds kIdleLimit{5000};

    // Starts a transfer, in place of one to the same requestor and property.
    void Start(X11IncrTransfer transfer, Clock::time_point now);
    // The transfer whose requestor deleted this property, asking for the next piece; its clock
    // starts again. Null if no transfer goes there.
    X11IncrTransfer* PieceAsked(unsigned long requestor, unsigned long property, Clock::time_point now);
    // The transfer to this requestor and property ends (its last piece is written).
    void Finish(unsigned long requestor, unsigned long property);
    // The requestor's window is gone: its transfers end. False if it had none.
    bool RequestorGone(unsigned long requestor);
    // Ends the transfers whose requestors have been silent for the idle limit; returns the
    // requestors left with no transfer.
    std::vector<unsigned long> Expire(Clock::time_point now);
    // When the earliest running transfer would reach the idle limit; nothing if none runs.
    std::optional<Clock::time_point> NextExpiry() const;
    // Whether a transfer goes to this requestor.
    bool Serves(unsigned long requestor) const;
    std::size_t Count() const { return transfers_.size(); }

private:
    struct Running {
        X11IncrTransfer transfer;
        Clock::time_point lastAsked;
    };
    std::list<Running> transfers_;
};

} // namespace vcl::platform::x11
