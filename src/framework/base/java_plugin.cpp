#include "framework/base/java_plugin.h"

#include <malloc.h>

#include <string_view>
#include <unordered_map>

#include "framework/base/config.h"
#include "framework/base/jdate.h"
#include "host/region.h"
#include "runtime/thread.h"

namespace quorvel::JavaPlugin {
namespace {

constexpr int64_t Offset(int hours, int minutes = 0) {
    return hours * MILLIS_PER_HOUR + minutes * MILLIS_PER_MINUTE;
}

struct LegacyZone {
    std::string_view id;
    int64_t offset;
};

/// Ids that phones accept and the zone database lacks.
constexpr LegacyZone LEGACY_ZONES[] = {
    {"ACT", Offset(9, 30)},
    {"AET", Offset(10)},
    {"AGT", Offset(-3)},
    {"ART", Offset(2)},
    {"AST", Offset(-9)},
    {"BET", Offset(-3)},
    {"BST", Offset(6)},
    {"CAT", Offset(2)},
    {"CNT", -Offset(3, 30)},
    {"CST", Offset(-6)},
    {"CTT", Offset(8)},
    {"EAT", Offset(3)},
    {"ECT", Offset(1)},
    {"IET", Offset(-5)},
    {"IST", Offset(5, 30)},
    {"JST", Offset(9)},
    {"MIT", Offset(13)},
    {"NET", Offset(4)},
    {"NST", Offset(12)},
    {"PLT", Offset(5)},
    {"PNT", Offset(-7)},
    {"PRT", Offset(-4)},
    {"PST", Offset(-8)},
    {"SST", Offset(11)},
    {"VST", Offset(7)},
    {"Asia/Riyadh87", Offset(3, 7)},
    {"Asia/Riyadh88", Offset(3, 7)},
    {"Asia/Riyadh89", Offset(3, 7)},
    {"SystemV/AST4", Offset(-4)},
    {"SystemV/AST4ADT", Offset(-4)},
    {"SystemV/EST5", Offset(-5)},
    {"SystemV/EST5EDT", Offset(-5)},
    {"SystemV/CST6", Offset(-6)},
    {"SystemV/CST6CDT", Offset(-6)},
    {"SystemV/MST7", Offset(-7)},
    {"SystemV/MST7MDT", Offset(-7)},
    {"SystemV/PST8", Offset(-8)},
    {"SystemV/PST8PDT", Offset(-8)},
    {"SystemV/YST9", Offset(-9)},
    {"SystemV/YST9YDT", Offset(-9)},
    {"SystemV/HST10", Offset(-10)},
};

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

int LookUpOffset(const std::string& id) {
    for (const LegacyZone& zone : LEGACY_ZONES) {
        if (zone.id == id) return static_cast<int>(zone.offset);
    }
    return static_cast<int>(host::region::StandardOffsetSeconds(id).value_or(0) * MILLIS_PER_SECOND);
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
