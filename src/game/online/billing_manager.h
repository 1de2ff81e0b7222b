// BillingManager: the product catalogue, and the queue of deliveries, which survives a restart.
#pragma once

#include "framework/base/vector.h"
#include "game/online/apply_task.h"
#include "runtime/thread.h"

namespace game {

class BillingManager : public Object {
public:
    /// By id. The game sells nothing, so it is empty unless somebody sets it.
    Array<Ref<BillingItem>> GetItems() const { return items_; }
    void SetItems(Array<Ref<BillingItem>> items) { items_ = std::move(items); }
    /// Null for an id outside the catalogue.
    Ref<BillingItem> GetItem(int id) const;

    /// Without `force`, a task is refused when an equal one waits.
    bool AddApplyTask(Ref<ApplyTask> task, bool force);
    int SearchApplyTask(const ApplyTask& task) const;
    int SearchApplyTask(const Ref<BillingItem>& item, int type) const;
    bool RemoveApplyTask(const ApplyTask& task);
    bool RemoveApplyTask(const Ref<BillingItem>& item, int type);
    Vector<Ref<ApplyTask>> GetApplyTaskList(bool game) const;

    /// Starts every task that can run now. One that waits for its window stays locked in the queue.
    void UpdateApplyTask(bool notice);

    /// False leaves the task for a later run.
    virtual bool ExecuteApplyTask(Ref<ApplyTask> task);
    // These two end a task: they take it from the queue and ask for a save.
    virtual void Provisioning(Ref<ApplyTask> task) { Complete(*task); }
    virtual void Cancel(Ref<ApplyTask> task) { Complete(*task); }
    virtual bool CheckPlayingGame() { return prepareGame_; }

    // The game save holds the game's tasks, the system save the others.
    void Load(const Bytes& data);
    Bytes Write() const { return WriteTasks(false); }
    void NewGame(bool take);
    void LoadGame(const Bytes& data);
    Bytes WriteGame() const { return WriteTasks(true); }

protected:
    bool prepareGame_ = false;

private:
    void Complete(const ApplyTask& task);
    bool RemoveAt(int index);
    void RemoveGameTasks();
    void ReadTasks(const Bytes& data);
    Bytes WriteTasks(bool game) const;

    Array<Ref<BillingItem>> items_ = Array<Ref<BillingItem>>(0);
    Vector<Ref<ApplyTask>> applyTaskList_;
    Monitor UpdateApplyTask_lock;
};

}  // namespace game
