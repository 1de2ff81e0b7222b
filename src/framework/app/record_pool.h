// RecordPool: recycles the small shared records that every frame needs anew.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

/// A record is handed out when its lock (`LOCK`) is clear, the first such from the start, and each draw pass clears
/// every lock. A record is also handed out only once nobody else refers to it: a record kept past its draw pass (an
/// area that a touch still holds) would otherwise be reset under its holder. `T::Init()` gives a record its reset
/// state, lock clear.
template <class T, bool T::*LOCK>
class RecordPool {
public:
    Ref<T> Take() {
        for (const Ref<T>& record : records_) {
            if (!((*record).*LOCK) && IsIdle(record)) return Locked(record);
        }
        return Locked(records_.emplace_back(Make<T>()));
    }

    /// Clears every lock, and makes the idle records let go of what they refer to.
    void Release() {
        for (const Ref<T>& record : records_) {
            if (IsIdle(record)) record->Init();
            (*record).*LOCK = false;
        }
    }

private:
    static bool IsIdle(const Ref<T>& record) { return record.Shared().use_count() == 1; }

    static const Ref<T>& Locked(const Ref<T>& record) {
        record->Init();
        (*record).*LOCK = true;
        return record;
    }

    std::vector<Ref<T>> records_;
};

}  // namespace quorvel
