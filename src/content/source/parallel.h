// Spreads independent work over the processor's cores.
#pragma once

#include <cstddef>
#include <functional>

namespace content {

/// Calls `work` for 0 to `count` - 1 and waits. Of several failures the lowest is rethrown, so that runs agree.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace content
