// RecordPool: recycles the small shared records that every frame needs anew.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

/// A record is handed out again only once nobody else refers to it, so keeping one is always safe.
/// `T::Init()` gives a record its reset state.
template <class T>
class RecordPool {
public:
    Ref<T> Take() {
        for (size_t tried = 0; tried < records_.size(); ++tried) {
            const Ref<T>& record = records_[next_];
            next_ = (next_ + 1) % records_.size();
            if (IsIdle(record)) {
                record->Init();
                return record;
            }
        }
        return records_.emplace_back(Make<T>());
    }

    /// Starts over at the first record, and makes the idle ones let go of what they refer to.
    void Release() {
        next_ = 0;
        for (const Ref<T>& record : records_) {
            if (IsIdle(record)) record->Init();
        }
    }

private:
    static bool IsIdle(const Ref<T>& record) { return record.Shared().use_count() == 1; }

    std::vector<Ref<T>> records_;
    size_t next_ = 0;
};

}  // namespace quorvel
