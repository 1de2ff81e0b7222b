// FieldInitializer: takes snapshots of registered fields, and later puts back those that have changed.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class TypeInfo;

/// A type stands for its static fields and an object for its own; a null object is ignored. Numbers, strings and
/// arrays of them are restored. A field of any other type is only ever restored to null.
/// `FieldInitializer` has only statics, so it is a namespace.
namespace FieldInitializer {

/// Replaces an earlier snapshot. That of an object keeps it alive for good.
void BackupFields(const TypeInfo& type);
void BackupFields(const Ref<Object>& object);

bool IsBackupFields(const TypeInfo& type);
bool IsBackupFields(const Ref<Object>& object);

/// Logs what it changed. Does nothing without a snapshot.
void RestoreFields(const TypeInfo& type);
void RestoreFields(const Ref<Object>& object);

/// Restores when there is a snapshot, and takes one otherwise.
void Execute(const TypeInfo& type);
void Execute(const Ref<Object>& object);

/// The same for every type of the game.
void BackupAllFields();
bool IsBackupAllFields();
void RestoreAllFields();
void ExecuteAll();

}  // namespace FieldInitializer
}  // namespace quorvel
