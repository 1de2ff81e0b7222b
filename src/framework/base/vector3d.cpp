#include "framework/base/vector3d.h"

#include <cmath>

#include "runtime/errors.h"

namespace quorvel {

void Vector3D::Normalize() {
    if (*this == Vector3D()) throw ArithmeticException();

    // The squares of tiny coordinates can vanish.
    const float length = std::sqrt(Dot(*this));
    if (length != 0.0f) *this = *this / length;
}

}  // namespace quorvel
