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

/// The host's region calls stand in for the phone's "java.util.Locale", "java.util.TimeZone" and "java.lang.Runtime"
/// classes and are asked afresh by each question, as those are; so there are no class handles to bind, and `Init`
/// only marks the bridge as started. The memory figures come from the C library.
struct State {
    bool init_ = false;
    /// Zone id to standard offset in milliseconds; empty until the first offset question off the phone.
    std::unordered_map<String, int> utcOffsetTable_;
};

State& GetState() {
    static State state;
    return state;
}

void InitOnce() {
    if (!GetState().init_) Init();
}

bool AsksHost() {
    return Config::APPLI_TYPE == Config::APPLITYPE_ANDROID && !Config::TESSEL_EDITOR;
}

}  // namespace

void Init() {
    GetState().init_ = true;
}

Array<String> GetDefaultLocale() {
    return ui::Call([]() -> Array<String> {
        InitOnce();
        if (!AsksHost()) return {"ja", "JP"};
        const host::region::Locale locale = host::region::SystemLocale();
        return {locale.language, locale.country};
    });
}

String GetDefaultTimeZone() {
    return ui::Call([] {
        InitOnce();
        return AsksHost() ? String(host::region::SystemTimeZone()) : String("Asia/Tokyo");
    });
}

int GetUtcOffset(const String& timezone) {
    return ui::Call([&] {
        InitOnce();
        if (timezone.IsNull()) throw ArgumentNullException("timezone");
        if (AsksHost()) {
            return static_cast<int>(host::region::StandardOffsetSeconds(timezone.Utf8()).value_or(0) *
                                    MILLIS_PER_SECOND);
        }
        const std::unordered_map<String, int>& table = GetState().utcOffsetTable_;
        if (table.empty()) CreateUtcOffsetTable();
        const auto found = table.find(timezone);
        return found == table.end() ? 0 : found->second;
    });
}

// The table that answers off the phone, where no runtime has zones of its own.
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
