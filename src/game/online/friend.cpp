#include "game/online/friend.h"

#include "framework/base/boxed.h"
#include "framework/base/url_encoder.h"
#include "framework/io/stream_util.h"
#include "game/online/received_text.h"

namespace game {
namespace {

using namespace StreamUtil;

/// A nickname comes from the server or another player, and would open a colour or picture tag in the text drawer
/// wherever it is shown: its markup is turned into plain brackets before the mark is added.
String AsNickname(const String& name) {
    const String plain = WithoutTags(name + "");
    return plain.EndsWith("\b") ? plain : plain + "\b";
}

}  // namespace

Friend::Friend(String friendId, const String& name, int state, int minute, int updated)
    : friendId_(std::move(friendId)), name_(AsNickname(name)), state_(state), minute_(minute), updated_(updated) {}

Friend::Friend(const String& entry) {
    const Array<String> fields = entry.Split(u'|');
    friendId_ = fields[0];
    name_ = AsNickname(fields.Length() > 1 ? URLDecoder::Decode(fields[1]) : "");
    if (fields.Length() > 2) state_ = JInteger::ParseInt(fields[2]);
    if (fields.Length() > 3) minute_ = JInteger::ParseInt(fields[3]);
    if (fields.Length() > 4) updated_ = JInteger::ParseInt(fields[4]);
}

int Friend::GetId() const {
    return friendId_.IsNullOrEmpty() ? -1 : JInteger::ParseInt(friendId_);
}

void Friend::Serialize(OutputStream& os) const {
    WriteString(os, friendId_);
    WriteInt(os, state_);
    WriteInt(os, minute_);
    WriteInt(os, updated_);
    WriteString(os, name_);
}

void Friend::Deserialize(InputStream& stream) {
    friendId_ = ReadString(stream);
    state_ = ReadInt(stream);
    minute_ = ReadInt(stream);
    updated_ = ReadInt(stream);
    name_ = ReadString(stream);
}

void FriendPlayTimeData::Serialize(OutputStream& os) const {
    WriteString(os, friendId_);
    WriteInt(os, minute_);
    WriteInt(os, state_);
}

void FriendPlayTimeData::Deserialize(InputStream& stream) {
    friendId_ = ReadString(stream);
    minute_ = ReadInt(stream);
    state_ = ReadInt(stream);
}

}  // namespace game
