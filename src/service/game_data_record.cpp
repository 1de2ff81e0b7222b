#include "service/game_data_record.h"

#include "framework/base/boxed.h"
#include "framework/base/jstring.h"
#include "framework/base/string_ex.h"
#include "framework/base/string_util.h"
#include "framework/io/stream_util.h"
#include "service/quorvel_base.h"

namespace quorvel {
namespace {

int OwnFriendId() {
    return JInteger::ParseInt(QuorvelBase::GetInstance().GetFriendId());
}

String TextOf(const Bytes& value) {
    return value ? JString::New(value) : nullptr;
}

}  // namespace

void GameDataRecord::Data::Serialize(OutputStream& os) const {
    StreamUtil::WriteString(os, name_);
    StreamUtil::Write(os, value_, true);
    StreamUtil::WriteBoolean(os, toset_);
    StreamUtil::WriteBoolean(os, acquired_);
}

void GameDataRecord::Data::Deserialize(InputStream& stream) {
    name_ = StreamUtil::ReadString(stream);
    value_ = StreamUtil::Read(stream, true);
    toset_ = StreamUtil::ReadBoolean(stream);
    acquired_ = StreamUtil::ReadBoolean(stream);
}

GameDataRecord::GameDataRecord(int friendId, int number, bool insert)
    : friendId_(friendId), number_(number), isInsert_(insert) {}

GameDataRecord::GameDataRecord(int friendId, int number, const String& list, bool insert)
    : GameDataRecord(friendId, number, insert) {
    AddList(list);
}

GameDataRecord::GameDataRecord(int number, bool insert) : GameDataRecord(OwnFriendId(), number, insert) {}

GameDataRecord::GameDataRecord(int number, const String& list, bool insert)
    : GameDataRecord(OwnFriendId(), number, list, insert) {}

void GameDataRecord::AddList(const String& list) {
    for (const String& piece : StringUtil::Split(list, ",")) {
        const int equals = piece.IndexOf(u'=');
        if (equals < 0) {
            Add(piece);
        } else {
            Add(piece.Substring(0, equals).Trim(), piece.Substring(equals + 1));
        }
    }
}

GameDataRecord::Data* GameDataRecord::FindEntry(const String& name, bool toset) {
    for (Data& entry : dataSet_) {
        if (entry.name_ == name && entry.toset_ == toset) return &entry;
    }
    return nullptr;
}

const GameDataRecord::Data* GameDataRecord::Find(const String& name) const {
    const Data* written = nullptr;
    for (const Data& entry : dataSet_) {
        if (entry.name_ != name) continue;
        if (!entry.toset_ && entry.acquired_) return &entry;
        if (entry.toset_ && written == nullptr) written = &entry;
    }
    return written;
}

void GameDataRecord::Add(const String& name) {
    if (FindEntry(name, false) == nullptr) dataSet_.push_back({.name_ = name});
}

void GameDataRecord::Add(const String& name, const Bytes& data) {
    if (Data* entry = FindEntry(name, true)) {
        entry->value_ = data;
    } else {
        dataSet_.push_back({.name_ = name, .value_ = data, .toset_ = true});
    }
}

void GameDataRecord::Add(const String& name, const String& value) {
    Add(name, value.IsNull() ? Bytes() : StringEx::GetBytes(value));
}

void GameDataRecord::Add(const String& name, int64_t value) {
    Add(name, String::Of(value));
}

void GameDataRecord::Acquire(const String& name, const Bytes& data) {
    if (Data* entry = FindEntry(name, false)) {
        entry->value_ = data;
        entry->acquired_ = true;
    }
}

Bytes GameDataRecord::GetData(const String& name) const {
    const Data* entry = Find(name);
    return entry != nullptr ? entry->value_ : nullptr;
}

String GameDataRecord::GetString(const String& name) const {
    return TextOf(GetData(name));
}

int GameDataRecord::GetInteger(const String& name) const {
    return GetData(name) ? JInteger::ParseInt(GetString(name)) : JInteger::MIN_VALUE;
}

int64_t GameDataRecord::GetValue(const String& name) const {
    return GetData(name) ? JLong::ParseLong(GetString(name)) : JLong::MIN_VALUE;
}

bool GameDataRecord::TryGetData(const String& name, Bytes& to, const Bytes& def) const {
    to = Contains(name) ? GetData(name) : def;
    return Contains(name);
}

bool GameDataRecord::TryGetInteger(const String& name, int& to, int def) const {
    to = def;
    if (Contains(name)) to = GetInteger(name);
    return Contains(name);
}

bool GameDataRecord::TryGetValue(const String& name, int64_t& to, int64_t def) const {
    to = def;
    if (Contains(name)) to = GetValue(name);
    return Contains(name);
}

bool GameDataRecord::TryGetString(const String& name, String& to, const String& def) const {
    to = Contains(name) ? GetString(name) : def;
    return Contains(name);
}

Array<String> GameDataRecord::GetNames() const {
    std::vector<String> names;
    for (const Data& entry : dataSet_) {
        if (std::ranges::count(names, entry.name_) == 0) names.push_back(entry.name_);
    }
    return Array<String>::From(names);
}

Ref<GameDataRecord> GameDataRecord::Copy(bool to_set) const {
    auto copy = Make<GameDataRecord>(friendId_, number_, isInsert_);
    for (const Data& entry : dataSet_) {
        if (entry.toset_ == to_set && !(to_set && entry.name_.Contains(u'.'))) copy->dataSet_.push_back(entry);
    }
    return copy;
}

Ref<GameDataRecord> GameDataRecord::Copy() const {
    auto copy = Make<GameDataRecord>(friendId_, number_, isInsert_);
    copy->userId_ = userId_;
    copy->dataSet_ = dataSet_;
    return copy;
}

String GameDataRecord::ToString() const {
    String text = Concat("userId [", userId_, "] friendId [", friendId_, "] number [", number_, "]");
    for (const Data& entry : dataSet_) {
        text +=
            Concat("\n", entry.toset_ ? "set" : "get", ":", entry.name_, ":", JString::ValueOf(TextOf(entry.value_)));
    }
    return text;
}

void GameDataRecord::Pack(OutputStream& os) const {
    StreamUtil::TranslateEnable = false;
    const Finally translateAgain([] { StreamUtil::TranslateEnable = true; });
    StreamUtil::WriteInt(os, userId_);
    StreamUtil::WriteInt(os, friendId_);
    StreamUtil::WriteInt(os, number_);
    StreamUtil::WriteInt(os, std::ssize(dataSet_));
    for (const Data& entry : dataSet_) {
        StreamUtil::WriteString(os, entry.name_);
        StreamUtil::Write(os, QuorvelBase::ToDBValue("t_gamedata", entry.name_, entry.value_), true);
    }
}

void GameDataRecord::Serialize(OutputStream& os) const {
    StreamUtil::WriteInt(os, userId_);
    StreamUtil::WriteInt(os, friendId_);
    StreamUtil::WriteInt(os, number_);
    StreamUtil::WriteBoolean(os, exist_);
    StreamUtil::WriteInt(os, std::ssize(dataSet_));
    for (const Data& entry : dataSet_) {
        entry.Serialize(os);
    }
}

void GameDataRecord::Deserialize(InputStream& stream) {
    userId_ = StreamUtil::ReadInt(stream);
    friendId_ = StreamUtil::ReadInt(stream);
    number_ = StreamUtil::ReadInt(stream);
    exist_ = StreamUtil::ReadBoolean(stream);
    dataSet_.clear();
    for (int remaining = StreamUtil::ReadInt(stream); remaining > 0; remaining--) {
        dataSet_.emplace_back().Deserialize(stream);
    }
}

}  // namespace quorvel
