#include "framework/base/java_plugin.h"

#include <malloc.h>

#include <unordered_map>

#include "framework/base/config.h"
#include "framework/base/jdate.h"
#include "framework/base/zone_table.h"
#include "host/region.h"
#include "runtime/thread.h"

namespace quorvel::JavaPlugin {
namespace {

struct State {
    bool init_ = false;
    host::region::Locale locale;
    String timeZone;
    /// The offsets asked for so far; the game asks for the same zone on every frame.
    std::unordered_map<String, int> utcOffsetTable_;
};

State& GetState() {
    static State state;
    return state;
}

State& InitialisedState() {
    if (!GetState().init_) Init();
    return GetState();
}

bool AsksHost() {
    return Config::APPLI_TYPE == Config::APPLITYPE_ANDROID && !Config::TESSEL_EDITOR;
}

/// From the game's own table, also where the host has zone files of its own: theirs differ from release to release.
int LookUpOffset(const std::string& id) {
    return static_cast<int>(zone_table::StandardOffsetMinutes(id).value_or(0) * MILLIS_PER_MINUTE);
}

}  // namespace

void Init() {
    State& state = GetState();
    state.locale = host::region::SystemLocale();
    state.timeZone = host::region::SystemTimeZone();
    state.init_ = true;
}

Array<String> GetDefaultLocale() {
    return ui::Call([]() -> Array<String> {
        if (!AsksHost()) return {"ja", "JP"};
        const host::region::Locale& locale = InitialisedState().locale;
        return {locale.language, locale.country};
    });
}

String GetDefaultTimeZone() {
    return ui::Call([] { return AsksHost() ? InitialisedState().timeZone : String("Asia/Tokyo"); });
}

int GetUtcOffset(const String& timezone) {
    return ui::Call([&] {
        if (timezone.IsNull()) throw ArgumentNullException("timezone");
        const auto [entry, isNew] = GetState().utcOffsetTable_.try_emplace(timezone);
        if (isNew) entry->second = LookUpOffset(timezone.Utf8());
        return entry->second;
    });
}

int64_t FreeMemory() {
    return ui::Call([] { return AsksHost() ? static_cast<int64_t>(mallinfo2().fordblks) : 0; });
}

int64_t TotalMemory() {
    return ui::Call([] {
        const auto heap = mallinfo2();
        return AsksHost() ? static_cast<int64_t>(heap.arena + heap.hblkhd) : 0;
    });
}

}  // namespace quorvel::JavaPlugin
