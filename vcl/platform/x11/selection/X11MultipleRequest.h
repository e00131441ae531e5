#pragma once
// ICCCM's MULTIPLE target: the requestor's property holds (target, property) pairs of atoms. The
// owner converts each pair as a single request would and, where it cannot, replaces the pair's
// property by None; the answer is the list so changed, written back to the same property. Pure,
// so the list handling is tested without a server.
#include "../X11Callback.h"

#include <optional>
#include <vector>

namespace vcl::platform::x11 {

// The list to write back, or nothing when the request is refused whole: an empty list, or one
// with an odd number of atoms. A pair whose property is None cannot be answered and stays None.
std::optional<std::vector<unsigned long>>
AnswerPairs(std::vector<unsigned long> pairs,
            X11Callback<bool(unsigned long target, unsigned long property)> convert);

} // namespace vcl::platform::x11
