/*
 * Names an object by its dynamic type and finds its shared owner, throwing
 * InvalidOperationException when there is none.
 */
#include "runtime/ref.h"

#include "runtime/errors.h"

namespace quorvel {

Object::~Object() = default;

String Object::ToString() const {
    return ShortTypeName(typeid(*this));
}

std::shared_ptr<const Object> Object::SharedSelf() const {
    auto owner = weak_from_this().lock();
    if (!owner) throw InvalidOperationException("No Ref owns this " + Object::ToString());
    return owner;
}

}  // namespace quorvel
