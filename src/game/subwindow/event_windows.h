// What the event scene and the newspaper keep of their own.
#pragma once

#include "runtime/runtime.h"

namespace game {

using namespace quorvel;

/// Reached as `form.State<EventPages>()`.
struct EventPages {
    Array<String> eventTexts_;  ///< The event scene's text of each page.
    int pagesNum_ = 0;          ///< The newspaper's pages.
};

}  // namespace game
