// DelayEvent: the rest of a script, waiting for its time.
#pragma once

#include "framework/io/serializable.h"
#include "runtime/runtime.h"

namespace game {

class DelayEvent : public Object {
public:
    /// An empty event, to be read.
    DelayEvent() = default;
    /// `argi` is copied, and may be null.
    DelayEvent(int delayId, int line, int wait, int hour, int rideChara, const String& args, const Array<int>& argi,
               int interval);

    void Serialize(OutputStream& stream) const;
    void Deserialize(InputStream& stream);

    /// Names the script by the record that owns it; -1 for none.
    int delayId_ = -1;
    /// The line to go on from.
    int line_ = 0;
    /// Ticks left.
    int wait_ = 0;
    /// Unless -1, the countdown begins only in this hour of the main screen's time.
    int hour_ = -1;
    /// The person that the script speaks of, or -1.
    int rideChara_ = -1;
    /// The least ticks between another delayed event and this one.
    int interval_ = 0;
    /// The script's texts, separated by tabs, and its numbers.
    String args_ = "";
    Array<int> argi_;
    /// While it waits on a window: the rest of the script that called this one, which follows it. Not saved.
    Ref<DelayEvent> caller_;
};

}  // namespace game
