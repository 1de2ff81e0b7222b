// Shared ownership whose misuse throws: Ref, Weak and the Object base class.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "runtime/misuse.h"
#include "runtime/string.h"

namespace quorvel {

/// A nullable shared owner. Following a null one throws NullReferenceException. `T` may be incomplete.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::shared_ptr<T> pointer) : pointer_(std::move(pointer)) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : pointer_(other.Shared()) {}

    [[gnu::always_inline]] T* operator->() const {
        T* object = pointer_.get();
        if (object == nullptr) ThrowNullReference();
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return pointer_.get() != nullptr; }

    /// The object, or nullptr.
    T* Get() const { return pointer_.get(); }
    const std::shared_ptr<T>& Shared() const { return pointer_; }

    /// Refs compare by identity, also with a plain pointer such as `this`.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::shared_ptr<T> pointer_;
};

/// A class with a public `OnMade()` is told once it is shared, when it may take a Ref to itself.
template <class T, class... Args>
Ref<T> Make(Args&&... args) {
    Ref<T> made(std::make_shared<T>(std::forward<Args>(args)...));
    if constexpr (requires(T & object) { object.OnMade(); }) made->OnMade();
    return made;
}

/// A link back or across that keeps nothing alive. An expired one reads as null.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Weak(const Ref<U>& target) : pointer_(target.Shared()) {}

    Ref<T> Lock() const { return Ref<T>(pointer_.lock()); }
    operator Ref<T>() const { return Lock(); }

    /// Keeps the target alive until the end of the expression.
    Ref<T> operator->() const { return Lock(); }
    T& operator*() const { return *Lock(); }
    explicit operator bool() const { return !pointer_.expired(); }
    T* Get() const { return pointer_.lock().get(); }

    bool operator==(const Weak& other) const { return Get() == other.Get(); }
    bool operator==(const Ref<T>& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return pointer_.expired(); }

private:
    std::weak_ptr<T> pointer_;
};

/// The base of every shared class.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object();

    /// The class's name unless overridden.
    virtual String ToString() const;

    /// `Self(this)` is a Ref to this object. It throws in a constructor, and for an object not made by `Make`.
    template <class T>
    static Ref<T> Self(T* self) {
        return Ref<T>(std::shared_ptr<T>(static_cast<const Object*>(self)->SharedSelf(), self));
    }

private:
    std::shared_ptr<const Object> SharedSelf() const;
};

/// A Ref to an object that was passed by reference.
template <class T>
Ref<T> RefOf(T& object) {
    return Object::Self(&object);
}

/// `object` as a `T`; null when it is null or something else.
template <class T, class U>
Ref<T> As(const Ref<U>& object) {
    return Ref<T>(std::dynamic_pointer_cast<T>(object.Shared()));
}

/// `object` as a `T`; null stays null, anything else throws InvalidCastException.
template <class T, class U>
Ref<T> Cast(const Ref<U>& object) {
    Ref<T> result = As<T>(object);
    if (object && !result) ThrowInvalidCast();
    return result;
}

}  // namespace quorvel

template <class T>
struct std::hash<quorvel::Ref<T>> {
    size_t operator()(const quorvel::Ref<T>& ref) const { return std::hash<T*>()(ref.Get()); }
};
