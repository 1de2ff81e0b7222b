// Array: a nullable, shared, fixed-length array whose misuse throws.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>

#include "runtime/misuse.h"

namespace quorvel {

/// Copies share their elements, so a const Array still gives write access to them; `Clone` makes a real copy.
/// `Array<int>()` and `{}` are null, `Array<int>(3)` is three zeros, `Array<int>{3}` is one 3.
template <class T>
class Array {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = T*;

    Array() = default;
    Array(std::nullptr_t) {}

    explicit Array(int length) : length_(length) {
        if (length < 0) ThrowNegativeLength(length);
        // One allocation for the elements and their count of owners.
        elements_ = std::make_shared<T[]>(static_cast<size_t>(length));
    }

    /// Every element is a copy of `value`.
    Array(int length, const T& value) : Array(length) { Fill(value); }

    Array(std::initializer_list<T> values) : Array(static_cast<int>(values.size())) {
        std::copy(values.begin(), values.end(), begin());
    }

    /// An array whose elements of a plain type are left unset, for a caller that writes every one of them before
    /// any is read: a file read into it, a copy. Zeroing megabytes that are overwritten at once costs the start.
    static Array ForOverwrite(int length) {
        if (length < 0) ThrowNegativeLength(length);
        Array result;
        result.length_ = length;
        result.elements_ = std::make_shared_for_overwrite<T[]>(static_cast<size_t>(length));
        return result;
    }

    /// A copy of any sized range: a vector, a span, a constant table.
    /// A range longer than an array can be throws rather than wrapping round to a short array that the copy overruns.
    template <class Range>
    static Array From(const Range& range) {
        const auto count = static_cast<int64_t>(std::distance(std::begin(range), std::end(range)));
        if (count > INT32_MAX) ThrowNegativeLength(count);
        Array result = ForOverwrite(static_cast<int>(count));
        std::copy(std::begin(range), std::end(range), result.begin());
        return result;
    }

    bool IsNull() const { return elements_.get() == nullptr; }
    explicit operator bool() const { return !IsNull(); }

    int Length() const {
        if (IsNull()) ThrowNullReference();
        return length_;
    }

    [[gnu::always_inline]] T& operator[](int64_t index) const {
        T* elements = begin();
        CheckIndex(index, length_);
        return elements[index];
    }

    [[gnu::always_inline]] T* begin() const {
        T* elements = elements_.get();
        if (elements == nullptr) ThrowNullReference();
        return elements;
    }
    T* end() const { return begin() + length_; }

    std::span<T> Span() const { return {begin(), static_cast<size_t>(length_)}; }
    std::span<T> Span(int start, int count) const {
        CheckRange(start, count, Length());
        return {begin() + start, static_cast<size_t>(count)};
    }

    /// A new array of the same elements; the rows of a jagged array stay shared.
    Array Clone() const { return From(*this); }
    void Fill(const T& value) const { std::fill(begin(), end(), value); }

    /// Arrays compare by identity; `SameElements` compares what they hold.
    bool operator==(const Array& other) const { return elements_.get() == other.elements_.get(); }
    bool operator==(std::nullptr_t) const { return IsNull(); }
    bool SameElements(const Array& other) const {
        if (IsNull() || other.IsNull()) return *this == other;
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    std::shared_ptr<T[]> elements_;
    int length_ = 0;
};

using Bytes = Array<uint8_t>;

/// A jagged array of `rows` separate rows of `columns` default elements.
template <class T>
Array<Array<T>> MakeGrid(int rows, int columns) {
    Array<Array<T>> grid(rows);
    for (Array<T>& row : grid) {
        row = Array<T>(columns);
    }
    return grid;
}

}  // namespace quorvel
