// AnyValue: a value of any type, as members reached by name take and give it.
#pragma once

#include <any>
#include <type_traits>

#include "runtime/runtime.h"

namespace quorvel {

/// Any null is held as nothing, any Ref as a `Ref<Object>`, and a literal as a String.
class AnyValue {
public:
    AnyValue() = default;
    AnyValue(std::nullptr_t) {}
    AnyValue(const char* text) : AnyValue(String(text)) {}

    template <class T>
    AnyValue(const T& value) {
        if constexpr (IS_NULLABLE<T>) {
            if (value == nullptr) return;
        }
        if constexpr (IS_REF<T>) {
            value_ = Ref<Object>(value);
        } else {
            value_ = value;
        }
        if constexpr (IS_ARRAY<T>) {
            copyArrays_ = [](const std::any& held) { return AnyValue(Copied(*std::any_cast<T>(&held))); };
        }
    }

    bool IsNull() const { return !value_.has_value(); }

    /// A value must be of exactly that type; an object may be of a derived one. Null is nothing.
    template <class T>
    bool Is() const {
        if constexpr (IS_REF<T>) {
            const auto* object = std::any_cast<Ref<Object>>(&value_);
            return object != nullptr && As<Pointee<T>>(*object) != nullptr;
        } else {
            return value_.type() == typeid(T);
        }
    }

    /// Throws InvalidCastException unless it is a `T`, or null and `T` can be.
    template <class T>
    T To() const {
        if constexpr (IS_NULLABLE<T>) {
            if (IsNull()) return nullptr;
        }
        if (!Is<T>()) ThrowInvalidCast();
        if constexpr (IS_REF<T>) {
            return As<Pointee<T>>(*std::any_cast<Ref<Object>>(&value_));
        } else {
            return *std::any_cast<T>(&value_);
        }
    }

    /// The same value, but every array in it, and every array held by one, is a new array of the same length.
    AnyValue CopyArrays() const { return copyArrays_ != nullptr ? copyArrays_(value_) : *this; }

private:
    template <class T>
    struct ArrayTest : std::false_type {};
    template <class E>
    struct ArrayTest<Array<E>> : std::true_type {};
    template <class T>
    static constexpr bool IS_ARRAY = ArrayTest<T>::value;

    template <class T>
    static T Copied(const T& value) {
        if constexpr (IS_ARRAY<T>) {
            if (value == nullptr) return value;
            const T copy = value.Clone();
            for (auto& element : copy) {
                element = Copied(element);
            }
            return copy;
        } else if constexpr (std::is_same_v<T, AnyValue>) {
            return value.CopyArrays();
        } else {
            return value;
        }
    }

    template <class T>
    static constexpr bool IS_REF = requires(const T& value) {
        value.Shared();
    };
    template <class T>
    static constexpr bool IS_NULLABLE = std::is_class_v<T>&& std::is_convertible_v<std::nullptr_t, T>;
    template <class T>
    using Pointee = std::remove_pointer_t<decltype(std::declval<T>().Get())>;

    std::any value_;
    /// Set for an array, whose element type the held value no longer tells.
    AnyValue (*copyArrays_)(const std::any& held) = nullptr;
};

}  // namespace quorvel
