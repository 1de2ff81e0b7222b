// VList: a standard vector that also answers to the names of Vector.
#pragma once

#include <algorithm>
#include <vector>

#include "framework/base/element_equals.h"
#include "runtime/runtime.h"

namespace quorvel {

/// A value, not a handle, built on the standard list as the C++ form of deriving from the platform's list: no caller
/// shares one. Reading an end of an empty list throws.
template <class T>
class VList : public std::vector<T> {
public:
    VList() = default;
    VList(std::initializer_list<T> elements) : std::vector<T>(elements) {}
    explicit VList(std::span<const T> elements) : std::vector<T>(elements.begin(), elements.end()) {}

    explicit VList(int initialCapacity, [[maybe_unused]] int capacityIncrement = 0) {
        if (initialCapacity < 0) ThrowIndexOutOfRange(initialCapacity, 0);
        this->reserve(initialCapacity);
    }

    int Size() const { return static_cast<int>(this->size()); }
    bool IsEmpty() const { return this->empty(); }

    T ElementAt(int index) const { return At(*this, index); }
    T Get(int index) const { return ElementAt(index); }
    T FirstElement() const { return ElementAt(0); }
    T LastElement() const { return ElementAt(Size() - 1); }

    void SetElementAt(T element, int index) { At(*this, index) = std::move(element); }
    void Set(T element, int index) { SetElementAt(std::move(element), index); }

    void AddElement(T element) { this->push_back(std::move(element)); }

    void InsertElementAt(T element, int index) {
        CheckIndex(index, Size() + 1);
        this->insert(this->begin() + index, std::move(element));
    }

    void RemoveElementAt(int index) {
        CheckIndex(index, Size());
        this->erase(this->begin() + index);
    }
    void Remove(int index) { RemoveElementAt(index); }

    bool RemoveElement(const T& element) {
        const auto found =
            std::find_if(this->begin(), this->end(), [&](const T& stored) { return ElementEquals(stored, element); });
        if (found == this->end()) return false;
        this->erase(found);
        return true;
    }

    void RemoveAllElements() { this->clear(); }
};

}  // namespace quorvel
