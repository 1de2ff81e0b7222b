// Extensions: the fraction of a number, and its fixed-point text.
#pragma once

#include <cmath>
#include <concepts>

#include "runtime/runtime.h"

/// `Extensions` has only statics, so it is a namespace.
namespace quorvel::Extensions {

/// With the sign of `value`: -2.75 gives -0.75.
template <std::floating_point Real>
Real GetDecimals(Real value) {
    return value - std::trunc(value);
}

/// The integer part padded with blanks to `figures`, then `decimals` digits, cut off rather than rounded.
String ToString(double value, int figures, int decimals);
String ToString(float value, int figures, int decimals);

}  // namespace quorvel::Extensions
