// The build window's palette: the entries of each of its categories.
#pragma once

#include "runtime/runtime.h"

namespace game {

using namespace quorvel;

/// The build window's own state, reached as `form.State<BuildPalette>()`: kept with this window rather than as a
/// field of every form, which no caller can tell apart.
struct BuildPalette {
    Array<Array<Array<int>>> buildList_;  ///< Category, entry, {state, model}.
};

}  // namespace game
