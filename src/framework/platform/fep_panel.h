// FepPanel: the text-entry panel.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class FepPanel : public Object {
public:
    /// True when the entry has just ended.
    bool Update();

    /// The open panel, or null.
    static inline Ref<FepPanel> current_;
};

}  // namespace quorvel
