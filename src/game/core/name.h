// IName: something whose name can be drawn fitted into a width.
#pragma once

#include "runtime/runtime.h"

namespace game {

class IName {
public:
    virtual ~IName() = default;

    virtual String GetName() const = 0;

    /// The pixels, at font size 12, into which the name is fitted; 0 draws it as it is.
    virtual int GetNameWidth() const = 0;
};

}  // namespace game
