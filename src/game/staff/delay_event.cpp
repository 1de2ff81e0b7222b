/*
 * Builds a waiting script event and carries it through the save as six numbers, a text and an
 * array, in an order that reader and writer share.
 */
#include "game/staff/delay_event.h"

#include "framework/io/stream_util.h"

namespace game {

DelayEvent::DelayEvent(int delayId, int line, int wait, int hour, int rideChara, const String& args,
                       const Array<int>& argi, int interval)
    : delayId_(delayId),
      line_(line),
      wait_(wait),
      hour_(hour),
      rideChara_(rideChara),
      interval_(interval),
      args_(args),
      argi_(argi ? argi.Clone() : nullptr) {}

void DelayEvent::Serialize(OutputStream& stream) const {
    StreamUtil::WriteInt(stream, delayId_);
    StreamUtil::WriteInt(stream, line_);
    StreamUtil::WriteInt(stream, wait_);
    StreamUtil::WriteInt(stream, hour_);
    StreamUtil::WriteInt(stream, rideChara_);
    StreamUtil::WriteInt(stream, interval_);
    // A null text is written as an empty one, and the array below likewise, so the two cannot be
    // told apart after loading.
    StreamUtil::WriteString(stream, args_.IsNull() ? "" : args_);
    StreamUtil::WriteArray(stream, argi_ ? argi_ : Array<int>(0));
}

void DelayEvent::Deserialize(InputStream& stream) {
    delayId_ = StreamUtil::ReadInt(stream);
    line_ = StreamUtil::ReadInt(stream);
    wait_ = StreamUtil::ReadInt(stream);
    hour_ = StreamUtil::ReadInt(stream);
    rideChara_ = StreamUtil::ReadInt(stream);
    interval_ = StreamUtil::ReadInt(stream);
    args_ = StreamUtil::ReadString(stream);
    argi_ = StreamUtil::ReadArray<Array<int>>(stream);
    // A loaded event thus has an array in any case, while one built by the constructor from a null
    // argument holds null.
    if (!argi_) argi_ = Array<int>(0);
}

}  // namespace game
