// JSystem and JRuntime: the wall clock, array copies and facts of the process.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class JRuntime {
public:
    static JRuntime& GetRuntime();

    /// Ends the process at once.
    [[noreturn]] void Exit(int status);

    /// There is no collector: memory is freed with its last owner.
    void Gc() {}

    int64_t FreeMemory();
    int64_t TotalMemory();
};

/// Only statics, so a namespace.
namespace JSystem {

/// The two ranges may overlap.
template <class T>
void Arraycopy(const Array<T>& source, int sourcePosition, const Array<T>& target, int targetPosition, int length) {
    const std::span<T> from = source.Span(sourcePosition, length);
    const std::span<T> to = target.Span(targetPosition, length);
    if (source == target && targetPosition >= sourcePosition) {
        std::copy_backward(from.begin(), from.end(), to.end());
    } else {
        std::copy(from.begin(), from.end(), to.begin());
    }
}

/// Milliseconds since 1970-01-01 00:00:00 UTC.
int64_t CurrentTimeMillis();

[[noreturn]] void Exit(int status);
void Gc();

/// For "microedition.platform" and "Platform" the device's own name on an iPhone build and its model elsewhere; null
/// for any other key.
String GetProperty(const String& key);

}  // namespace JSystem
}  // namespace quorvel
