/*
 * Tells an assigned hit from a default-constructed one, whose `DeltaTime` is 0, and from
 * `Hit(false)`, whose `DeltaTime` is NaN.
 */
#include "framework/base/hit.h"

#include <cmath>

namespace quorvel {

bool Hit::IsHit() const {
    return assign_ && !std::isnan(DeltaTime);
}

}  // namespace quorvel
