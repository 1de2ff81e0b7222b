// CommonControl: the application's hooks for framework-wide events, and for the ids of objects in byte streams.
#pragma once

#include <utility>
#include <vector>

#include "framework/app/id.h"
#include "framework/base/any_value.h"
#include "framework/io/stream_util.h"

namespace quorvel {

/// Reached as the id registry of the records, so it derives from that rather than from `Object`, which nothing here
/// needs; its ids take and give any object as a `Ref<Object>`, for which typed callers cast, in place of a generic
/// form.
class CommonControl : public StreamUtil::IdRegistry {
public:
    /// The event's parameter dictionary, in the order its pairs were given; a key given again takes the new value
    /// in the place of the first.
    class Parameters {
    public:
        using Entry = std::pair<String, AnyValue>;
        void Set(const String& key, const AnyValue& value);
        size_t size() const { return entries_.size(); }
        bool empty() const { return entries_.empty(); }
        auto begin() const { return entries_.begin(); }
        auto end() const { return entries_.end(); }

    private:
        std::vector<Entry> entries_;
    };

    static Id EVT_HIDDEN() { return Declare(1, "EVT_HIDDEN"); }
    static Id EVT_SLEEP() { return Declare(2, "EVT_SLEEP"); }
    static Id EVT_BROWSER() { return Declare(3, "EVT_BROWSER"); }
    static Id EVT_EXIT() { return Declare(4, "EVT_EXIT"); }
    static Id EVT_RESUME() { return Declare(5, "EVT_RESUME"); }

    /// An event id that has not been handed out before; no field of this class declares it, so it has no name.
    static Id RegistId() { return Declare(++makeId_, nullptr); }

    /// Raises the event on the application's control with the dictionary as given.
    static void DoEvent(const Id& evtId, int value, Parameters param = {});
    /// The same with up to three pairs, taken in the order 1, 2, 3; a pair whose key is null is left out.
    static void DoEvent(const Id& evtId, int value, const String& key1, const AnyValue& value1,
                        const String& key2 = nullptr, const AnyValue& value2 = {}, const String& key3 = nullptr,
                        const AnyValue& value3 = {});

    virtual void OnEvent(const Id& /*evtId*/, int /*value*/, const Parameters& /*param*/) {}

private:
    static Id Declare(int value, const String& name);

    /// The last id handed out. It counts from 0 with the five event ids above as the first ones registered: statics
    /// register nothing before they are used, so those five hold their values 1 to 5 by declaration and the count
    /// goes on from there.
    static inline int makeId_ = 5;
};

}  // namespace quorvel
