// FastVector: the list for hot paths, which can be emptied and refilled without allocating.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/base/element_equals.h"
#include "framework/base/list_iterator.h"
#include "runtime/runtime.h"

namespace quorvel {

/// A shared handle like Vector. Positions are checked against the storage, not the size: the slots above the size
/// keep what they last held, which lets a pool take its old elements back.
template <class T = Ref<Object>>
class FastVector {
public:
    using value_type = T;
    using iterator = ListIterator<FastVector>;
    using const_iterator = iterator;

    static constexpr int DEFAULT_INCREMENT = 2;

    FastVector() : storage_(std::make_shared<Storage>()) {}
    FastVector(std::nullptr_t) {}

    explicit FastVector(int initialCapacity, int capacityIncrement = DEFAULT_INCREMENT) : FastVector() {
        Slots().resize(std::max(initialCapacity, 0));
        Data().hasSlots = initialCapacity > 0;
        Data().capacityIncrement = capacityIncrement;
    }

    // Moving copies the handle, so that a FastVector never turns null behind its owner's back.
    FastVector(const FastVector&) = default;
    FastVector& operator=(const FastVector&) = default;

    bool IsNull() const { return storage_ == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    int Size() const { return Data().elementCount; }
    bool IsEmpty() const { return Size() == 0; }
    int Capacity() const { return static_cast<int>(Slots().size()); }

    /// The slot in place: the reference holds only until the list next changes.
    decltype(auto) operator[](int index) const {
        if (!Data().hasSlots) ThrowNullReference();
        CheckIndex(index, Capacity());
        return Slots()[index];
    }
    T ElementAt(int index) const { return (*this)[index]; }
    T FirstElement() const { return ElementAt(0); }
    T LastElement() const { return ElementAt(Size() - 1); }
    void SetElementAt(T element, int index) const { (*this)[index] = std::move(element); }

    void AddElement(T element) const {
        MakeRoom();
        Slots()[Data().elementCount++] = std::move(element);
    }
    void Add(T element) const { AddElement(std::move(element)); }

    /// Like every position, `index` is checked only against the storage (after it has grown): a position above the
    /// size but inside the storage writes that slot and raises the size by one all the same.
    /// A negative position throws before any slot moves: shifting first would fail at slot -1 with the list changed.
    void InsertElementAt(T element, int index) const {
        MakeRoom();
        CheckIndex(index, Capacity());
        const auto first = Slots().begin();
        for (int slot = Size(); slot > index; slot--) {
            first[slot] = first[slot - 1];
        }
        first[index] = std::move(element);
        Data().elementCount++;
    }

    /// The slot that falls free keeps the last element, unless that is the one removed.
    void RemoveElementAt(int index) const {
        if (!Data().hasSlots) ThrowNullReference();
        const auto first = Slots().begin();
        CheckIndex(index, Size());
        [[maybe_unused]] const T removed = ElementAt(index);
        first[index] = T();
        std::copy(first + index + 1, first + Size(), first + index);
        Data().elementCount--;
    }
    void Remove(int index) const { RemoveElementAt(index); }

    bool RemoveElement(const T& element) const {
        const int index = IndexOf(element);
        if (index >= 0) RemoveElementAt(index);
        return index >= 0;
    }
    bool Remove(const T& element) const requires(!std::is_arithmetic_v<T>) { return RemoveElement(element); }

    /// Empties the list and gives its storage up.
    void RemoveAllElements() const {
        RemoveAllElementsKeep();
        TrimToSize();
        Data().hasSlots = false;
    }
    void RemoveAll() const { RemoveAllElements(); }
    void Clear() const { RemoveAllElements(); }

    /// Empties the list, but keeps the storage and what its slots hold.
    void RemoveAllElementsKeep() const { Data().elementCount = 0; }

    bool Contains(const T& element) const { return IndexOf(element) >= 0; }

    int IndexOf(const T& element, int from = 0) const {
        for (int index = from; index < Size(); index++) {
            if (Matches((*this)[index], element)) return index;
        }
        return -1;
    }

    int LastIndexOf(const T& element, int from) const {
        for (int index = from; index >= 0; index--) {
            if (Matches((*this)[index], element)) return index;
        }
        return -1;
    }
    int LastIndexOf(const T& element) const { return LastIndexOf(element, Size() - 1); }

    /// The searches by identity: the same object, never an equal one (see IsSameElement).
    bool ContainsFast(const T& element) const { return IndexOfFast(element) >= 0; }
    int IndexOfFast(const T& element, int from = 0) const {
        for (int index = from; index < Size(); index++) {
            if (IsSameElement((*this)[index], element)) return index;
        }
        return -1;
    }
    int LastIndexOfFast(const T& element, int from) const {
        for (int index = from; index >= 0; index--) {
            if (IsSameElement((*this)[index], element)) return index;
        }
        return -1;
    }
    int LastIndexOfFast(const T& element) const { return LastIndexOfFast(element, Size() - 1); }
    bool RemoveElementFast(const T& element) const {
        const int index = IndexOfFast(element);
        if (index >= 0) RemoveElementAt(index);
        return index >= 0;
    }

    /// A shorter array takes what fits, and then the call throws.
    void CopyInto(const Array<T>& array) const {
        for (int index = 0; index < Size(); index++) {
            array[index] = Slots()[index];
        }
    }

    /// Growing within the capacity uncovers the old slots; growing beyond it gives new storage with only the elements,
    /// and shrinking cuts the storage to the new size.
    void SetSize(int newSize) const {
        if (newSize < 0) ThrowNegativeLength(newSize);
        if (newSize > Capacity()) {
            std::vector<T> grown(newSize);
            std::move(Slots().begin(), Slots().begin() + Size(), grown.begin());
            Slots() = std::move(grown);
            Data().hasSlots = true;
        } else if (newSize < Size()) {
            Slots().resize(newSize);
            Data().hasSlots = true;
        }
        Data().elementCount = newSize;
    }

    void TrimToSize() const {
        if (Size() != Capacity()) Data().hasSlots = Size() > 0;
        Slots().resize(Size());
        Slots().shrink_to_fit();
    }

    /// Reserves memory only: `Capacity` stays.
    void EnsureCapacity(int minCapacity) const { Slots().reserve(std::max(minCapacity, 0)); }

    /// The enumeration (`GetEnumerator`) is a range-for over these, which has no `Reset` to refuse. They are indexes,
    /// so a change of the list during a walk does not make the next step fail.
    iterator begin() const { return iterator(*this, 0); }
    iterator end() const { return iterator(*this, iterator::END); }

    bool operator==(const FastVector& other) const { return storage_ == other.storage_; }
    bool operator==(std::nullptr_t) const { return IsNull(); }
    /// The identity hash: that of the storage, which every copy of the handle shares.
    int GetHashCode() const { return static_cast<int>(std::hash<const Storage*>()(&Data())); }

    /// The class's name, then the capacity (not the size).
    String ToString() const { return Concat("quorvel.tessel.util.FastVector:size=", Capacity()); }

private:
    struct Storage {
        int capacityIncrement = DEFAULT_INCREMENT;
        int elementCount = 0;
        std::vector<T> elementData;  ///< Its length is the capacity (`bufSize_`).
        bool hasSlots = false;       ///< Storage was made, if of no slots: a position is then out of range, not null.
    };

    Storage& Data() const {
        if (storage_ == nullptr) ThrowNullReference();
        return *storage_;
    }
    std::vector<T>& Slots() const { return Data().elementData; }

    /// Identity: a String is the same when it shares the text, not when its units are equal; a Ref compares by
    /// identity already, and a plain value has no identity but its value.
    static bool IsSameElement(const T& slot, const T& element) {
        if constexpr (std::is_same_v<T, String>) {
            if (slot.IsNull() || element.IsNull()) return slot.IsNull() && element.IsNull();
            return slot.Units().data() == element.Units().data();
        } else {
            return slot == element;
        }
    }

    /// Matching: the same element, or the sought one's Equals accepts the slot's (the sought element is asked, not the
    /// stored one).
    static bool Matches(const T& slot, const T& element) {
        return IsSameElement(slot, element) || ElementEquals(element, slot);
    }

    void MakeRoom() const {
        if (Size() < Capacity()) return;
        Slots().resize(Capacity() + std::max(Data().capacityIncrement, 0));
        Data().hasSlots = true;
        CheckIndex(Size(), Capacity());
    }

    std::shared_ptr<Storage> storage_;
};

}  // namespace quorvel
