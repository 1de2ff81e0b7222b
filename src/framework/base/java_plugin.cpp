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

/// The host's answers, read by `Init`, stand in for handles of the phone's "java.util.Locale", "java.util.TimeZone"
/// and "java.lang.Runtime" classes; the memory figures come from the C library.
struct State {
    bool init_ = false;
    host::region::Locale locale;
    String timeZone;
    /// Zone id to standard offset in milliseconds; empty until the first offset question.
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
        const std::unordered_map<String, int>& table = GetState().utcOffsetTable_;
        if (table.empty()) CreateUtcOffsetTable();
        const auto found = table.find(timezone);
        return found == table.end() ? 0 : found->second;
    });
}

// From the game's own table, also where the host has zone files of its own: theirs differ from release to release,
// and a save must show the same dates on every machine.
void CreateUtcOffsetTable() {
    std::unordered_map<String, int>& table = GetState().utcOffsetTable_;
    zone_table::ForEachZone([&](std::string_view id, int minutesEast) {
        table.try_emplace(String(std::string(id)), static_cast<int>(minutesEast * MILLIS_PER_MINUTE));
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
