// Vector: the ordered, growable, shared list.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/base/element_equals.h"
#include "framework/base/list_iterator.h"
#include "runtime/errors.h"
#include "runtime/runtime.h"

namespace quorvel {

/// `T` is the element as it is stored: `Vector<Ref<Car>>`, `Vector<int>`, `Vector<String>`. Searches match by
/// `ElementEquals`. The list holds `T` itself, so there is no untyped view that shares it (`Vector<Ref<Object>>::From`
/// copies one, which stands for the view: every caller only reads it), and no element of another type can be stored or
/// fail a cast when it is read.
///
/// Like an Array, a Vector is a handle: copies share one list, a const Vector can change it, and `Clone` makes a real
/// copy. Unlike an Array it starts as an empty list; only `nullptr` makes a null one. A bad index throws.
template <class T = Ref<Object>>
class Vector {
public:
    using value_type = T;
    using iterator = ListIterator<Vector>;
    using const_iterator = iterator;

    Vector() : list_(std::make_shared<Store>()) {}
    Vector(std::nullptr_t) {}
    Vector(std::initializer_list<T> elements) : list_(std::make_shared<Store>(Store{elements})) {}

    /// A full list always doubles, whatever the increment. A negative capacity is the same out-of-range error as a bad
    /// index.
    explicit Vector(int initialCapacity, [[maybe_unused]] int capacityIncrement = 0) : Vector() {
        if (initialCapacity < 0) ThrowIndexOutOfRange(initialCapacity, 0);
        EnsureCapacity(initialCapacity);
    }

    // Moving copies the handle, so that a Vector never turns null behind its owner's back.
    Vector(const Vector&) = default;
    Vector& operator=(const Vector&) = default;

    /// A new list of the elements of any range.
    template <class Range>
    static Vector From(const Range& range) {
        Vector result;
        result.Items().assign(std::begin(range), std::end(range));
        return result;
    }
    Vector Clone() const { return From(Items()); }

    bool IsNull() const { return list_ == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    int Size() const { return static_cast<int>(Items().size()); }
    bool IsEmpty() const { return Items().empty(); }

    /// The element in place: the reference holds only until the list next changes. A write through it is not counted
    /// as a change by a walk in progress, as the C++ reference is not one of the list's operations.
    decltype(auto) operator[](int index) const {
        CheckIndex(index, Size());
        return Items()[index];
    }
    T ElementAt(int index) const { return (*this)[index]; }
    T Get(int index) const { return (*this)[index]; }

    /// Null (or 0) when the list is empty.
    T FirstElement() const { return IsEmpty() ? T() : ElementAt(0); }
    T LastElement() const { return IsEmpty() ? T() : ElementAt(Size() - 1); }

    void SetElementAt(T element, int index) const {
        (*this)[index] = std::move(element);
        Changed();
    }
    void Set(T element, int index) const { SetElementAt(std::move(element), index); }

    void AddElement(T element) const {
        MakeRoom();
        Items().push_back(std::move(element));
        Changed();
    }
    void Add(T element) const { AddElement(std::move(element)); }

    /// `index` may be the size, which appends.
    void InsertElementAt(T element, int index) const {
        CheckIndex(index, Size() + 1);
        MakeRoom();
        Items().insert(Items().begin() + index, std::move(element));
        Changed();
    }
    void Add(int index, T element) const { InsertElementAt(std::move(element), index); }

    void RemoveElementAt(int index) const {
        // The element dies only once the list is whole again, since its destructor may look at the list.
        [[maybe_unused]] const T removed = std::move((*this)[index]);
        Items().erase(Items().begin() + index);
        Changed();
    }
    void Remove(int index) const { RemoveElementAt(index); }

    /// Removes the first match, and answers whether there was one.
    bool RemoveElement(const T& element) const {
        const int index = IndexOf(element);
        if (index >= 0) RemoveElementAt(index);
        return index >= 0;
    }
    bool Remove(const T& element) const requires(!std::is_arithmetic_v<T>) { return RemoveElement(element); }

    void RemoveAllElements() const {
        Items().clear();
        Changed();
    }
    void Clear() const { RemoveAllElements(); }

    bool Contains(const T& element) const { return IndexOf(element) >= 0; }

    /// The first match at or after `from`, or -1. `from` may be the size.
    int IndexOf(const T& element, int from = 0) const {
        CheckIndex(from, Size() + 1);
        const std::vector<T>& list = Items();
        const auto found = std::find_if(list.begin() + from, list.end(),
                                        [&](const T& stored) { return ElementEquals(stored, element); });
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    }

    /// The last match at or before `from`, or -1.
    int LastIndexOf(const T& element, int from) const {
        if (IsEmpty() && from < 0) return -1;
        CheckIndex(from, Size());
        while (from >= 0 && !ElementEquals(Items()[from], element)) {
            from--;
        }
        return from;
    }
    int LastIndexOf(const T& element) const { return LastIndexOf(element, Size() - 1); }

    int Capacity() const { return static_cast<int>(Items().capacity()); }
    void EnsureCapacity(int minCapacity) const { Items().reserve(std::max(minCapacity, 0)); }
    void TrimToSize() const { Items().shrink_to_fit(); }

    /// Appends nulls one by one, growing as appending does, or drops the last elements. A negative size empties the
    /// list and then throws. The size that the list already has adds and removes nothing, so it is no change to a walk.
    void SetSize(int newSize) const {
        const int oldSize = Size();
        while (Size() < newSize) {
            AddElement(T());
        }
        Items().resize(std::max(newSize, 0));
        if (Size() != oldSize) Changed();
        if (newSize < 0) ThrowIndexOutOfRange(newSize, 0);
    }

    /// Copies as many elements as fit; a null array takes none.
    void CopyInto(const Array<T>& array) const {
        if (array) std::copy_n(Items().begin(), std::min(array.Length(), Size()), array.begin());
    }
    Array<T> ToArray() const { return Array<T>::From(Items()); }

    /// The backing list, for the standard algorithms. Every vector is a `Vector<T>`, so no interface (`IVector`) is
    /// needed to reach the list of one whose element type is not known. A change made through it is a change of the
    /// vector: an enumerator that is walking the vector fails its next step, but merely reading the list does not.
    std::vector<T>& List() const {
        std::vector<T>& items = Items();
        list_->handouts++;
        return items;
    }

    /// Walks the list as it is: once the list changes between two steps, the next step fails.
    class Enumerator {
    public:
        explicit Enumerator(const Vector& vector)
            : vector_(vector),
              changes_(vector.list_->changes),
              handouts_(vector.list_->handouts),
              seen_(vector.list_->items) {}

        /// Steps to the next element; false at the end and after `Dispose`.
        bool MoveNext() {
            if (vector_.IsNull()) return false;
            if (vector_.list_->changes != changes_ || (vector_.list_->handouts != handouts_ && !Unchanged())) {
                throw InvalidOperationException("The list was changed during the walk.");
            }
            if (index_ + 1 >= vector_.Size()) {
                index_ = vector_.Size();
                return false;
            }
            index_++;
            return true;
        }
        T Current() const { return vector_.ElementAt(index_); }
        [[noreturn]] void Reset() { throw NotSupportedException("A walk cannot be started again."); }
        void Dispose() { vector_ = nullptr; }

    private:
        /// Whether the list handed out by `List` still holds the very elements that the walk started on.
        bool Unchanged() const {
            return std::ranges::equal(vector_.list_->items, seen_, [](const T& now, const T& before) {
                if constexpr (detail::RefElement<T>::IS_REF) {
                    return now.Get() == before.Get();
                } else {
                    return now == before;
                }
            });
        }

        Vector vector_;
        unsigned changes_;
        unsigned handouts_;
        std::vector<T> seen_;
        int index_ = -1;
    };
    Enumerator GetEnumerator() const {
        Items();
        return Enumerator(*this);
    }

    /// Range-for walks by index, so a change of the list during the walk does not make the next step fail: the game's
    /// lists of effects and actors lose elements while they are walked, and a failing step there would end the game
    /// in play. `GetEnumerator` is the walk that fails.
    iterator begin() const { return iterator(*this, 0); }
    iterator end() const { return iterator(*this, iterator::END); }

    /// Vectors compare by identity.
    bool Equals(const Vector& other) const { return list_ == other.list_; }
    bool operator==(const Vector& other) const { return Equals(other); }
    bool operator==(std::nullptr_t) const { return IsNull(); }

    /// The backing list's type name, as C++ spells it; never a listing of the elements.
    String ToString() const { return FullTypeName(typeid(std::vector<T>)); }

private:
    static constexpr int FIRST_CAPACITY = 4;

    /// The elements and the count of their changes, which every handle of the list shares.
    struct Store {
        std::vector<T> items;
        unsigned changes = 0;
        unsigned handouts = 0;  ///< how often `List` handed the list out, after which a walk compares it
    };

    std::vector<T>& Items() const {
        if (list_ == nullptr) ThrowNullReference();
        return list_->items;
    }
    void Changed() const {
        if (list_ == nullptr) ThrowNullReference();
        list_->changes++;
    }

    void MakeRoom() const {
        if (Capacity() == 0) EnsureCapacity(FIRST_CAPACITY);
    }

    std::shared_ptr<Store> list_;
};

}  // namespace quorvel
