// Which cars of the catalogue the nameless rivals drive.
#include "framework/base/graph.h"
#include "game/core/data_lists.h"
#include "game/core/records/car_data.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/util.h"
#include "game/race/race_flow.h"

namespace game::race {
namespace {

struct Candidate {
    Ref<CarData> car;
    int score = 0;
};

/// Stronger rivals afford rarer cars.
int GetValueLimit(const Array<int>& leader) {
    const int strength =
        leader[EntryData::RACER_SPEED] + leader[EntryData::RACER_ACCEL] + leader[EntryData::RACER_CURVE];
    return strength < 300 ? 0 : Graph::Easing(1, 10, 500, strength / 3 - 100, 0);
}

/// 50 weighs speed and cornering alike.
int GetCurviness(const CircuitData& circuit) {
    const int64_t bends = circuit.stageCurves_[0] + 3 * circuit.stageCurves_[1];
    return static_cast<int>(bends * 16000 / ((circuit.stageDistance_ - 10000) / 3 + 10000));
}

int Score(const CarData& car, int curviness, int road, int valueLimit) {
    constexpr int FIT_FOR_ROAD = 80;
    const auto speck = [&car](int id) { return car.GetSpeck(id, nullptr, false, true); };
    const int speed = speck(CarData::SPECK_SPEED);
    const int curve = speck(CarData::SPECK_CURVE);
    const int suited = curviness <= 50 ? speed * (150 - curviness) / 100 + curve * 100 / (250 - 3 * curviness)
                                       : curve * (curviness + 50) / 100 + speed * 100 / (3 * curviness - 50);
    const int weighted =
        Graph::Easing(50, 100, valueLimit, car.GetValue(0), 0) * (suited + speck(CarData::SPECK_ACCEL));
    const int fit = speck(CarData::SPECK_ONROAD + road);
    return fit >= FIT_FOR_ROAD ? weighted / 100 * fit / 100 : weighted / 1000;
}

/// The best first.
std::vector<Candidate> ListCandidates(const EntryData& entry, const CircuitData& circuit) {
    const int valueLimit = GetValueLimit(entry.racers_[0]);
    const int curviness = GetCurviness(circuit);
    const int road = entry.GetRoad(EntryData::NEXT_ROUND);
    std::vector<Candidate> candidates;
    for (const Ref<CarData>& car : app::Records(App().carData_)) {
        if (!car->Check(CarData::FLAG_MOB) || car->GetValue(0) > valueLimit) continue;
        candidates.push_back({car, Score(*car, curviness, road, valueLimit)});
    }
    std::ranges::stable_sort(candidates, std::greater(), &Candidate::score);
    return candidates;
}

/// The further rivals drift down the list; the longer it is, the less they repeat a car.
int StepDown(int pick, int count) {
    const int next = count - pick > 2 ? std::min(pick + Util::Random(2), count - 1) : count - 2 + Util::Random(2);
    if (next != pick) return next;
    return Util::Random(100) < std::min(10 * count - 80, 50) ? pick + 1 : pick;
}

}  // namespace

Array<Ref<CarData>> ChooseDefaultCars(const EntryData& entry, const CircuitData& circuit) {
    const Array<Ref<CarData>> cars(entry.racers_.Length());
    if (cars.Length() == 0) return cars;
    const std::vector<Candidate> candidates = ListCandidates(entry, circuit);
    const int count = static_cast<int>(candidates.size());

    // The leader picks from the top fifth, and nobody else gets the same or better.
    const int first = Util::Random(std::min(std::max(count / 5, 1), count));
    int pick = first;
    for (int row = 0; row < cars.Length(); row++) {
        if (row == 1) pick = std::max(std::min(pick + Util::Random(2) + 1, count - 1), first + 1);
        if (row > 1) pick = std::max(StepDown(pick, count), first + 1);
        // A catalogue too thin for the rows gives its last candidate again, or with no candidate at all its
        // first car, rather than reading past the list.
        cars[row] = count == 0 ? app::Records(App().carData_)[0] : At(candidates, std::min(pick, count - 1)).car;
    }
    return cars;
}

}  // namespace game::race
