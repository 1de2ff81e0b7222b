// WebBox: the embedded web view.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class WebBox : public Object {
public:
    void Back();

    /// The last full-screen box of the embedded plug-in mode that is not disposed, or null.
    static Ref<WebBox> FindFullscreen();
};

}  // namespace quorvel
