// What an object offers in order to be kept in a spatial index (`BspMap`).
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
struct RectF;
}

namespace game {

using namespace quorvel;

class BspKey;
template <class T>
class BspMap;

class IBspObject {
public:
    virtual ~IBspObject() = default;

    /// The object's rectangle in map pixels; false when it has none, and is neither indexed nor moved.
    virtual bool GetBspRect(RectF& rect) = 0;
    virtual Ref<BspKey> GetBspKey() const = 0;
    virtual void SetBspKey(Ref<BspKey> key) = 0;
};

}  // namespace game
