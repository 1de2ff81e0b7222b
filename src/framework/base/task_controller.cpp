/*
 * Drives a chain of tasks one frame at a time and lets tasks extend the chain while they run.
 * Update runs the head and moves on in the same frame only when that task has neither work nor
 * children left. Run handles a task's child chains first and its own work second, through the
 * DoTask delegate. The shared pointer_ tells Add where to insert: the delegate starts with it on
 * its own task, and each addition moves it along.
 */
#include "framework/base/task_controller.h"

#include "framework/base/log.h"
#include "framework/io/stream_util.h"

namespace quorvel {
namespace {

void CollectMatches(Ref<Task> task, int id, std::vector<Ref<Task>>& matches) {
    for (; task; task = task->Next) {
        if (task->Id == id) matches.push_back(task);
        for (const Ref<Task>& child : task->Childs) {
            CollectMatches(child, id, matches);
        }
    }
}

}  // namespace

Ref<Task> TaskController::Last() const {
    Ref<Task> task = first_;
    while (task && task->Next) {
        task = task->Next;
    }
    return task;
}

int TaskController::GetTotal() const {
    int total = 0;
    for (Ref<Task> task = first_; task; task = task->Next) {
        // Counts the top-level chain only, not the children.
        total++;
    }
    return total;
}

void TaskController::Clear() {
    first_ = nullptr;
    pointer_ = nullptr;
}

Ref<Task> TaskController::Add(Ref<Task> task) {
    if (beginInsert_) {
        beginInsert_ = false;
        task->Next = first_;
        first_ = task;
    } else if (!first_) {
        first_ = task;
    } else if (pointer_) {
        task->Next = pointer_->Next;
        pointer_->Next = task;
    } else {
        Last()->Next = task;
    }
    // Successive additions keep their order: with A running before B, adding C and then D gives A,
    // C, D, B.
    pointer_ = task;
    return task;
}

void TaskController::BeginChilds() {
    if (!first_) Add(Make<Task>());
    if (!pointer_) pointer_ = first_;
    stack_.push_back(pointer_);

    // The chain starts with a task without work, which gives `Add` something to insert after.
    const Ref<Task> placeholder = Make<Task>();
    // Unless it gets children itself, the placeholder counts as finished when first run, and the
    // task behind it takes its slot in the same frame.
    pointer_->Childs.Add(placeholder);
    pointer_ = placeholder;
}

void TaskController::EndChilds() {
    if (stack_.empty()) return;
    pointer_ = stack_.back();
    stack_.pop_back();
}

void TaskController::Remove(Task& task) {
    // Clearing the Id only makes HasWork false. Update or RunChildren unlinks the task later, so
    // the delegate can call this on the running task.
    task.Id = Id();
}

void TaskController::Update() {
    if (!first_) return;

    OnBeginTask();
    for (Ref<Task> task = first_; task && Run(task); task = first_) {
        // Next is read after the run, so tasks that the finished one added behind itself are
        // included.
        first_ = task->Next;
    }
    OnEndTask();
}

bool TaskController::Run(Ref<Task> task) {
    while (true) {
        RunChildren(*task);
        if (!task->HasWork()) break;
        // A task that adds its first children on Frame 0 without finishing runs again with Frame 1
        // in the same update, after those children have run.
        const bool hadChildren = !task->Childs.IsEmpty();
        // The task that has just got its first children, and did not finish, sees them start at once and then runs
        // again; one that removed itself meanwhile only sees them start.
        if (RunOwnWork(task) || hadChildren || task->Childs.IsEmpty()) break;
    }
    return !task->HasWork() && task->Childs.IsEmpty();
}

void TaskController::RunChildren(Task& task) {
    int slot = 0;
    while (slot < task.Childs.Size()) {
        const Ref<Task> child = task.Childs[slot];
        if (!Run(child)) {
            slot++;
        } else if (child->Next) {
            // The slot stays put, so the successor runs in this same pass.
            task.Childs[slot] = child->Next;
        } else {
            task.Childs.RemoveElementAt(slot);
        }
    }
}

bool TaskController::RunOwnWork(const Ref<Task>& task) {
    pointer_ = task;
    // The pointer is cleared on each way out, a throw included, so later additions don't insert
    // behind a task whose turn is over.
    const Finally clearPointer([this] { pointer_ = nullptr; });

    task->Frame++;
    task->Count++;
    if (task->Paint && task->Paint->AutoReset) task->Paint->Reset();
    if (!DoTask) {
        Remove(*task);
        return true;
    }

    // A copy, since the delegate may install another one while it runs.
    const DoTaskDelegate doTask = DoTask;
    bool finish = false;
    // Init copies Frame, so it must follow the increment above.
    task->FrameChecker().Init(*task);
    try {
        doTask(*this, *task, finish);
    } catch (const Exception& error) {
        Log::Info(Concat("タスクの実行に失敗しました:", task->ToString(), " : ", error.ToString()));
        throw;
    }
    if (finish) Remove(*task);
    return finish;
}

Ref<Task> TaskController::Search(int id) const {
    const Array<Ref<Task>> matches = SearchAll(id);
    return matches.Length() > 0 ? matches[0] : nullptr;
}

Array<Ref<Task>> TaskController::SearchAll(int id) const {
    std::vector<Ref<Task>> matches;
    CollectMatches(first_, id, matches);
    return Array<Ref<Task>>::From(matches);
}

String TaskController::ToString() const {
    String text = "";
    int index = 0;
    for (Ref<Task> task = first_; task; task = task->Next) {
        text += Concat(index > 0 ? "\n" : "", "[", index, "] ", task->ToString());
        index++;
    }
    return text;
}

void TaskController::Serialize(OutputStream& os) {
    StreamUtil::WriteObject(os, first_);
}

void TaskController::Deserialize(InputStream& stream) {
    const Ref<Task> head = StreamUtil::ReadObject<Task>(stream);
    if (!head) return;

    // The insertion points belong to the chain that is replaced.
    first_ = head;
    pointer_ = nullptr;
    stack_.clear();
}

}  // namespace quorvel
