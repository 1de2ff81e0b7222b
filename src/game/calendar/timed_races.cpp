// The races that the game makes by the clock: three special races in each window of the day, and the week races.
#include <set>

#include "framework/base/graph.h"
#include "framework/text/language.h"
#include "game/calendar/draws.h"
#include "game/calendar/entries.h"
#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/item_data.h"
#include "game/core/save_slots.h"
#include "game/core/util.h"
#include "game/screen/popup_messages.h"
#include "game/screen/time_text.h"
#include "game/staff/time_manager.h"
#include "game/subwindow/script_runner.h"

namespace game::app {
namespace {

using draws::Specs;

constexpr int64_t WINDOW_LENGTH = EntryData::SPECIALENTRY_APPEAR_LENGTH * TimeManager::HOUR;
constexpr int DAYS_LOOKED_BACK = 3;
constexpr int SNOW_RACE_PERCENT = 10;
constexpr int EXP_RACE_PERCENT = 300;

/// Far more draws than a prize unlike the last one ever takes, unless the tables offer none.
constexpr int MOST_PRIZE_DRAWS = 1000;

struct Venue {
    Ref<CircuitData> circuit;
    int weather;
    int weight;
};

struct Venues {
    std::vector<Venue> mild;
    std::vector<Venue> snowy;
};

void AnnounceEntry(const EntryData& race) {
    AddPopupScriptBuffer(Array<int>(0), POPUP_CHARA,
                         MakeNoticeText("<co=0000c8><0></co>のｴﾝﾄﾘｰが始まりました", race.GetName()), nullptr, -1,
                         POPUP_LENGTH, 0);
}

Specs DrawSpecs(int low, int high) {
    Specs specs;
    for (int* value : {&specs.speed, &specs.accel, &specs.curve}) {
        *value = low + Util::Random(high - low);
    }
    return specs;
}

/// Specs around `strength`, kept clearly below the normal grade's level for the weak grade, and above it for the upper.
Specs DrawGradedSpecs(int strength, const Ref<EntryData>& weak, const Ref<EntryData>& upper) {
    int low = strength * 95 / 100 - 10;
    int high = strength * 105 / 100 + 10;
    Specs specs = DrawSpecs(low, high);
    if (weak && weak->level_ >= 2) {
        const int limit = weak->level_ <= 3 ? weak->level_ : weak->level_ - 1;
        while (specs.Level() >= limit) {
            low = std::max(low, 10) - 10;
            high = std::max(high - 10, low + 1);
            specs = DrawSpecs(low, high);
        }
    }
    while (upper && specs.Level() <= upper->level_ + 1) {
        low += 10;
        high += 10;
        specs = DrawSpecs(low, high);
    }
    return specs;
}

std::set<int> UsedCircuits(bool grandPrix) {
    std::set<int> used;
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (!entry) continue;
        if (entry->type_ == EntryData::TYPE_SPECIAL) used.insert(entry->GetCircuit(EntryData::NEXT_ROUND)->id_);
        if (!grandPrix || entry->type_ != EntryData::TYPE_SPECIAL_GP) continue;
        for (const Array<int>& round : entry->circuits_) {
            used.insert(round[EntryData::CIRCUIT_ID]);
        }
    }
    return used;
}

Venues CollectVenues(int rankCap, bool hiddenToo, const std::set<int>& excluded) {
    Venues venues;
    for (const Ref<CircuitData>& circuit : App().circuitData_) {
        if (!circuit || circuit->rank_ > rankCap || excluded.contains(circuit->id_)) continue;
        if (!hiddenToo && circuit->Check(CircuitData::FLAG_HIDE)) continue;
        venues.mild.push_back({circuit, EntryData::WEATHER_FINE, 100});
        if (circuit->AllowsRain()) venues.mild.push_back({circuit, EntryData::WEATHER_RAIN, 30});
        if (circuit->AllowsSnow()) venues.snowy.push_back({circuit, EntryData::WEATHER_SNOW, 30});
    }
    return venues;
}

/// A round at a circuit that suits the strength, unused if possible; null when there is none.
Array<int> DrawSpecialRound(int strength, bool grandPrix) {
    const int rankCap = Graph::Easing(0, 12, 999, strength, 0);
    Venues venues = CollectVenues(rankCap, grandPrix, UsedCircuits(grandPrix));
    if (venues.mild.empty()) venues = CollectVenues(rankCap, grandPrix, {});
    if (venues.mild.empty()) return nullptr;

    const bool snow = !venues.snowy.empty() && Util::Random(100) < SNOW_RACE_PERCENT;
    const std::vector<Venue>& list = snow ? venues.snowy : venues.mild;
    const Venue& venue = At(list, Util::RandomChoice(list, [](const Venue& candidate) { return candidate.weight; }));
    const Array<int> round = draws::DrawRound(*venue.circuit, venue.weather);

    // A circuit far below the field's class may get extra laps.
    for (int chances = std::min((rankCap - venue.circuit->rank_) / 3, 3); chances > 0; chances--) {
        if (Util::Random(2) == 0) round[EntryData::CIRCUIT_LAPS]++;
    }
    return round;
}

PrizePick DrawPrizeUnlike(int otherItem, int strength, bool partic) {
    const Table<ItemData> items = App().itemData_;
    PrizePick prize;
    for (int draws = 0; draws < MOST_PRIZE_DRAWS; draws++) {
        prize = MakeSpecialPrize(strength, partic, nullptr);
        // No prize (item -1) has no record to compare, and is never like the last one.
        if (otherItem == -1 || prize.item == -1 || !items[otherItem]->IsSimilar(*items[prize.item])) break;
    }
    return prize;
}

void DrawSpecialPrizes(EntryData& race, int strength) {
    const PrizePick win = DrawPrizeUnlike(SaveInt(SAVEI_LAST_SPECIAL_PRIZE), strength, false);
    const PrizePick partic = DrawPrizeUnlike(win.item, strength, true);
    SaveInt(SAVEI_LAST_SPECIAL_PRIZE) = win.item;
    race.prizeItemFirst_ = win.ToRows();
    race.prizeParticFirst_ = partic.ToRows();
}

void CopyAsUpperGrade(EntryData& race, const EntryData& normal) {
    race.upperGrade_ = 1;
    race.circuits_ = Util::ArrayCopy(normal.circuits_);
    race.prizeItemFirst_ = Util::ArrayCopy(normal.prizeItemFirst_);
    race.prizeParticFirst_ = Util::ArrayCopy(normal.prizeParticFirst_);
    if (race.prizeItemFirst_.Length() > 0) race.prizeItemFirst_[0][EntryData::PRIZE_COUNT] *= 2;
}

Ref<EntryData> AddGeneratedRace(int type, int64_t beginTime, int64_t timeLength, const Ref<EntryData>& weak,
                                const Ref<EntryData>& upper) {
    const auto race = Make<EntryData>();
    race->type_ = type;
    const int strength = GetSpecialEntrySpeck() * (weak ? 70 : upper ? 150 : 100) / 100;
    const Specs specs = DrawGradedSpecs(strength, weak, upper);
    race->racers_ = draws::DrawField(strength < 25 ? 0 : strength < 50 ? 1 : 2, specs);
    if (race->racers_.Length() == 0) return nullptr;

    if (upper) {
        CopyAsUpperGrade(*race, *upper);
    } else {
        const Array<int> round = DrawSpecialRound(specs.Average(), race->IsGrandPrix());
        if (!round) return nullptr;
        race->circuits_ = {round};
        DrawSpecialPrizes(*race, specs.Average());
    }
    race->NewGame();
    race->appearBeginTime_ = beginTime;
    race->appearTimeLength_ = timeLength;
    race->new_ = true;
    race->ResetName(nullptr);
    race->SetAutoData(true);
    race->ResetRandomAudience();
    AddEntry(race, true);
    return race;
}

void OpenWindow(int64_t start, bool popup) {
    const Array<Ref<EntryData>> races = AddSpecialEntries(start, WINDOW_LENGTH, true);
    if (races.Length() == 0) return;
    if (!CheckAlreadyEvent(EVENT_SPECIALRACE_EXPLAIN)) {
        ExecEvent(EVENT_SPECIALRACE_EXPLAIN, races[0]->GetName());
    } else if (popup) {
        for (const Ref<EntryData>& race : races) {
            AnnounceEntry(*race);
        }
    }
}

/// Each week race has a ground of its own.
bool SuitsWeekRace(const CircuitData& circuit, int raceId) {
    switch (circuit.GetGeology()) {
        case ChipModel::GEOLOGY_ICE:
            return raceId == EntryData::ID_EXP_RACE;
        case ChipModel::GEOLOGY_SAND:
        case ChipModel::GEOLOGY_SANDGRAIN:
            return raceId == EntryData::ID_OIL_RACE;
        case ChipModel::GEOLOGY_MAGMA:
            return raceId == EntryData::ID_COIN_RACE;
        case ChipModel::GEOLOGY_GRASS:
            return raceId == EntryData::ID_EGG_RACE;
        default:
            return false;
    }
}

Specs DrawWeekSpecs() {
    const int strength = GetSpecialEntrySpeck();
    Specs specs = DrawSpecs(strength * 95 / 100 - 10, strength);
    for (int* value : {&specs.speed, &specs.accel, &specs.curve}) {
        *value = *value * 90 / 100 - 10;
    }
    return specs;
}

/// A week race's first prize and, unless the race pays in some other way, its prize for taking part.
struct WeekPrizes {
    PrizePick win;
    PrizePick partic;
    int effect;
};

WeekPrizes DrawWeekPrizes(EntryData& race, int strength) {
    WeekPrizes prizes{
        .win = MakeSpecialPrize(strength, false, RefOf(race)), .partic = {}, .effect = race.specialEffectId_};
    if (race.id_ == EntryData::ID_EXP_RACE) prizes.effect = EntryData::SPECIALEFFECT_EXP;
    if (prizes.win.item != -1 && prizes.effect == -1) prizes.partic = MakeSpecialPrize(strength, true, RefOf(race));
    return prizes;
}

void SetWeekPrizes(EntryData& race, const WeekPrizes& prizes) {
    race.specialEffectId_ = prizes.effect;
    if (race.id_ == EntryData::ID_EXP_RACE) race.specialEffectValue_ = EXP_RACE_PERCENT;
    race.prizeItemFirst_ = prizes.win.ToRows();
    race.prizeParticFirst_ = prizes.partic.ToRows();
    race.prizes_ = Util::ArrayCopy(race.prizeItemFirst_);
    race.partic_ = Util::ArrayCopy(race.prizeParticFirst_);
    // The prizes drawn afresh are unpaid: marks left from the last opening would withhold them for good.
    race.acquireWinningPrize_ = false;
    race.acquireParticPrize_ = false;
}

int64_t TimeOfDay(int daysFromToday, int hour) {
    const Array<int> today = GetCalendar();
    return GetCalendarTime(today[CAL_YEAR], today[CAL_MONTH], today[CAL_DAY] + daysFromToday, hour, 0, 0, 0);
}

}  // namespace

int GetSpecialEntrySpeck() {
    int strength = 70 + 10 * std::max(SaveInt(SAVEI_RANK) - 1, 0);
    for (const int knee : {600, 900}) {
        if (strength > knee) strength = knee + (strength - knee) / 2;
    }
    return strength;
}

Ref<EntryData> AddSpecialEntry(int64_t beginTime, int64_t timeLength, const Ref<EntryData>& weak,
                               const Ref<EntryData>& upper) {
    return AddGeneratedRace(EntryData::TYPE_SPECIAL, beginTime, timeLength, weak, upper);
}

Ref<EntryData> AddSpecialGrandPrix(int64_t beginTime, int64_t timeLength) {
    return AddGeneratedRace(EntryData::TYPE_SPECIAL_GP, beginTime, timeLength, nullptr, nullptr);
}

Array<Ref<EntryData>> AddSpecialEntries(int64_t beginTime, int64_t timeLength, bool createUpper) {
    const Ref<EntryData> normal = AddSpecialEntry(beginTime, timeLength, nullptr, nullptr);
    std::vector<Ref<EntryData>> races = {normal};
    if (normal) races.push_back(AddSpecialEntry(beginTime, timeLength, normal, nullptr));
    if (normal && createUpper) races.push_back(AddSpecialEntry(beginTime, timeLength, nullptr, normal));
    std::erase(races, nullptr);
    return Array<Ref<EntryData>>::From(races);
}

void UpdateSpecialEntry(bool add, bool popup) {
    if (!add || !Check(FLAG_SPECIAL_RACE)) return;
    const int64_t now = GetTimeMillis();
    const int64_t handledUntil = SaveLong(SAVEL_LAST_SPENTRY_TIME);
    // A clock that was set back brings no window a second time.
    if (handledUntil > now) return;
    for (int day = -DAYS_LOOKED_BACK; day <= 0; day++) {
        for (const int hour : EntryData::SPECIALENTRY_APPEAR_TIMING) {
            const int64_t start = TimeOfDay(day, hour);
            // The pass that made a window at its very first millisecond has stored just that time.
            if (start > handledUntil && start <= now && now < start + WINDOW_LENGTH) OpenWindow(start, popup);
        }
    }
    SaveLong(SAVEL_LAST_SPENTRY_TIME) = now;
}

void UpdateWeekRace() {
    if (!Check(FLAG_WEEKRACE)) return;
    const Array<int> today = GetCalendar();
    const int weekOfMonth = (today[CAL_DAY] - 1) / 7;
    for (const auto& row : EntryData::WEEKRACES) {
        const int everyWeeks = row[EntryData::WR_DAYS];
        if (row[EntryData::WR_WEEK] - 1 != today[CAL_WEEKDAY] || weekOfMonth % everyWeeks != everyWeeks - 1) continue;
        const Ref<EntryData> race = App().entryData_[row[EntryData::WR_RACE]];
        if (!AppearWeekRace(*race)) continue;
        const int event = row[EntryData::WR_EVENT];
        if (event == -1 || CheckAlreadyEvent(event)) {
            AnnounceEntry(*race);
        } else {
            ExecEvent(event, race->GetName());
        }
    }
}

bool AppearWeekRace(EntryData& entry) {
    // A race closed inside its day (a coin race won at its top level) stays closed until the day is over: opened
    // again by the next pass, it could be re-drawn and won again the same day.
    if (entry.state_ != EntryData::STATE_UNFINDED && entry.GetRemainingTime() > 0) return false;
    if (entry.state_ == EntryData::STATE_FINDED) entry.ChangeState(EntryData::STATE_CLOSE);
    const Specs specs = DrawWeekSpecs();
    const int circuit = Util::RandomChoice(App().circuitData_, [&](const Ref<CircuitData>& candidate) {
        return candidate && SuitsWeekRace(*candidate, entry.id_) ? 100 : 0;
    });
    if (circuit < 0) return false;
    // The draws come in a fixed order: the circuit and its round, the prizes, then the rivals.
    const Array<int> round = draws::DrawRound(*App().circuitData_[circuit], EntryData::WEATHER_FINE);
    const WeekPrizes prizes = DrawWeekPrizes(entry, specs.Average());
    const EntryData::Rows racers = draws::DrawField(specs.Level() < 3 ? 0 : specs.Level() < 6 ? 1 : 2, specs);
    // A group without a team gives no field, and a race without rivals cannot be run: it stays shut.
    if (racers.Length() == 0) return false;

    entry.appearBeginTime_ = TimeOfDay(0, 0);
    entry.appearTimeLength_ = TimeManager::DAY;
    entry.levelupCount_ = 0;
    entry.highRank_ = -1;
    entry.caskets_ = 0;
    entry.entryCount_ = 0;
    entry.championCount_ = 0;
    entry.speckUp_ = 0;
    entry.new_ = true;
    entry.racers_ = racers;
    entry.circuits_ = {round};
    SetWeekPrizes(entry, prizes);
    entry.ResetWeather();
    entry.ChangeState(EntryData::STATE_FINDED);
    entry.SetAutoData(true);
    entry.ResetRandomAudience();
    return true;
}

}  // namespace game::app
