// How the lists and arrays match an element against the one sought.
#pragma once

#include <concepts>

#include "runtime/runtime.h"

namespace quorvel {

/// The root of the boxes: a box in a list of objects compares by its value, which the root object cannot ask for, as
/// it has no Equals of its own.
class BoxedValue : public Object {
public:
    virtual bool Equals(const Object* other) const = 0;
};

namespace detail {

template <class T>
struct RefElement {
    static constexpr bool IS_REF = false;
};
template <class T>
struct RefElement<Ref<T>> {
    static constexpr bool IS_REF = true;
    using Type = T;
};

}  // namespace detail

/// `stored` matches `wanted` when both are null, or when `stored` is not null and its Equals says so: a class that
/// compares by value (a box, a font) is asked, any other object matches only itself. Plain values and texts compare by
/// `==`, which is their Equals.
template <class T>
bool ElementEquals(const T& stored, const T& wanted) {
    if constexpr (detail::RefElement<T>::IS_REF) {
        using U = typename detail::RefElement<T>::Type;
        if (!stored) return !wanted;
        if constexpr (requires {
                          { stored->Equals(wanted) } -> std::convertible_to<bool>;
                      }) {
            return stored->Equals(wanted);
        } else if constexpr (requires {
                                 { stored->Equals(*wanted) } -> std::convertible_to<bool>;
                             }) {
            return wanted && stored->Equals(*wanted);
        } else if constexpr (std::same_as<U, Object>) {
            if (const auto* box = dynamic_cast<const BoxedValue*>(stored.Get())) return box->Equals(wanted.Get());
            return stored == wanted;
        } else {
            return stored == wanted;
        }
    } else {
        return stored == wanted;
    }
}

}  // namespace quorvel
