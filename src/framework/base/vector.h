// Vector: the ordered, growable, shared list.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/base/element_equals.h"
#include "framework/base/list_iterator.h"
#include "runtime/runtime.h"

namespace quorvel {

/// `T` is the element as it is stored: `Vector<Ref<Car>>`, `Vector<int>`, `Vector<String>`. Searches match by
/// `ElementEquals`. The list holds `T` itself, so there is no untyped view that shares it (`Vector<Ref<Object>>::From`
/// copies one), and no element of another type can be stored or fail a cast when it is read.
///
/// Like an Array, a Vector is a handle: copies share one list, a const Vector can change it, and `Clone` makes a real
/// copy. Unlike an Array it starts as an empty list; only `nullptr` makes a null one. A bad index throws.
template <class T = Ref<Object>>
class Vector {
public:
    using value_type = T;
    using iterator = ListIterator<Vector>;
    using const_iterator = iterator;

    Vector() : list_(std::make_shared<std::vector<T>>()) {}
    Vector(std::nullptr_t) {}
    Vector(std::initializer_list<T> elements) : list_(std::make_shared<std::vector<T>>(elements)) {}

    /// A full list always doubles, whatever the increment.
    explicit Vector(int initialCapacity, [[maybe_unused]] int capacityIncrement = 0) : Vector() {
        CheckRange(0, initialCapacity, initialCapacity);
        EnsureCapacity(initialCapacity);
    }

    // Moving copies the handle, so that a Vector never turns null behind its owner's back.
    Vector(const Vector&) = default;
    Vector& operator=(const Vector&) = default;

    /// A new list of the elements of any range.
    template <class Range>
    static Vector From(const Range& range) {
        Vector result;
        result.List().assign(std::begin(range), std::end(range));
        return result;
    }
    Vector Clone() const { return From(List()); }

    bool IsNull() const { return list_ == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    int Size() const { return static_cast<int>(List().size()); }
    bool IsEmpty() const { return List().empty(); }

    /// The element in place: the reference holds only until the list next changes.
    decltype(auto) operator[](int index) const {
        CheckIndex(index, Size());
        return List()[index];
    }
    T ElementAt(int index) const { return (*this)[index]; }
    T Get(int index) const { return (*this)[index]; }

    /// Null (or 0) when the list is empty.
    T FirstElement() const { return IsEmpty() ? T() : ElementAt(0); }
    T LastElement() const { return IsEmpty() ? T() : ElementAt(Size() - 1); }

    void SetElementAt(T element, int index) const { (*this)[index] = std::move(element); }
    void Set(T element, int index) const { SetElementAt(std::move(element), index); }

    void AddElement(T element) const {
        MakeRoom();
        List().push_back(std::move(element));
    }
    void Add(T element) const { AddElement(std::move(element)); }

    /// `index` may be the size, which appends.
    void InsertElementAt(T element, int index) const {
        CheckIndex(index, Size() + 1);
        MakeRoom();
        List().insert(List().begin() + index, std::move(element));
    }
    void Add(int index, T element) const { InsertElementAt(std::move(element), index); }

    void RemoveElementAt(int index) const {
        // The element dies only once the list is whole again, since its destructor may look at the list.
        [[maybe_unused]] const T removed = std::move((*this)[index]);
        List().erase(List().begin() + index);
    }
    void Remove(int index) const { RemoveElementAt(index); }

    /// Removes the first match, and answers whether there was one.
    bool RemoveElement(const T& element) const {
        const int index = IndexOf(element);
        if (index >= 0) RemoveElementAt(index);
        return index >= 0;
    }
    bool Remove(const T& element) const requires(!std::is_arithmetic_v<T>) { return RemoveElement(element); }

    void RemoveAllElements() const { List().clear(); }
    void Clear() const { RemoveAllElements(); }

    bool Contains(const T& element) const { return IndexOf(element) >= 0; }

    /// The first match at or after `from`, or -1. `from` may be the size.
    int IndexOf(const T& element, int from = 0) const {
        CheckIndex(from, Size() + 1);
        const std::vector<T>& list = List();
        const auto found = std::find_if(list.begin() + from, list.end(),
                                        [&](const T& stored) { return ElementEquals(stored, element); });
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    }

    /// The last match at or before `from`, or -1.
    int LastIndexOf(const T& element, int from) const {
        if (IsEmpty() && from < 0) return -1;
        CheckIndex(from, Size());
        while (from >= 0 && !ElementEquals(List()[from], element)) {
            from--;
        }
        return from;
    }
    int LastIndexOf(const T& element) const { return LastIndexOf(element, Size() - 1); }

    int Capacity() const { return static_cast<int>(List().capacity()); }
    void EnsureCapacity(int minCapacity) const { List().reserve(std::max(minCapacity, 0)); }
    void TrimToSize() const { List().shrink_to_fit(); }

    /// Appends nulls one by one, growing as appending does, or drops the last elements. A negative size empties the
    /// list and then throws.
    void SetSize(int newSize) const {
        while (Size() < newSize) {
            AddElement(T());
        }
        List().resize(std::max(newSize, 0));
        if (newSize < 0) ThrowIndexOutOfRange(newSize, 0);
    }

    /// Copies as many elements as fit; a null array takes none.
    void CopyInto(const Array<T>& array) const {
        if (array) std::copy_n(List().begin(), std::min(array.Length(), Size()), array.begin());
    }
    Array<T> ToArray() const { return Array<T>::From(List()); }

    /// The backing list, for the standard algorithms. Every vector is a `Vector<T>`, so no interface (`IVector`) is
    /// needed to reach the list of one whose element type is not known.
    std::vector<T>& List() const {
        if (list_ == nullptr) ThrowNullReference();
        return *list_;
    }

    /// The enumeration (`GetEnumerator`) is a range-for over these. They are indexes, so a change of the list during
    /// a walk does not make the next step fail.
    iterator begin() const { return iterator(*this, 0); }
    iterator end() const { return iterator(*this, iterator::END); }

    /// Vectors compare by identity.
    bool Equals(const Vector& other) const { return list_ == other.list_; }
    bool operator==(const Vector& other) const { return Equals(other); }
    bool operator==(std::nullptr_t) const { return IsNull(); }

    /// The backing list's type name as C++ spells the list here: the standard list has no text and no readable type
    /// name of its own, so the name of the type that holds it stands for it. Never a listing of the elements.
    String ToString() const { return "Vector"; }

private:
    static constexpr int FIRST_CAPACITY = 4;

    void MakeRoom() const {
        if (Capacity() == 0) EnsureCapacity(FIRST_CAPACITY);
    }

    std::shared_ptr<std::vector<T>> list_;
};

}  // namespace quorvel
