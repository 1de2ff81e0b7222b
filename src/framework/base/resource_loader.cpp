/*
 * Queues tasks that each fill one reflected field with a package or call one method, and runs the
 * unfinished ones in turn on a single worker thread. The Add overloads build a LoadTask and
 * resolve its field at once, so a bad reference throws before anything is queued. StartLoading
 * marks a batch, starts the worker, polls until it ends and rethrows the first stored error in
 * queue order. The worker reports back through each task's state_ and error_, and Progress counts
 * the same states.
 */
#include "framework/base/resource_loader.h"

#include "framework/base/jthread.h"
#include "framework/base/reflection_util.h"
#include "framework/io/record_store.h"
#include "framework/render/resource_manager.h"

namespace quorvel {
namespace {

constexpr int PACKAGED_RECORD_STORE = 1;
constexpr int MODEL_VERSION = 3;
constexpr int POLL_MILLIS = 10;

// Only the last path segment is looked up, in the named type: "menu.icons_" finds icons_, and
// "menu" merely names the missing owner in the error message.
const FieldInfo& Resolve(const FieldReference& reference, const Ref<Object>& object) {
    const Array<String> path = reference.path.Split(u'.');
    const int last = path.Length() - 1;
    const TypeInfo* type = ReflectionUtil::GetEntryAssembly().FindType(reference.typeFullName);
    const FieldInfo* field = type != nullptr ? type->FindField(path[last]) : nullptr;
    if (field == nullptr) throw Exception("見つかりません");
    if (!field->isStatic && !object) {
        const String owner = last > 0 ? path[last - 1] : "this";
        throw Exception(owner + " を引数 obj に渡して下さい。");
    }
    return *field;
}

bool IsSameJob(const LoadTask& added, const LoadTask& other) {
    if (!added.Name.IsNull()) return added.Name == other.Name;
    return added.FieldInfo == other.FieldInfo;
}

void RunTask(LoadTask& task) {
    try {
        task.Execute();
        task.state_ = LoadTask::States::Complete;
    } catch (const Exception&) {
        // Kept for StartLoading to rethrow on the caller's thread, since an exception does not
        // cross from one thread to another by itself.
        task.error_ = std::current_exception();
        task.state_ = LoadTask::States::Failure;
    } catch (const std::exception& e) {
        // Guards against a standard library's error escaping the worker, which would leave the task unfinished and
        // report it aborted: it fails the task as the framework's own error, with the standard one as its cause.
        task.error_ = std::make_exception_ptr(Exception(String(e.what()), std::current_exception()));
        task.state_ = LoadTask::States::Failure;
    }
}

}  // namespace

LoadTask::LoadTask(const quorvel::FieldInfo& field, int resRecord, Ref<quorvel::Object> object,
                   Ref<ResourceManager> resource)
    : Object(std::move(object)), FieldInfo(&field), ResRecord(resRecord), Resource(std::move(resource)) {}

LoadTask::LoadTask(const quorvel::FieldInfo& field, String resDirectory, Ref<quorvel::Object> object,
                   Ref<ResourceManager> resource)
    : LoadTask(field, NO_RECORD, std::move(object), std::move(resource)) {
    // Assigned in the body because a delegating constructor can have no other initializers.
    ResDirectory = std::move(resDirectory);
}

LoadTask::LoadTask(TaskMethod method, String name) : Name(std::move(name)), Method(std::move(method)) {}

void LoadTask::Execute() const {
    // A null field marks a method task. One whose Method is empty does nothing and still counts as
    // complete.
    if (FieldInfo == nullptr) {
        if (Method) Method(Name);
        return;
    }
    if (!FieldInfo->GetValue(Object.Get()).IsNull()) return;

    const Ref<ResourceManager> package = Resource ? Resource : Make<ResourceManager>();
    if (ResRecord == NO_RECORD) {
        package->Load(ResDirectory, MODEL_VERSION);
    } else {
        package->Load(RecordStore::ReadRecord(PACKAGED_RECORD_STORE, ResRecord), MODEL_VERSION);
    }
    // Stored only once Load has returned, so a load that throws leaves the field null and a later
    // StartLoading tries it again.
    FieldInfo->SetValue(Object.Get(), package);
}

void ResourceLoader::Add(const FieldReference& field, const String& resName, Ref<Object> object) {
    Add(Make<LoadTask>(Resolve(field, object), resName, object, nullptr));
}

void ResourceLoader::Add(const FieldReference& field, int resRecord, Ref<Object> object,
                         Ref<ResourceManager> resource) {
    Add(Make<LoadTask>(Resolve(field, object), resRecord, object, std::move(resource)));
}

void ResourceLoader::Add(TaskMethod method, const String& name) {
    Add(Make<LoadTask>(std::move(method), name));
}

void ResourceLoader::Add(Ref<LoadTask> task) {
    const auto same = std::ranges::find_if(tasks_, [&](const auto& other) { return IsSameJob(*task, *other); });
    // A replacement takes over the old task's place in the order but brings its own state, so a
    // new task runs even where the old one was complete.
    if (same != tasks_.end()) {
        *same = std::move(task);
    } else {
        tasks_.push_back(std::move(task));
    }
}

void ResourceLoader::StartLoading() {
    std::vector<Ref<LoadTask>> batch;
    for (const Ref<LoadTask>& task : tasks_) {
        // Complete tasks are left out of the batch but stay in tasks_, where Progress still counts
        // them. Failed ones are taken again.
        if (task->state_ == LoadTask::States::Complete) continue;
        task->state_ = LoadTask::States::Loading;
        // An error kept from an earlier run would be rethrown below even if this run succeeded.
        task->error_ = nullptr;
        batch.push_back(task);
    }

    // The runtime has no shared worker pool to ask for one worker: a worker of the loader's own runs the tasks one
    // after another, as a pool held to one worker would.
    JThread worker([batch] {
        // The batch is captured by value, so the worker holds its own references to the tasks. A
        // failed task does not stop those behind it.
        for (const Ref<LoadTask>& task : batch) {
            RunTask(*task);
        }
    });
    worker.Start();
    while (worker.IsAlive()) {
        JThread::Sleep(POLL_MILLIS);
    }

    for (const Ref<LoadTask>& task : batch) {
        if (task->error_) std::rethrow_exception(task->error_);
        // A worker aborted at exit leaves its task loading: that is no success to report.
        if (task->state_ == LoadTask::States::Loading) throw InterruptedException("The loading was aborted.");
    }
}

int ResourceLoader::Progress() const {
    if (tasks_.empty()) return 0;
    // Multiplying before the integer division keeps the percentage: 2 of 3 tasks give 200 / 3 =
    // 66.
    const auto complete = std::ranges::count(tasks_, LoadTask::States::Complete, &LoadTask::state_);
    return static_cast<int>(complete * 100 / std::ssize(tasks_));
}

}  // namespace quorvel
