// ArrayUtil: rebuilding, sorting, searching and shuffling arrays and lists.
#pragma once

#include <concepts>
#include <functional>
#include <vector>

#include "framework/base/element_equals.h"
#include "framework/base/jrandom.h"
#include "framework/base/jtool.h"
#include "framework/base/vector.h"
#include "runtime/runtime.h"

/// A `List` is an Array, a Vector, a FastVector or a standard container with `[]`.
/// `ArrayUtil` has only statics, so it is a namespace.
namespace quorvel::ArrayUtil {

/// As a length: up to the end of the list.
inline constexpr int TO_END = -1;

/// Negative when the first sorts before the second, 0 when they tie, positive when it sorts after.
template <class T>
using CompareMethod = std::function<int64_t(const T&, const T&)>;

template <class T, class Key>
using EqualsMethod = std::function<bool(const T&, const Key&)>;

/// Takes the place of a sort's own exchange: it must exchange the two positions, and may keep other lists in step.
using ChangeMethod = std::function<void(int, int)>;

template <class List>
using ElementOf = typename std::remove_cvref_t<List>::value_type;

using JTool::MakeArray;

namespace detail {

/// 0 for a null list.
template <class List>
int SizeOf(const List& list) {
    if constexpr (requires { list.Length(); }) {
        return list.IsNull() ? 0 : list.Length();
    } else if constexpr (requires { list.size(); }) {
        return static_cast<int>(list.size());
    } else {
        return list.IsNull() ? 0 : list.Size();
    }
}

template <class List>
decltype(auto) Slot(List& list, int index) {
    if constexpr (requires { list.size(); }) {
        return At(list, index);
    } else {
        return list[index];
    }
}

template <class List>
inline constexpr bool IS_VECTOR = false;
template <class T>
inline constexpr bool IS_VECTOR<Vector<T>> = true;

/// Writes one element; a Vector's through `SetElementAt`, so that a walk of it in progress sees the change.
template <class List, class T>
void Store(List& list, int index, T&& value) {
    if constexpr (IS_VECTOR<std::remove_cvref_t<List>>) {
        list.SetElementAt(std::forward<T>(value), index);
    } else {
        Slot(list, index) = std::forward<T>(value);
    }
}

/// How many positions a call covers; none in a null list.
template <class List>
int RangeLength(const List& list, int index, int length) {
    if constexpr (requires { list.IsNull(); }) {
        if (list.IsNull()) return 0;
    }
    return length == TO_END ? SizeOf(list) - index : length;
}

/// A list as the sorts see it: positions that can be compared and exchanged.
struct Sortable {
    std::function<int64_t(int, int)> compare;
    std::function<void(int)> takePivot;
    std::function<int64_t(int)> compareWithPivot;
    ChangeMethod exchange;
};

using SortMethod = void (*)(const Sortable& list, int low, int high);
void BubbleSort(const Sortable& list, int low, int high);
void PartitionSort(const Sortable& list, int low, int high);

[[noreturn]] void ThrowNoComparer();
/// Nulls first, then the collation of the player's locale (the code points' order where it has none).
int CompareStrings(const String& x, const String& y);

/// The pending ranges (low, high) of the quick sorts, kept for reuse so that later sorts make no new pairs; the first
/// `quickBufferSize_` of them are pending. A sort started from a comparison stacks its ranges above the caller's.
inline std::vector<std::pair<int, int>> quickBuffer_;
inline int quickBufferSize_ = 0;

}  // namespace detail

template <class T>
Array<T> Copy(const Array<T>& array) {
    return array ? array.Clone() : nullptr;
}

/// A new array of `newLength` that starts with the old elements.
template <class T>
Array<T> Expand(const Array<T>& array, int newLength) {
    Array<T> result(newLength);
    std::copy_n(array.begin(), std::min(array.Length(), newLength), result.begin());
    return result;
}

/// `Insert`, `Add` and `Remove` return a new array, and null for null.
template <class T>
Array<T> Insert(const Array<T>& array, int index, const std::type_identity_t<T>& item) {
    if (!array) return nullptr;
    Array<T> result = Expand(array, array.Length() + 1);
    result[index] = item;
    std::copy(array.begin() + index, array.end(), result.begin() + index + 1);
    return result;
}

template <class T>
Array<T> Add(const Array<T>& array, const std::type_identity_t<T>& item) {
    return Insert(array, detail::SizeOf(array), item);
}

template <class T>
Array<T> Remove(const Array<T>& array, int index) {
    if (!array) return nullptr;
    Array<T> result = Expand(array, array.Length() - 1);
    CheckIndex(index, array.Length());
    std::copy(array.begin() + index + 1, array.end(), result.begin() + index);
    return result;
}

template <class T>
bool Equals(const Array<T>& a, const Array<T>& b) {
    if (a == b) return true;
    if (a.IsNull() || b.IsNull() || a.Length() != b.Length()) return false;
    for (int index = 0; index < a.Length(); index++) {
        if constexpr (requires { a[index].IsNull(); }) {
            if (a[index].IsNull()) ThrowNullReference();
        } else if constexpr (requires { a[index].Get(); }) {
            if (!a[index]) ThrowNullReference();
        }
        if (!ElementEquals(a[index], b[index])) return false;
    }
    return true;
}

/// Sets every element.
template <class List>
void Init(List&& list, const ElementOf<List>& value) {
    if constexpr (requires { list.IsNull(); }) {
        if (list.IsNull()) ThrowNullReference();
    }
    for (int index = 0; index < detail::SizeOf(list); index++) {
        detail::Store(list, index, value);
    }
}

/// Exchanges two elements: a Vector's through `ElementAt` and `SetElementAt`, a FastVector's storage slots directly.
template <class List>
void Change(List&& list, int index1, int index2) {
    ElementOf<List> first = detail::Slot(list, index1);
    ElementOf<List> second = detail::Slot(list, index2);
    detail::Store(list, index1, std::move(second));
    detail::Store(list, index2, std::move(first));
}

/// The natural order of the elements. Throws when they have none, or the list is empty and not one of strings.
template <class List>
CompareMethod<ElementOf<List>> GetCompareMethod(const List& list) {
    using T = ElementOf<List>;
    if (!std::same_as<T, String> && detail::SizeOf(list) == 0) detail::ThrowNoComparer();
    if constexpr (std::same_as<T, String>) {
        return [](const String& x, const String& y) { return detail::CompareStrings(x, y); };
    } else if constexpr (requires(const T& x) { x.CompareTo(x); }) {
        return [](const T& x, const T& y) { return x.CompareTo(y); };
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return [](const T& x, const T& y) { return (x > y) - (x < y); };
    } else {
        detail::ThrowNoComparer();
    }
}

namespace detail {

template <class List>
void SortRange(SortMethod sort, List& list, int index, int length, CompareMethod<ElementOf<List>> compare,
               ChangeMethod change) {
    length = RangeLength(list, index, length);
    if (length <= 0) return;
    if (!compare) compare = GetCompareMethod(list);
    if (!change) change = [&](int a, int b) { Change(list, a, b); };

    ElementOf<List> pivot{};
    const Sortable sortable{.compare = [&](int a, int b) { return compare(Slot(list, a), Slot(list, b)); },
                            .takePivot = [&](int position) { pivot = Slot(list, position); },
                            .compareWithPivot = [&](int position) { return compare(Slot(list, position), pivot); },
                            .exchange = std::move(change)};
    sort(sortable, index, index + length - 1);
}

}  // namespace detail

/// A stable sort, quadratic in the length. A null `compare` is the natural order.
template <class List>
void Sort(List&& list, int index, int length, const CompareMethod<ElementOf<List>>& compare = nullptr,
          const ChangeMethod& change = nullptr) {
    detail::SortRange(detail::BubbleSort, list, index, length, compare, change);
}

template <class List>
void Sort(List&& list, const CompareMethod<ElementOf<List>>& compare = nullptr, const ChangeMethod& change = nullptr) {
    Sort(list, 0, TO_END, compare, change);
}

/// Not stable, but the same input always gives the same order.
template <class List>
void QuickSort(List&& list, int index, int length, const CompareMethod<ElementOf<List>>& compare = nullptr,
               const ChangeMethod& change = nullptr) {
    detail::SortRange(detail::PartitionSort, list, index, length, compare, change);
}

template <class List>
void QuickSort(List&& list, const CompareMethod<ElementOf<List>>& compare = nullptr,
               const ChangeMethod& change = nullptr) {
    QuickSort(list, 0, TO_END, compare, change);
}

/// The first position whose element matches `key`, or -1. `test` is an EqualsMethod when it returns bool, else a
/// CompareMethod; a null or empty comparer is the natural order, an empty equality throws.
template <class List, class Key, class Test = std::nullptr_t>
int Search(const List& list, const Key& key, int index, int length, const Test& test = nullptr) {
    const int end = index + detail::RangeLength(list, index, length);
    if (end <= index) return -1;
    if constexpr (std::is_null_pointer_v<Test>) {
        return Search(list, key, index, length, GetCompareMethod(list));
    } else {
        if constexpr (requires { static_cast<bool>(test); }) {
            // An empty function stands for null: the natural order, while an equality must be given.
            using Answer = std::remove_cvref_t<decltype(test(detail::Slot(list, index), key))>;
            if (!static_cast<bool>(test)) {
                if constexpr (std::same_as<Answer, bool>) {
                    throw ArgumentNullException("equals");
                } else {
                    return Search(list, key, index, length, GetCompareMethod(list));
                }
            }
        }
        for (int position = index; position < end; position++) {
            const auto answer = test(detail::Slot(list, position), key);
            if (std::same_as<decltype(answer), const bool> ? answer != 0 : answer == 0) return position;
        }
        return -1;
    }
}

template <class List, class Key, class Test = std::nullptr_t>
int Search(const List& list, const Key& key, const Test& test = nullptr) {
    return Search(list, key, 0, TO_END, test);
}

/// Draws from a generator of its own, seeded from the clock.
template <class List>
void Shuffle(List&& list) {
    SubtractiveRandom random;
    const int size = detail::SizeOf(list);
    for (int index = 0; index < size; index++) {
        Change(list, index, random.Next() % size);
    }
}

/// The largest and the smallest value; of an empty array, the lowest and the highest int.
int GetHigh(const Array<int>& array);
int GetLow(const Array<int>& array);

/// The first position of that value, or -1.
int GetHighIndex(const Array<int>& array);
int GetLowIndex(const Array<int>& array);

/// All positions of that value, ascending.
Array<int> GetHighIndices(const Array<int>& array);
Array<int> GetLowIndices(const Array<int>& array);

}  // namespace quorvel::ArrayUtil
