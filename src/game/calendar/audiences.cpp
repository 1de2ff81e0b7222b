// Which fans come to which race. Those who hope for more come to the harder races.
#include "game/calendar/entries.h"
#include "game/core/app_data.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/util.h"
#include "runtime/clock.h"

namespace game {
namespace {

// A cap for drawing only: an audience that already holds more ids is kept whole, since the filling
// loops then have nothing to add.
constexpr int MOST_AUDIENCES = 3;
// Sort key for ids without the audience flag. It puts them last as long as every real hope stays
// below it.
constexpr int NOT_A_FAN = 100'000;

/// A fan is drawn from the best tenth at first, and from a tenth more after each refusal.
constexpr int SHARE_STEP = 10;

/// At a new game, a fan who is at more races than this no longer scores.
constexpr int MOST_USES = 2;

// Working record for one fan during a draw. The hope is copied from the character, while the score
// is overwritten for each seat to fill.
struct Fan {
    int id;
    int hope;
    int position;  ///< The percentile by hope.
    int uses = 0;
    int score = 0;
};

bool IsFan(int id) {
    return App().characters_[id]->Check(Character::FLAG_AUDIENCE);
}

int HopeOf(int id) {
    return App().characters_[id]->audienceHope_;
}

// Equal hopes keep their table order. Positions run from 0 to at most 99: of 7 fans, the third
// gets 2 * 100 / 7 = 28.
std::vector<Fan> FansByHope() {
    std::vector<Fan> fans;
    for (const Ref<Character>& person : App().characters_) {
        if (person && person->Check(Character::FLAG_AUDIENCE)) fans.push_back({person->id_, person->audienceHope_});
    }
    std::ranges::stable_sort(fans, {}, &Fan::hope);
    for (size_t i = 0; i < fans.size(); i++) {
        fans[i].position = static_cast<int>(i * 100 / fans.size());
    }
    return fans;
}

std::vector<Ref<EntryData>> FreeRacesByLevel() {
    std::vector<Ref<EntryData>> races;
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (entry && entry->type_ == EntryData::TYPE_FREE) races.push_back(entry);
    }
    std::ranges::stable_sort(races, {}, [](const Ref<EntryData>& race) { return race->level_; });
    return races;
}

/// A fan below the target counts as twice as far from it.
int Closeness(int position, int target) {
    // With a target of 50, a fan at 60 gets 90 but a fan at 40 gets 80. The result never drops
    // below 0.
    return std::max(100 - std::abs(target - position) * (position < target ? 2 : 1), 0);
}

// Besides the same fan, anyone whose hope equals that of a person already present is refused.
// HopeOf reads the character directly, so the ids in the audience must name existing characters.
bool ClashesWith(std::span<const int> audience, const Fan& fan) {
    return std::ranges::any_of(audience, [&](int id) { return id == fan.id || HopeOf(id) == fan.hope; });
}

/// Sorts the fans by score and draws one who may join the audience; null when there is none.
Fan* DrawFan(std::vector<Fan>& fans, std::span<const int> audience) {
    // This test also catches an empty fan list, for which all_of is true. Without it, size() - 1
    // below would wrap around, and the loop would never end when everyone clashes.
    if (std::ranges::all_of(fans, [&](const Fan& fan) { return ClashesWith(audience, fan); })) return nullptr;
    std::ranges::stable_sort(fans, std::greater(), &Fan::score);
    for (size_t share = SHARE_STEP;; share += SHARE_STEP) {
        // With 30 fans the first share reads index 3, so the four best scores and any ties with
        // the fourth can be drawn. The index is capped at the last fan, so in the end everyone is
        // a contender and a fan who fits is found.
        const int threshold = fans[std::min(fans.size() * share / 100, fans.size() - 1)].score;
        const auto contenders = std::ranges::count_if(fans, [&](const Fan& fan) { return fan.score >= threshold; });
        // The contenders are the front of the list because it was just sorted by falling score, so
        // their count serves as the range of the index.
        Fan& fan = fans[Util::Random(static_cast<int>(contenders))];
        if (!ClashesWith(audience, fan)) return &fan;
    }
}

// Adds to the audience the race already has. The fans list is shared by all races of the pass: it
// is reordered here, and its use counts carry over to the next race.
void FillAudience(EntryData& race, int racePosition, std::vector<Fan>& fans) {
    std::vector<int> audience(race.audiences_.begin(), race.audiences_.end());
    // An empty audience grows to two or three, and one with a single person grows to three.
    const size_t wanted = std::min<size_t>(audience.size() + 2 + Util::Random(2), MOST_AUDIENCES);
    while (audience.size() < wanted) {
        const auto present = static_cast<int>(std::ranges::count_if(audience, IsFan));
        // Each fan present raises the target by 10. A race at 40 looks for fans near 30, then 40,
        // then 50. Only flagged fans count, so other guests do not shift it.
        const int target = std::max(racePosition + present * 10 - 10, 0);
        for (Fan& fan : fans) {
            // A score of 0 does not bar a fan, who can still be drawn once the share has widened
            // far enough.
            fan.score = fan.uses > MOST_USES ? 0 : Closeness(fan.position, target);
        }
        Fan* fan = DrawFan(fans, audience);
        if (fan == nullptr) break;
        fan->uses++;
        audience.push_back(fan->id);
    }
    race.audiences_ = Array<int>::From(audience);
}

/// The places in a race's audience whose fans are at another race too.
std::vector<int> SparePlaces(const EntryData& race, const std::vector<Fan>& fans) {
    std::vector<int> places;
    for (int place = 0; place < race.audiences_.Length(); place++) {
        const auto fan = std::ranges::find(fans, race.audiences_[place], &Fan::id);
        // An id that is not in the fan list is never spare, so guests who are not fans keep their
        // places.
        if (fan != fans.end() && fan->uses >= 2) places.push_back(place);
    }
    return places;
}

// The weight falls by 4 per point for a fan below the race and by 2 for one above. For a race at
// 50, a fan at 40 gives 60, times 100 with a free place or 50 when someone must leave.
int WelcomeWeight(const EntryData& race, int racePosition, const Fan& fan, const std::vector<Fan>& fans) {
    if (ClashesWith(race.audiences_.Span(), fan)) return 0;
    const int room = race.audiences_.Length() < MOST_AUDIENCES ? 100 : SparePlaces(race, fans).empty() ? 0 : 50;
    return std::max(100 - std::abs(racePosition - fan.position) * (fan.position < racePosition ? 4 : 2), 0) * room;
}

void SeatUnusedFan(Fan& fan, const std::vector<Ref<EntryData>>& races, const std::vector<Fan>& fans) {
    const Array<int> weights(static_cast<int>(races.size()));
    for (int i = 0; i < weights.Length(); i++) {
        weights[i] = WelcomeWeight(*races[i], i * 100 / weights.Length(), fan, fans);
    }
    const int chosen = Util::RandomChoice(weights);
    // A negative choice means no race was picked, and the fan stays without one.
    if (chosen < 0) return;

    EntryData& race = *races[chosen];
    if (race.audiences_.Length() >= MOST_AUDIENCES) {
        // A full race gets a weight above zero only if it has a spare place, and the draw below
        // relies on this list not being empty.
        const std::vector<int> spare = SparePlaces(race, fans);
        race.audiences_ = Util::ArrayRemove(race.audiences_, spare[Util::Random(static_cast<int>(spare.size()))]);
    }
    race.audiences_ = Util::ArrayExpand(race.audiences_, race.audiences_.Length() + 1, fan.id);
    fan.uses++;
}

/// The percentile of a level among the free races.
int PositionOfLevel(int level) {
    const std::vector<Ref<EntryData>> races = FreeRacesByLevel();
    const auto reached =
        std::ranges::count_if(races, [&](const Ref<EntryData>& race) { return race->level_ <= level; });
    // With levels 1, 2, 2 and 5, level 2 reaches three races and gives 2 * 100 / 4 = 50. The test
    // for zero also avoids dividing by an empty list.
    return reached == 0 ? 0 : static_cast<int>((reached - 1) * 100 / races.size());
}

}  // namespace

// Works in passes that build on each other: count the uses in all entries, fill the free races
// from easy to hard, then seat the fans nobody drew. Sorting comes last because new seats are
// appended at the end.
void app::CreateAudiences() {
    const std::vector<Ref<EntryData>> races = FreeRacesByLevel();
    std::vector<Fan> fans = FansByHope();
    for (Fan& fan : fans) {
        for (const Ref<EntryData>& entry : App().entryData_) {
            if (entry && entry->audiences_) fan.uses += static_cast<int>(std::ranges::count(entry->audiences_, fan.id));
        }
    }
    for (size_t i = 0; i < races.size(); i++) {
        FillAudience(*races[i], static_cast<int>(i * 100 / races.size()), fans);
    }
    // The draws left the list ordered by score. Sorting it again lets unused fans take their turn
    // from the least hope to the most.
    std::ranges::stable_sort(fans, {}, &Fan::position);
    for (Fan& fan : fans) {
        if (fan.uses == 0) SeatUnusedFan(fan, races, fans);
    }
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (entry && entry->audiences_) entry->SortAudiences();
    }
    // Reseeds only after the last draw, so the draws above still follow the earlier seed.
    Util::Randomize(ClockSeed());
}

// Starts from audiencesFirst_ rather than the present audience, so repeated calls do not pile up
// fans.
void EntryData::ResetRandomAudience() {
    const int position = PositionOfLevel(level_);
    std::vector<int> audience(audiencesFirst_.begin(), audiencesFirst_.end());
    const size_t drawnSize = std::min<size_t>(Util::Random(2) + audience.size() + 2, MOST_AUDIENCES);
    const size_t wanted = IsGrandPrix() ? MOST_AUDIENCES : drawnSize;
    while (audience.size() < wanted) {
        const auto present = static_cast<int>(std::ranges::count_if(audience, IsFan));
        // The list is rebuilt for each seat and use counts play no part, so how many other races a
        // fan attends does not matter here.
        std::vector<Fan> fans = FansByHope();
        for (Fan& fan : fans) {
            // The target moves by 5 per fan present, half the step used at a new game: a race at
            // 40 looks near 35, then 40, then 45.
            fan.score = Closeness(fan.position, std::max(position + 5 * present - 5, 0));
        }
        const Fan* fan = DrawFan(fans, audience);
        if (fan == nullptr) break;
        audience.push_back(fan->id);
    }
    audiences_ = Array<int>::From(audience);
    SortAudiences();
}

void EntryData::SortAudiences() {
    std::ranges::stable_sort(audiences_, {}, [](int id) { return IsFan(id) ? HopeOf(id) : NOT_A_FAN; });
}

}  // namespace game
