// AppEvent: a change of the application's state, as the forms hear of it.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

enum class AppEventType { Hidden = 0, Sleep = 1, Browser = 2, Exit = 3, Resume = 4 };

struct AppEvent {
    AppEventType Type = AppEventType::Hidden;
    std::vector<String> Args{};  ///< `Browser` carries the address; the others nothing.
};

}  // namespace quorvel
