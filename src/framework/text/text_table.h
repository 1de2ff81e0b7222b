// TextTable: small integer ids for strings, so that stored structures need not repeat them.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class InputStream;
class JarInflater;
class OutputStream;

/// Ids below `USERHEAD` name the system strings of "strtbl.txt"; the others name strings registered at run time.
namespace TextTable {

inline constexpr int USERHEAD = 1000000;

/// Names the owner of the strings that are registered and cleared from now on.
void SetTag(const String& tag);
/// The id of `text` under the current tag.
int Regist(const String& text);
/// Null for an id that names nothing.
String Get(int id);
/// Frees the ids of the current tag; all others stay valid.
void Clear();

/// Reads the system strings: lines of id, tag and text between TABs. Malformed lines are skipped.
void Load(JarInflater& jar);
/// Writes and reads the registered strings.
void Serialize(OutputStream& stream);
void Deserialize(InputStream& stream);

}  // namespace TextTable
}  // namespace quorvel
