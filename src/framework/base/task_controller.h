// Runs a chain of tasks frame by frame, each with the child chains that run alongside it.
#pragma once

#include <functional>
#include <vector>

#include "framework/base/task.h"

namespace quorvel {

class TaskController : public Object, public ISerializable {
public:
    /// Does one frame of a task's work, and sets `finish` when that work is done. Its result is not used.
    using DoTaskDelegate = std::function<bool(TaskController& controller, Task& task, bool& finish)>;

    /// Without a delegate every task finishes on its first run.
    explicit TaskController(DoTaskDelegate doTask = nullptr) : DoTask(std::move(doTask)) {}
    void SetDoTaskMethod(DoTaskDelegate doTask) { DoTask = std::move(doTask); }

    // The top-level chain.
    Id FirstId() const { return first_ ? first_->Id : Id(); }
    Ref<Task> First() const { return first_; }
    Ref<Task> Last() const;
    bool Empty() const { return !first_; }
    int GetTotal() const;

    virtual void Clear();
    /// Inserts after the running task or the one added last, and else at the end. Returns the task.
    virtual Ref<Task> Add(Ref<Task> task);
    /// Makes the next `Add` insert at the head.
    void BeginInsert() { beginInsert_ = true; }
    /// The tasks added between these two calls form a new child chain of the running task or the one added last.
    void BeginChilds();
    void EndChilds();
    /// Ends the task's own work; it leaves its chain once its children are done.
    void Remove(Task& task);

    /// Runs one frame. A task that finishes hands over to the next one in the same frame.
    void Update();

    /// Depth first: a task, then its children, then the rest of its chain.
    Ref<Task> Search(int id) const;
    Array<Ref<Task>> SearchAll(int id) const;

    String ToString() const override;
    void Serialize(OutputStream& os) override;
    /// The form of an empty controller leaves this one as it is. A restored chain also forgets the insertion points
    /// of the chain it replaces: kept, they would make the next `Add` insert after a task that is no longer in the
    /// chain, and the task added would never run.
    void Deserialize(InputStream& stream) override;

    DoTaskDelegate DoTask;

protected:
    /// Around every update that has a task to run.
    virtual void OnBeginTask() {}
    virtual void OnEndTask() {}

private:
    /// Whether the task and all its children are finished.
    bool Run(Ref<Task> task);
    void RunChildren(Task& task);
    /// Whether the task's work ended by its delegate's `finish`, or for want of a delegate.
    bool RunOwnWork(const Ref<Task>& task);

    Ref<Task> first_;
    Ref<Task> pointer_;             ///< The running task, or the one added last: where `Add` inserts.
    std::vector<Ref<Task>> stack_;  ///< The pointers that `BeginChilds` has put aside.
    bool beginInsert_ = false;
};

}  // namespace quorvel
