#include "game/calendar/grid_revision.h"

#include <algorithm>
#include <vector>

#include "game/core/app_data.h"
#include "game/core/human.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"

namespace game {
namespace {

/// The time that was revised last, or 0, and how far it was put from the faster of its two neighbours, in percent.
int64_t RevisePreliminaryTimeBase_ = 0;
int RevisePreliminaryTimeRatio_ = 0;

/// A better run than the last lands nearer to the faster neighbour, and a worse one nearer to the slower.
int GetRatio(int time) {
    if (RevisePreliminaryTimeBase_ == 0) return 50;
    if (time < RevisePreliminaryTimeBase_) return RevisePreliminaryTimeRatio_ / 2;
    if (time > RevisePreliminaryTimeBase_) return RevisePreliminaryTimeRatio_ + (100 - RevisePreliminaryTimeRatio_) / 2;
    return RevisePreliminaryTimeRatio_;
}

}  // namespace

void ResetPreliminaryRevision() {
    RevisePreliminaryTimeBase_ = 0;
    RevisePreliminaryTimeRatio_ = 0;
}

int RevisePreliminaryTime(const EntryData& entry, int time) {
    constexpr int ENTRIES_NEEDED = 5;
    if (!entry.Check(EntryData::FLAG_GRID_REVISE) || entry.entryCount_ < ENTRIES_NEEDED) return time;

    const Ref<CircuitData> circuit = entry.GetCircuit(EntryData::NEXT_ROUND);
    std::vector<int> rivalTimes;
    // The race map's racers are the vehicles among the actors, where the race keeps its cars.
    for (const Ref<Human>& racer : App().humans_[Human::TYPE_VEHICLE]) {
        if (racer->team_ == TeamData::ID_PLAYER) continue;
        rivalTimes.push_back(circuit->GetPreliminary(entry, racer->team_, *racer->car_, true, racer));
    }
    std::ranges::sort(rivalTimes);
    return RevisePreliminaryTime(rivalTimes, time);
}

int RevisePreliminaryTime(std::span<const int> rivalTimes, int time) {
    const auto fasterRivals = std::ranges::lower_bound(rivalTimes, time) - rivalTimes.begin();
    if (fasterRivals < 2) return time;

    RevisePreliminaryTimeRatio_ = GetRatio(time);
    RevisePreliminaryTimeBase_ = time;
    const int ahead = rivalTimes[fasterRivals - 2];
    const int overtaken = rivalTimes[fasterRivals - 1];
    return ahead + RevisePreliminaryTimeRatio_ * (overtaken - ahead) / 100;
}

}  // namespace game
