#include "framework/base/field_initializer.h"

#include <unordered_map>

#include "framework/base/log.h"
#include "framework/base/reflection_util.h"
#include "framework/base/string_util.h"
#include "framework/render/resource_manager.h"

namespace quorvel::FieldInitializer {
namespace {

constexpr int TYPE_COLUMN_WIDTH = 15;
constexpr int NAME_COLUMN_WIDTH = 20;

/// How values of one supported type are copied, compared and shown. None of them is given a null.
struct Handler {
    const std::type_info* type;
    bool isArray;
    AnyValue (*copy)(const AnyValue&);
    bool (*equal)(const AnyValue&, const AnyValue&);
    String (*text)(const AnyValue&);
};

template <class T>
Handler ScalarHandler() {
    return {.type = &typeid(T),
            .isArray = false,
            .copy = [](const AnyValue& value) { return value; },
            .equal = [](const AnyValue& a, const AnyValue& b) { return a.To<T>() == b.To<T>(); },
            .text = [](const AnyValue& value) { return Concat(value.To<T>()); }};
}

/// An array's text names its type, as any object's does that has no text of its own.
template <class T>
Handler ArrayHandler() {
    using List = Array<T>;
    return {.type = &typeid(List),
            .isArray = true,
            .copy = [](const AnyValue& value) { return AnyValue(value.To<List>().Clone()); },
            .equal = [](const AnyValue& a, const AnyValue& b) { return a.To<List>().SameElements(b.To<List>()); },
            .text = [](const AnyValue&) { return MemberTypeName<List>::Get(); }};
}

template <class... Types>
std::vector<Handler> HandlersOf() {
    return {ScalarHandler<Types>()..., ArrayHandler<Types>()...};
}

/// Null for a type that is not supported.
const Handler* HandlerOf(const FieldInfo& field) {
    static const std::vector<Handler> HANDLERS =
        HandlersOf<bool, int8_t, uint8_t, int16_t, uint16_t, int, unsigned, int64_t, uint64_t, float, double, String>();
    for (const Handler& handler : HANDLERS) {
        if (*handler.type == *field.type) return &handler;
    }
    return nullptr;
}

/// One saved field. Without a handler its value is null.
struct Data {
    String name_;
    const Handler* type_;  ///< The field's declared type: how to copy, compare and show its values.
    AnyValue value_;
    FieldInfo field_;  ///< How to read and write the field again, which its name alone would have to look up.
};

using Snapshot = std::vector<Data>;

std::unordered_map<const TypeInfo*, Snapshot> staticFields_;
std::unordered_map<Ref<Object>, Snapshot> instanceFields_;
bool backupAssembly_ = false;

const TypeInfo& TypeOf(const Object& object) {
    return ReflectionUtil::GetType(typeid(object));
}

AnyValue CopyOf(const AnyValue& value, const Handler* handler) {
    return value.IsNull() ? value : handler->copy(value);
}

String TextOf(const AnyValue& value, const Data& data) {
    if (value.IsNull()) return "null";
    if (data.type_ != nullptr) return data.type_->text(value);
    return value.Is<Ref<Object>>() ? value.To<Ref<Object>>()->ToString() : data.field_.typeName;
}

Snapshot TakeSnapshot(const TypeInfo& type, Object* object) {
    Snapshot snapshot;
    for (const FieldInfo& field : type.Fields()) {
        if (field.isStatic != (object == nullptr) || !field.setter) continue;
        const AnyValue value = field.GetValue(object);
        const Handler* handler = HandlerOf(field);
        if (handler != nullptr || value.IsNull())
            snapshot.push_back({field.name, handler, CopyOf(value, handler), field});
    }
    return snapshot;
}

bool HasChanged(const Data& data, const AnyValue& current) {
    if (current.IsNull() || data.value_.IsNull()) return current.IsNull() != data.value_.IsNull();
    return !data.type_->equal(current, data.value_);
}

String LogLine(const Data& data, const AnyValue& current) {
    const bool isArray = data.type_ != nullptr && data.type_->isArray;
    const String before = isArray ? String("") : TextOf(current, data) + " ⇒ ";
    return StringUtil::FormatString(data.field_.typeName, TYPE_COLUMN_WIDTH, u' ', true) + " : " +
           StringUtil::FormatString(data.name_, NAME_COLUMN_WIDTH, u' ', true) + " ( " + before +
           TextOf(data.value_, data) + " )";
}

void Restore(const Snapshot& snapshot, const TypeInfo& type, Object* object) {
    std::vector<String> lines;
    for (const Data& data : snapshot) {
        const AnyValue current = data.field_.GetValue(object);
        if (!HasChanged(data, current)) continue;
        lines.push_back(LogLine(data, current));
        if (current.Is<Ref<ResourceManager>>()) current.To<Ref<ResourceManager>>()->Dispose();
        data.field_.SetValue(object, CopyOf(data.value_, data.type_));
    }
    if (lines.empty()) return;
    Log::Info(Concat("[RESTORE FIELDS]  ", type.Name(), " (", lines.size(), ")\n", StringUtil::Join("\n", lines)));
}

template <class Subject>
void RestoreOrBackup(const Subject& subject) {
    if (IsBackupFields(subject)) {
        RestoreFields(subject);
    } else {
        BackupFields(subject);
    }
}

}  // namespace

void BackupFields(const TypeInfo& type) {
    staticFields_[&type] = TakeSnapshot(type, nullptr);
}

void BackupFields(const Ref<Object>& object) {
    if (object) instanceFields_[object] = TakeSnapshot(TypeOf(*object), object.Get());
}

bool IsBackupFields(const TypeInfo& type) {
    return staticFields_.contains(&type);
}

bool IsBackupFields(const Ref<Object>& object) {
    return instanceFields_.contains(object);
}

void RestoreFields(const TypeInfo& type) {
    if (IsBackupFields(type)) Restore(staticFields_[&type], type, nullptr);
}

void RestoreFields(const Ref<Object>& object) {
    if (IsBackupFields(object)) Restore(instanceFields_[object], TypeOf(*object), object.Get());
}

void Execute(const TypeInfo& type) {
    RestoreOrBackup(type);
}

void Execute(const Ref<Object>& object) {
    RestoreOrBackup(object);
}

void BackupAllFields() {
    for (const TypeInfo& type : ReflectionUtil::GetEntryAssembly().Types()) {
        BackupFields(type);
    }
    backupAssembly_ = true;
}

bool IsBackupAllFields() {
    return backupAssembly_;
}

void RestoreAllFields() {
    for (const TypeInfo& type : ReflectionUtil::GetEntryAssembly().Types()) {
        RestoreFields(type);
    }
}

void ExecuteAll() {
    if (backupAssembly_) {
        RestoreAllFields();
    } else {
        BackupAllFields();
    }
}

}  // namespace quorvel::FieldInitializer
