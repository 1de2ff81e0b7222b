/*
 * Reckons growth, prices and fuel use for cars and parts, and keeps the dates at which grades were
 * first noted. The functions hold no state: they work on plain values or on the caller's tables,
 * and ask the app just for the discount, the sale terms, the clock and the save's version. The
 * dates are written and read in one fixed order, a count and then the entries.
 */
#include "game/cars/catalogue.h"

#include "framework/base/graph.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/game_services.h"
#include "game/staff/staff.h"
#include "game/subwindow/script_runner.h"

namespace game::catalogue {

namespace {

constexpr int VALUE_MAX = 10;
constexpr int RANK_MAX = 11;
constexpr int ACQUIRE_DATES_VERSION = 16;

/// The level up to which a model grows at full pace: 30 for the plainest, 99 for the finest.
int GetClassCap(int rare, int value) {
    return Graph::Easing(30, 99, VALUE_MAX, rare * 3 + value, 0);
}

}  // namespace

// Walks the bands upwards from level 1, so a level of 1 or less adds nothing, and stops at the
// first band that the level has not entered.
int GetLevelBonus(int full, int level, int rare, int value) {
    const int cap = GetClassCap(rare, value);
    int bonus = 0;
    int start = 1;
    for (const LevelBand& band : LEVELBONUS) {
        if (level <= start) break;
        const int share = full * band.percent / 100;
        const int gained = Graph::Easing(0, share, band.end - start, level - start, 0);
        const int gainedByCap = Graph::Easing(0, share, band.end - start, cap - start, 0);
        // With 40 gained in this band, 20 of it by the cap, the band adds 20 + 20 / 2 = 30.
        bonus += gained > gainedByCap ? gainedByCap + (gained - gainedByCap) / 2 : gained;
        start = band.end;
    }
    return bonus;
}

int GetValueOfRank(int rank) {
    return Graph::Easing(0, VALUE_MAX, RANK_MAX, rank, 0);
}

int GetComposeExp(int exp, int grade) {
    for (int step = 0; step < grade; step++) {
        // Each step is brought to a multiple of 5 before the next builds on it: 100 becomes 120 at
        // grade 1 and 140 at grade 2.
        exp = ToInt((static_cast<float>(exp) * 1.1f + 10.0f) / 5.0f) * 5;
    }
    return exp;
}

int GetFuelRatio(int value) {
    return Graph::Easing(100, 300, VALUE_MAX, value, 0);
}

int64_t GetDiscountedPrice(int64_t price) {
    const int64_t discounted = price - price * app::GetSkillValue(SkillScript::Discount) / 100;
    // At a discount of 10, a price of 1234 leaves 1111 and becomes 1110; an undiscounted 5 is cut
    // to 0 and raised to 1.
    return std::max<int64_t>(discounted / 10 * 10, 1);
}

bool HasAppearTerm(int appearRank, const Array<int8_t>& appearTechnology) {
    return appearRank >= 0 || std::ranges::any_of(appearTechnology, [](int8_t level) { return level >= 0; });
}

bool IsSaleDue(const Array<Array<int>>& saleTerms, bool found) {
    return saleTerms.Length() == 0 ? found : app::CheckTermScript(saleTerms);
}

void NoteAcquireDate(const Array<int64_t>& dates, int grade) {
    if (grade >= 0 && grade < dates.Length() && dates[grade] == 0) dates[grade] = app::GetTimeMillis();
}

void WriteAcquireDates(OutputStream& os, const Array<int64_t>& dates) {
    StreamUtil::WriteShort(os, dates.Length());
    for (const int64_t date : dates) {
        StreamUtil::WriteLong(os, date);
    }
}

void ReadAcquireDates(InputStream& stream, const Array<int64_t>& dates) {
    dates.Fill(0);
    if (GetSaveVersion() < ACQUIRE_DATES_VERSION) return;
    const int count = StreamUtil::ReadShort(stream);
    for (int grade = 0; grade < count; grade++) {
        // The date is read even if it has no entry, so that the stream stands at the right place
        // for what follows.
        const int64_t date = StreamUtil::ReadLong(stream);
        // Grades beyond the table's are dropped: a damaged count would otherwise fail the load halfway through.
        if (grade < dates.Length()) dates[grade] = date;
    }
}

int GetSaveVersion() {
    return SaveInt(SAVEI_SAVEDATA_VERSION);
}

}  // namespace game::catalogue
