/*
 * Builds an id's key, interns its texts and moves it through a stream, where reading must follow
 * the order of writing.
 */
#include "framework/app/id.h"

#include <unordered_set>

#include "framework/io/stream_util.h"

namespace quorvel {

Id::Id(int id, const String& type, const String& name)
    : Value(id), Type(type.IsNull() ? String("") : type), name_(name) {
    // Type "app.CommonControl" with id 4 gives the key "app.CommonControl.4"; without a type it is
    // just "4".
    if (id != NONE) Key = Regist(type.IsNullOrEmpty() ? String::Of(id) : Concat(type, ".", id));
}

String Id::Regist(const String& s) {
    // The interned texts, kept for the program's life as a static list would be; a set finds them at once.
    static std::unordered_set<String> cache_;
    return s.IsNull() ? s : *cache_.insert(s).first;
}

String Id::Name() const {
    return name_.IsNull() ? "Unknown" : name_;
}

String Id::ToString() const {
    // A type without a dot gives no owner, so only name and value are printed.
    const int lastDot = Type.IsNull() ? -1 : Type.LastIndexOf(u'.');
    const String owner = lastDot >= 0 ? Type.Substring(lastDot + 1) + "." : "";
    return Concat(owner, Name(), "(", Value, ")");
}

void Id::Serialize(OutputStream& stream) {
    // A nameless id is written as "Unknown" and reads back with that as its actual name.
    StreamUtil::WriteString(stream, Name());
    StreamUtil::WriteString(stream, Type);
    StreamUtil::WriteString(stream, Key);
    StreamUtil::WriteInt(stream, Value);
}

void Id::Deserialize(InputStream& stream) {
    name_ = Regist(StreamUtil::ReadString(stream));
    Type = Regist(StreamUtil::ReadString(stream));
    Key = Regist(StreamUtil::ReadString(stream));
    Value = StreamUtil::ReadInt(stream);
}

}  // namespace quorvel
