// The figures that sum up a team's achievements.
#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/util.h"
#include "game/staff/economy.h"
#include "game/staff/soften.h"

namespace game::app {

namespace {

// The points for each.
constexpr int RANK_POINTS = 150;
constexpr int BODY_POINTS = 500;
constexpr int PARTS_POINTS = 150;
constexpr int TUNING_POINTS = 15;
constexpr int FAN_POINTS = 3;
constexpr int SERIES_POINTS = 2000;
constexpr int FAME_POINTS = 1000;

constexpr int TEAM_VALUE_MAX = 10;

// A bool from `count` adds as 0 or 1, so the same walk sums amounts and counts matching records.
// Null entries are skipped.
template <class Record, class Count>
int64_t Total(const Table<Record>& table, Count count) {
    int64_t total = 0;
    for (const Ref<Record>& record : table) {
        if (record) total += count(*record);
    }
    return total;
}

/// A point for each thousand; each further thousand points is twice as hard to get.
int64_t GetMoneyPoints(int64_t money) {
    constexpr int64_t BAND = 1000;
    // Debt earns nothing, and a started thousand is dropped: 2,999 gives 2 points.
    int64_t points = std::max<int64_t>(money / 1000, 0);
    // The limit rises by one band per pass until the softened points no longer exceed it. Up to
    // 1,000 points the loop never runs.
    for (int64_t limit = BAND; points > limit; limit += BAND) {
        points = Soften(points, limit);
    }
    return points;
}

int CountTunings(const CarData& body) {
    return body.tunePossible_ ? Util::Sum(body.tuneCount_) : 0;
}

int CountFans(const Character& chara) {
    // Fans beyond the character's own maximum earn nothing: 120 fans with a maximum of 100 count
    // as 100.
    return chara.Check(Character::FLAG_AUDIENCE) ? std::min(chara.fans_, chara.audienceMax_) : 0;
}

// Completion counts as one title more, so two level-ups in a completed series make 3.
int CountTitles(const EntryData& series) {
    return series.levelupCount_ + (series.state_ == EntryData::STATE_COMPLETE ? 1 : 0);
}

std::array<int64_t, 2> Score(int64_t count, int pointsEach) {
    return {count, count * pointsEach};
}

}  // namespace

// Pairs each count with its points. Rank and money keep their raw value as the count, and their
// points follow rules of their own: rank 1 earns nothing, rank 5 earns 600.
PlayPointDetails GetPlayPointDetails() {
    const AppData& state = App();
    const int64_t rank = SaveInt(SAVEI_RANK);
    const int64_t money = SaveLong(SAVEL_MONEY);
    const auto isAcquired = [](const auto& model) { return model.acquired_; };
    const auto isFamous = [](const CarData& body) { return body.fameRecord_ != nullptr; };
    return {{
        {rank, (rank - 1) * RANK_POINTS},
        {money, GetMoneyPoints(money)},
        Score(Total(state.carData_, isAcquired), BODY_POINTS),
        Score(Total(state.partsData_, isAcquired), PARTS_POINTS),
        Score(Total(state.carData_, CountTunings), TUNING_POINTS),
        Score(Total(state.characters_, CountFans), FAN_POINTS),
        Score(Total(state.mainGrandprix_, CountTitles), SERIES_POINTS),
        Score(Total(state.carData_, isFamous), FAME_POINTS),
    }};
}

int64_t GetPlayPoint() {
    int64_t total = 0;
    for (const auto& [count, points] : GetPlayPointDetails()) {
        total += points;
    }
    return total;
}

// Places the won Grand Prix series among all of them on a scale that ends at TEAM_VALUE_MAX. The
// prize draws use the result as their level and for their amounts, so a change here shifts both.
int GetTeamValue() {
    const auto isSeries = [](const EntryData& entry) { return entry.type_ == EntryData::TYPE_GRANDPRIX; };
    // One level-up or championship is enough; further ones in the same series add nothing.
    const auto isWon = [](const EntryData& entry) { return entry.levelupCount_ > 0 || entry.championCount_ > 0; };
    const Table<EntryData> series = SelectRecords(App().entryData_, isSeries);
    return Graph::Easing(0, TEAM_VALUE_MAX, series.Length(), SelectRecords(series, isWon).Length(), 0);
}

}  // namespace game::app
