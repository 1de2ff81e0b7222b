// The order in which the resource loader packs its images.
#pragma once

#include <utility>

#include "framework/base/vector.h"

namespace game::ThreadLoadResource {

/// Sorts in place by `judge(element)`, the largest first when `upsort`, and returns `list`. It is not stable, and the
/// atlas hints depend on the order that it gives to equal elements.
template <class T, class SortJudge>
Vector<T> Sort(bool upsort, const Vector<T>& list, SortJudge judge) {
    for (int first = 0; first < list.Size() - 1; first++) {
        for (int other = list.Size() - 1; other > first; other--) {
            const double held = judge(list[first]);
            const double offered = judge(list[other]);
            if (upsort ? held < offered : held > offered) std::swap(list[first], list[other]);
        }
    }
    return list;
}

}  // namespace game::ThreadLoadResource
