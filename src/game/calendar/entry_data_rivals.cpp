// A race event's rivals: deriving the field from its leader, their cars, and how they grow with each level.
#include "framework/base/graph.h"
#include "game/calendar/draws.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/game_tables.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/team_data.h"
#include "game/core/util.h"

namespace game {
namespace {

// Builds and strengthens the field of rivals, with row 0 of racers_ as the leader from which the
// other rows are derived. SetAutoData fills in the rivals, level, rank points and prize money,
// either where they are unset or, when forced, afresh. MakeSubRacers draws a new field around the
// existing leader, and MakeCar turns one row into a car. LevelUp strengthens the leader first and
// then forces everything else to be derived again. Rows are shared handles, so writing through a
// local copy of one changes the event itself.
constexpr int STRENGTH_PER_LEVEL = 210;
// Counts the leader, so at most four rivals are drawn from the pool.
constexpr int LARGEST_MATCH_FIELD = 5;
constexpr std::array MAIN_COLUMNS = {EntryData::RACER_SPEED, EntryData::RACER_ACCEL, EntryData::RACER_CURVE};

/// What a promoted championship's rivals carry, at the first promotion and from the second on.
constexpr int FIRST_PROMOTION_PARTS = 150;
constexpr int LATER_PROMOTION_PARTS = 165;
constexpr int PROMOTION_PARTS_LEVEL = 50;
constexpr int REPEATED_MEDAL_PRIZE = 5;

enum Tyres { TYRES_DEFAULT = -1, TYRES_SLICK, TYRES_DIRT, TYRES_SNOW };
constexpr int LAST_LEVEL_WITHOUT_SLICKS = 3;

/// The columns that every rival shares with the leader: the spec that each sets, and its value when unset.
struct SharedColumn {
    int column;
    int speck;
    int unset;
};
// DeriveRivals replaces -1 with the unset value given here, while MakeCar has its own neutral
// values for a column that is still -1.
constexpr std::array<SharedColumn, 5> SHARED_COLUMNS = {{
    {EntryData::RACER_DOWNFORCE, CarData::SPECK_DOWNFORCE, 0},
    {EntryData::RACER_ONROAD, CarData::SPECK_ONROAD, 100},
    {EntryData::RACER_OFFROAD, CarData::SPECK_OFFROAD, 100},
    {EntryData::RACER_WET, CarData::SPECK_WET, 100},
    {EntryData::RACER_FROZEN, CarData::SPECK_FROZEN, 80},
}};

/// How much weaker each rival is than the one before.
int StepBetweenRivals(int lead, int rows, bool match) {
    int step = lead / (match ? 20 : 30);
    for (const int threshold : {100, 150}) {
        if (lead >= threshold) step += Graph::Easing(0, 5, 50, lead - threshold, 0);
    }
    // The cap keeps the last rival above zero for a positive lead, since rows - 1 steps of at most
    // lead / (rows + 1) can't use up the whole lead.
    return std::min(step, lead / (rows + 1));
}

/// Bodies of the field's own class are likeliest, and those that suit the road.
int BodyWeight(const Ref<CarData>& body, int bestValue, int road) {
    if (!body || !body->Check(CarData::FLAG_RANDOM) || body->GetValue(0) > bestValue) return 0;
    // The weight halves for each point below the best value: 100 at the same value, 12 at three
    // below, 0 from seven below. Shifting an int by 32 or more is undefined, hence the limit of
    // 31.
    const int weight = 100 >> std::min(bestValue - body->GetValue(0), 31);
    if (road == ROAD_FROZEN || road == ROAD_OFFROAD) {
        if (body->bodyStyle_ == BodyStyleData::ID_RACING) return 0;
        if (body->bodyStyle_ == BodyStyleData::ID_SPORTS) return weight / (road == ROAD_FROZEN ? 8 : 4);
    }
    return road == ROAD_ONROAD && body->bodyStyle_ == BodyStyleData::ID_RALLY ? weight / 4 : weight;
}

int TyresFor(int road, int level) {
    if (road == ROAD_FROZEN) return TYRES_SNOW;
    if (road == ROAD_OFFROAD) return TYRES_DIRT;
    return road == ROAD_ONROAD && level > LAST_LEVEL_WITHOUT_SLICKS ? TYRES_SLICK : TYRES_DEFAULT;
}

// A model of -1 leaves the slot as it is. The level is raised to at least 1, so a row with an
// unset level still gives a usable part.
void FitParts(Car& car, int slot, int model, int level, const Ref<TeamData>& team) {
    if (model == -1) return;
    car.parts_[slot] = Make<Parts>(App().partsData_[model], team);
    car.parts_[slot]->level_ = std::max(level, 1);
}

/// A prize that can be won again and again is smaller than the first.
void ReducePrize(const Array<int>& prize) {
    const std::optional<app::ElementInfo> thing = app::UnpackElementsInfo(prize[EntryData::PRIZE_CODE]);
    // The reference reaches into the event's own row, so the change lasts. Medals are set to 5
    // outright; other counts are halved rounding down, 7 to 3, and a count of 1 stays.
    int& count = prize[EntryData::PRIZE_COUNT];
    if (thing && thing->kind == app::ELEMENT_ITEM && thing->id == ItemData::ID_MEDAL) {
        count = REPEATED_MEDAL_PRIZE;
    } else if (count >= 2) {
        count /= 2;
    }
}

}  // namespace

int EntryData::LeadStrength() const {
    // Without rivals the strength is 0, so level, points and experience can still be asked for.
    if (!racers_ || racers_.Length() == 0) return 0;
    return racers_[0][RACER_SPEED] + racers_[0][RACER_ACCEL] + racers_[0][RACER_CURVE];
}

int EntryData::CalcLevel() const {
    return LeadStrength() / STRENGTH_PER_LEVEL;
}

int EntryData::CalcLevel(int speed, int accel, int curve) {
    return (speed + accel + curve) / STRENGTH_PER_LEVEL;
}

// Without force, only unset values are filled, so prizes and points set by hand survive. The
// leader's speed, acceleration and curve must be in place before the call, because everything here
// is derived from them.
void EntryData::SetAutoData(bool force) {
    if (!racers_ || racers_.Length() == 0) return;
    DeriveRivals(force);
    if (level_ == 0 || force) level_ = CalcLevel();
    if (rankPoint_ == 0 || force) ResetRankPoint();

    const int base = GetBasePrize(racers_[0][RACER_SPEED], racers_[0][RACER_ACCEL], racers_[0][RACER_CURVE]);
    if (prizeMoney_ < 1 || force) prizeMoney_ = IsGrandPrix() ? Util::GetRoundValue(base * 10) : base;
    if (!IsGrandPrix()) return;
    for (int round = 0; round < circuits_.Length(); round++) {
        int& prize = circuits_[round][CIRCUIT_PRIZE];
        // Later rounds pay more, from 60 percent of the base in the first to 110 in the last.
        const int64_t percent = Graph::Easing(60, 110, circuits_.Length() - 1, round, 0);
        // The result is rounded down to hundreds: 60 percent of 6741 is 404460 / 10000 * 100 =
        // 4000.
        if (prize < 1 || force) prize = static_cast<int>(base * percent / 10000 * 100);
    }
}

void EntryData::DeriveRivals(bool force) {
    // This is the same row that place 0 writes to below. Its step is multiplied by 0, so the lead
    // values stay intact for the rows that follow.
    const Array<int> lead = racers_[0];
    for (int place = 0; place < racers_.Length(); place++) {
        const Array<int> racer = racers_[place];
        for (const int column : MAIN_COLUMNS) {
            const int step = StepBetweenRivals(lead[column], racers_.Length(), type_ == TYPE_MATCH);
            if (racer[column] == -1 || force) racer[column] = lead[column] - place * step;
        }
        for (int column = RACER_DOWNFORCE; column < RACER_END; column++) {
            // These columns are copied even without force. Place 0 comes first and has its own
            // unset values replaced, so later rows copy the replacements.
            racer[column] = lead[column];
        }
        for (const SharedColumn& shared : SHARED_COLUMNS) {
            if (racer[shared.column] == -1) racer[shared.column] = shared.unset;
        }
    }
}

// Replaces the whole field but keeps the previous leader in row 0. The given specs decide which
// teams are drawn and how good their bodies may be; the rivals' own values come from the leader.
void EntryData::MakeSubRacers(const Array<int>& specks) {
    const int strength = specks[CarData::SPECK_SPEED] + specks[CarData::SPECK_ACCEL] + specks[CarData::SPECK_CURVE];
    draws::TeamPool pool(draws::GroupOfStrength(strength));
    entries_ = std::min(LARGEST_MATCH_FIELD, pool.Size() + 1);

    const Rows previous = racers_;
    racers_ = Rows(entries_);
    std::ranges::generate(racers_, draws::BlankRacer);
    // Has to come before SetAutoData, which derives the other rows from this one.
    if (previous && previous.Length() > 0) racers_[0] = previous[0];
    SetAutoData(false);

    const int bestValue = Graph::Easing(0, 10, 999, strength / 3, 0);
    const int road = GetCircuit(NEXT_ROUND)->GetRoad(WEATHER_FINE);
    for (int place = 1; place < entries_; place++) {
        pool.DrawInto(racers_[place]);
        racers_[place][RACER_CAR] = Util::RandomChoice(
            App().carData_, [&](const Ref<CarData>& body) { return BodyWeight(body, bestValue, road); });
    }
}

// Starts from the body's own specs, then overwrites the ones that the rival's row sets. defaultCar
// is needed when the row names no car. Tyres depend on level_, so the event should have its level
// before its cars are made.
Ref<Car> EntryData::MakeCar(int index, const Ref<CarData>& defaultCar) const {
    const Array<int> racer = racers_[index];
    const Ref<CarData> body = racer[RACER_CAR] != -1 ? App().carData_[racer[RACER_CAR]] : defaultCar;
    const Ref<TeamData> team = App().teamData_[racer[RACER_TEAM]];
    const auto car = Make<Car>(team->id_, 0, body->id_);
    car->color_ = team->Check(TeamData::FLAG_RIVAL) ? App().characters_[racer[RACER_CHARA]]->GetColor() : team->color_;
    car->mob_ = true;
    car->tire_ = TyresFor(GetRoad(NEXT_ROUND), level_);

    for (int speck = 0; speck < CarData::SPECK_END; speck++) {
        car->speck_[speck] = body->GetSpeck(speck, nullptr, false, true);
    }
    car->durability_ = car->speck_[CarData::SPECK_DURABILITY];
    // The gain is added to the car alone, so the rival's row does not build it up from one car to
    // the next.
    const int gain = IsGrandPrix() ? speckUp_ : 0;
    car->speck_[CarData::SPECK_SPEED] = racer[RACER_SPEED] + gain;
    car->speck_[CarData::SPECK_ACCEL] = racer[RACER_ACCEL] + gain;
    car->speck_[CarData::SPECK_CURVE] = racer[RACER_CURVE] + gain;
    for (const SharedColumn& shared : SHARED_COLUMNS) {
        const int neutral = shared.column == RACER_DOWNFORCE ? 0 : 100;
        car->speck_[shared.speck] = racer[shared.column] == -1 ? neutral : racer[shared.column];
    }
    FitParts(*car, 0, racer[RACER_PARTS1], racer[RACER_PARTSLV1], team);
    FitParts(*car, 1, racer[RACER_PARTS2], racer[RACER_PARTSLV2], team);
    return car;
}

void EntryData::LevelUp(bool evt) {
    levelupPossible_ = false;
    rankPointDown_ = false;
    highRank_ = -1;
    // The count goes up before the rest because the weather, the leader's new strength and the
    // prize cut below all read the new value.
    levelupCount_++;
    championCount_ = 0;
    ResetWeather();
    StrengthenLeadRival();
    // Forced, because the old rivals and prizes were derived from the weaker leader and would
    // otherwise be kept.
    SetAutoData(true);
    if (type_ != TYPE_GRANDPRIX) caskets_ += 1 + Util::Random(3);
    acquireWinningPrize_ = false;
    acquireParticPrize_ = false;
    // Only the first promotion cuts the prizes; without the test for 1 they would shrink again
    // each time.
    if (type_ != TYPE_GRANDPRIX && levelupCount_ == 1 && prizes_) std::ranges::for_each(prizes_, ReducePrize);
    ResetRankPoint();
    if (state_ == STATE_COMPLETE) Find(evt);
}

void EntryData::StrengthenLeadRival() {
    const Array<int> lead = racers_[0];
    const bool promoted = type_ == TYPE_GRANDPRIX && Check(FLAG_MAINGP);
    for (const int column : MAIN_COLUMNS) {
        int& value = lead[column];
        if (promoted) {
            // Set afresh from the master's leader, not built up from the old value. A promoGpDiff_
            // of 2 adds 2 * (10 + 150) = 320.
            value = promoGpDiff_ * (5 * promoGpDiff_ + 150) + App().entryData_[ID_MASTER_GP]->racers_[0][column];
        } else if (type_ == TYPE_GRANDPRIX) {
            // The other gains compound with each promotion. From 200, a championship goes to 290,
            // a weekly event to 231 and the rest to 240.
            value += value * 20 / 100 + 50;
        } else if (type_ == TYPE_WEEK) {
            value += value * 8 / 100 + 15;
        } else {
            value += value * 5 / 100 + 30;
        }
    }
    if (!promoted) return;
    lead[RACER_PARTS1] = levelupCount_ == 1 ? FIRST_PROMOTION_PARTS : LATER_PROMOTION_PARTS;
    lead[RACER_PARTSLV1] = PROMOTION_PARTS_LEVEL;
    // The extra lap stays in the rounds, so later promotions must not add another.
    if (levelupCount_ > 1) return;
    for (const Array<int>& round : circuits_) {
        round[CIRCUIT_LAPS]++;
    }
}

}  // namespace game
