/*
 * Edits its own copy of the atom list in place, so targets and order survive.
 */
#include "X11MultipleRequest.h"

namespace vcl::platform::x11 {

std::optional<std::vector<unsigned long>>
AnswerPairs(std::vector<unsigned long> pairs,
            X11Callback<bool(unsigned long target, unsigned long property)> convert)
{
    constexpr unsigned long kNone = 0;
    if (pairs.empty() || pairs.size() % 2 != 0)
        return std::nullopt;
    // None is tested first, so convert never gets property 0; if it fails on (5, 9), the pair
    // becomes (5, 0).
    for (std::size_t i = 0; i < pairs.size(); i += 2)
        if (pairs[i + 1] == kNone || !convert(pairs[i], pairs[i + 1]))
            pairs[i + 1] = kNone;
    return pairs;
}

} // namespace vcl::platform::x11
