// Single: the one instance of an online manager.
#pragma once

#include "runtime/runtime.h"

namespace game {

/// Derive `Manager` from this too.
template <class Manager>
class Single {
public:
    /// Made on first use.
    static Manager& GetInstance() {
        if (!instance_) instance_ = Make<Manager>();
        return *instance_;
    }

    /// The instance, or null before the first `GetInstance` makes it.
    static Ref<Manager> Existing() { return instance_; }

    /// The next `GetInstance` makes a fresh one.
    static void Discard() { instance_ = nullptr; }

private:
    static inline Ref<Manager> instance_;
};

}  // namespace game
