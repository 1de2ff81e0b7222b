// A registered touch area and its options.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class TouchOption : public Object {
public:
    int hasCount = 0;  ///< How many holders keep it.
};

class TouchComponent : public Object {
public:
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Ref<TouchOption> option;
    int hasCount = 0;  ///< How many holders keep it.
};

}  // namespace quorvel
