// UIException: the error of the UI layer.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class UIException : public Exception {
public:
    static constexpr int UNDEFINED = 0;
    static constexpr int ILLEGAL_STATE = 1;
    static constexpr int NO_RESOURCES = 2;
    static constexpr int BUSY_RESOURCE = 3;
    static constexpr int UNSUPPORTED_FORMAT = 4;

    /// It carries no status of its own.
    int GetStatus() const { return -1; }
};

}  // namespace quorvel
