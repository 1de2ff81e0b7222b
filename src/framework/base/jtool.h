// JTool: builds jagged arrays.
#pragma once

#include <initializer_list>
#include <span>

#include "runtime/runtime.h"

/// `JTool` has only statics, so it is a namespace.
namespace quorvel::JTool {

template <class T>
inline constexpr bool IS_ARRAY = false;
template <class T>
inline constexpr bool IS_ARRAY<Array<T>> = true;

/// `MakeArray<Array<Array<int>>>({2, 3})` is two separate rows of three zeros. Levels without a count stay null, and
/// counts without a level are ignored.
template <class Jagged>
Jagged MakeArray(std::span<const int> counts) {
    if (counts.empty()) return nullptr;
    if (counts.front() < 0) ThrowIndexOutOfRange(counts.front(), 0);
    Jagged level(counts.front());
    using Element = typename Jagged::value_type;
    if constexpr (IS_ARRAY<Element>) {
        for (Element& slot : level) {
            slot = MakeArray<Element>(counts.subspan(1));
        }
    }
    return level;
}

template <class Jagged>
Jagged MakeArray(std::initializer_list<int> counts) {
    return MakeArray<Jagged>(std::span(counts.begin(), counts.size()));
}

}  // namespace quorvel::JTool
