// SurfaceBase: a layer of drawing and touch.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class SurfaceBase : public Object {
public:
    float scaleRatio_ = 100;  ///< In percent.
};

}  // namespace quorvel
