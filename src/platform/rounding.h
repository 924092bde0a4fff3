#pragma once
#include <cmath>

// Fractional pixels and points become whole numbers with a half going to the
// even neighbour (17.5 gives 18, 486.5 gives 486).
inline int roundHalfEven(double value)
{
    const double r = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return static_cast<int>(2.0 * std::round(value / 2.0));
    return static_cast<int>(r);
}
