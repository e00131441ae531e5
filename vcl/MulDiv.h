#pragma once
#include <algorithm>
#include <cstdint>

namespace vcl {

// a * b / c without overflow, rounded to the nearest integer with halves away from zero; -1 when
// c is 0.
inline std::int64_t MulDivWide(std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (c == 0)
        return -1;
    std::int64_t p = a * b;
    bool negative = (p < 0) != (c < 0);
    std::int64_t ap = p < 0 ? -p : p;
    std::int64_t ac = c < 0 ? -c : c;
    std::int64_t q = (ap + ac / 2) / ac;
    return negative ? -q : q;
}

// The Windows call of that name, for values whose result fits.
inline int MulDiv(int a, int b, int c) { return static_cast<int>(MulDivWide(a, b, c)); }

// MulDiv for coordinates: the result is held within +-limit.
inline int ScaleCoordinate(std::int64_t a, int m, int d, int limit)
{
    return static_cast<int>(std::clamp<std::int64_t>(MulDivWide(a, m, d), -limit, limit));
}

} // namespace vcl
