// The developers' menu.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class FormBase;
}

namespace game {

/// The caller pushes it.
Ref<FormBase> MakeDebugForm();

}  // namespace game
