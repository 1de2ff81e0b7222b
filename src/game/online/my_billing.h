// The delivery queue of gifts, and the way in which the game hands them out.
#pragma once

#include "runtime/runtime.h"

namespace game {

class ApplyTask : public Object {
public:
    explicit ApplyTask(const String& gift);

    /// Whether it has anything to deliver.
    bool Enable() const;
};

class BillingManager : public Object {
public:
    /// Without `force`, false when an equal task is queued already.
    bool AddApplyTask(Ref<ApplyTask> task, bool force);
    /// Runs the queue.
    void UpdateApplyTask(bool notice);
};

class MyBilling : public BillingManager {
public:
    static MyBilling& GetInstance();
};

}  // namespace game
