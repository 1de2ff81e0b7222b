// FormManagerBase: the stack of forms.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class FormManagerBase : public Object {
public:
    /// True while the current form is being replaced.
    bool IsFormChanging() const;
};

}  // namespace quorvel
