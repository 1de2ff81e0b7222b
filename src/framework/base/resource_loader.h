// ResourceLoader: loads a batch of resource packages on a worker, into the fields that are meant to hold them.
#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class ResourceManager;
struct FieldInfo;

struct Progress {
    int Value = 0;
};

/// Names a `Ref<ResourceManager>` field of one of the game's registered types.
struct FieldReference {
    String typeFullName;
    String path;  ///< The field's name, after its owner's where one is written: "menu.icons_".
};

/// Receives the name of its task.
using TaskMethod = std::function<void(const String&)>;

/// Fills one field with a package, or runs one method.
class LoadTask {
public:
    enum class States { None = 0, Loading = 1, Complete = 2, Failure = 3 };

    static constexpr int NO_RECORD = -1;

    LoadTask(const quorvel::FieldInfo& field, int resRecord, Ref<quorvel::Object> object,
             Ref<ResourceManager> resource);
    LoadTask(const quorvel::FieldInfo& field, String resDirectory, Ref<quorvel::Object> object,
             Ref<ResourceManager> resource);
    LoadTask(TaskMethod method, String name);

    /// Loads nothing into a field that already holds a package.
    void Execute() const;

    Ref<quorvel::Object> Object;  ///< Null for a static field.
    String Name;                  ///< Only a method task has one.
    const quorvel::FieldInfo* FieldInfo = nullptr;
    int ResRecord = NO_RECORD;
    String ResDirectory;  ///< The package, when there is no record.
    TaskMethod Method;
    Ref<ResourceManager> Resource;  ///< What to load into; null for a new package.
    /// Written by the worker and polled by the loader: a plain field, not an atomic one, since both hold the world lock
    /// whenever they touch it.
    States state_ = States::None;
    std::exception_ptr error_;
};

class ResourceLoader {
public:
    /// `object` owns the field, unless that is static. A field that cannot be found or reached throws.
    void Add(const FieldReference& field, const String& resName, Ref<Object> object = nullptr);
    void Add(const FieldReference& field, int resRecord, Ref<Object> object = nullptr,
             Ref<ResourceManager> resource = nullptr);
    void Add(TaskMethod method, const String& name);

    /// Takes the place of a task of the same name, or of the same field in whatever object.
    void Add(Ref<LoadTask> task);

    /// Runs every task that is not complete, waits for them all, and then throws the first failure.
    void StartLoading();

    /// The percentage of complete tasks; 0 without tasks.
    int Progress() const;

private:
    std::vector<Ref<LoadTask>> tasks_;
};

}  // namespace quorvel
