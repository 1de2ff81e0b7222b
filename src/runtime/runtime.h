// The types that nearly every file uses: shared objects, arrays, strings, errors and checked arithmetic.
#pragma once

#include "runtime/array.h"
#include "runtime/checked.h"
#include "runtime/errors.h"
#include "runtime/ref.h"
#include "runtime/string.h"

namespace game {
using namespace quorvel;
}
