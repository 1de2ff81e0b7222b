/*
 * Keeps a queue of deliveries, runs those that can run, and stores the queue in two saves.
 * IsGameApply() parts the tasks between the game save and the system save. UpdateApplyTask() locks
 * a task and passes it through ExecuteApplyTask() to Provisioning() or Cancel(), which by default
 * end in Complete().
 */
#include "game/online/billing_manager.h"

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/io/stream_util.h"
#include "service/quorvel_base.h"

namespace game {

Ref<BillingItem> BillingManager::GetItem(int id) const {
    return id >= 0 && id < items_.Length() ? items_[id] : nullptr;
}

bool BillingManager::AddApplyTask(Ref<ApplyTask> task, bool force) {
    if (!force && SearchApplyTask(*task) != -1) return false;
    applyTaskList_.Add(std::move(task));
    return true;
}

int BillingManager::SearchApplyTask(const ApplyTask& task) const {
    for (int i = 0; i < applyTaskList_.Size(); i++) {
        if (applyTaskList_[i]->Equals(task)) return i;
    }
    return -1;
}

// Compares the item and the type alone, where the other overload leaves the comparison to
// Equals().
int BillingManager::SearchApplyTask(const Ref<BillingItem>& item, int type) const {
    for (int i = 0; i < applyTaskList_.Size(); i++) {
        if (applyTaskList_[i]->item_ == item && applyTaskList_[i]->type_ == type) return i;
    }
    return -1;
}

bool BillingManager::RemoveApplyTask(const ApplyTask& task) {
    return RemoveAt(SearchApplyTask(task));
}

bool BillingManager::RemoveApplyTask(const Ref<BillingItem>& item, int type) {
    return RemoveAt(SearchApplyTask(item, type));
}

bool BillingManager::RemoveAt(int index) {
    if (index != -1) applyTaskList_.RemoveElementAt(index);
    return index != -1;
}

Vector<Ref<ApplyTask>> BillingManager::GetApplyTaskList(bool game) const {
    const Vector<Ref<ApplyTask>> tasks;
    for (const Ref<ApplyTask>& task : applyTaskList_) {
        if (task->IsGameApply() == game) tasks.Add(task);
    }
    return tasks;
}

void BillingManager::UpdateApplyTask(bool /*notice*/) {
    const Monitor::Guard lock(UpdateApplyTask_lock);
    const bool playing = CheckPlayingGame();
    for (int i = 0; i < applyTaskList_.Size(); i++) {
        const Ref<ApplyTask> task = applyTaskList_[i];
        if (task->lock_ || (task->IsGameApply() && !playing)) continue;
        // Locked before it runs, because the scan starts again after a success: a task still in
        // the queue would otherwise be run over and over. A refused task is unlocked, and the scan
        // goes on behind it.
        task->lock_ = true;
        if (ExecuteApplyTask(task)) {
            i = -1;  // The queue may have changed in any way.
        } else {
            task->lock_ = false;
        }
    }
}

bool BillingManager::ExecuteApplyTask(Ref<ApplyTask> task) {
    if (task->type_ == ApplyTask::TYPE_PROVISION) Provisioning(task);
    if (task->type_ == ApplyTask::TYPE_CANCEL) Cancel(task);
    // True also when the task is still queued; it then keeps its lock and later scans pass over
    // it.
    return true;
}

void BillingManager::Complete(const ApplyTask& task) {
    QuorvelBase::GetInstance().SetReserveSave(task.IsGameApply());
    RemoveApplyTask(task);
}

// Clears the game's tasks as well, so the system save has to be loaded before LoadGame(), which
// replaces only the game's.
void BillingManager::Load(const Bytes& data) {
    applyTaskList_.Clear();
    ReadTasks(data);
}

void BillingManager::NewGame(bool /*take*/) {
    RemoveGameTasks();
    prepareGame_ = true;
    // Resets the flag even if a task throws. While it is set, the default CheckPlayingGame() lets
    // game tasks run.
    const Finally prepared([this] { prepareGame_ = false; });
    UpdateApplyTask(false);
}

void BillingManager::LoadGame(const Bytes& data) {
    RemoveGameTasks();
    ReadTasks(data);
}

void BillingManager::RemoveGameTasks() {
    std::erase_if(applyTaskList_.List(), [](const Ref<ApplyTask>& task) { return task->IsGameApply(); });
}

void BillingManager::ReadTasks(const Bytes& data) {
    if (!data || data.Length() == 0) return;
    ByteArrayInputStream stream(data);
    for (int left = StreamUtil::ReadShort(stream); left > 0; left--) {
        const auto task = Make<ApplyTask>();
        // Read even if the task is then dropped, since the next one starts where this one ends.
        task->Deserialize(stream);
        if (task->Enable()) applyTaskList_.Add(task);
    }
}

Bytes BillingManager::WriteTasks(bool game) const {
    const Vector<Ref<ApplyTask>> tasks = GetApplyTaskList(game);
    ByteArrayOutputStream os;
    StreamUtil::WriteShort(os, tasks.Size());
    for (const Ref<ApplyTask>& task : tasks) {
        task->Serialize(os);
    }
    return os.ToByteArray();
}

}  // namespace game
