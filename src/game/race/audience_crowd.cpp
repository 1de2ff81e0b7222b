// How many spectators come to a race, and where they sit.
#include <algorithm>

#include "framework/base/graph.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/util.h"
#include "game/race/audience.h"
#include "game/race/race_car.h"
#include "game/staff/group.h"

namespace game {
namespace {

using Chips = std::vector<Ref<AudienceChip>>;

/// What all seats together are worth in a race.
constexpr int TOTAL_ATTENTION = 30'000;
// The first frame of a stand's crowds, for each way that it faces. Those below 3 are its empty frames.
constexpr int FIRST_FACING = 10;
constexpr int SECOND_FACING = 30;

int GetBestCharm() {
    int charm = 0;
    for (const int slot : {SAVEI_RACE_GROUP1, SAVEI_RACE_GROUP2}) {
        if (SaveInt(slot) != -1) charm = std::max(charm, App().groups_[SaveInt(slot)]->GetCharm(-1));
    }
    return charm;
}

/// In percent. The higher the race, the more charm it takes to fill its stands.
int GetFullness(const EntryData& entry) {
    const int needed = Graph::Easing(150, 900, 9, entry.level_, -30) + std::max(entry.level_ - 9, 0) * 80;
    return Graph::Easing(10, 100, needed, GetBestCharm(), 0);
}

/// In percent.
int GetAppeal(const EntryData& entry) {
    if (entry.IsGrandPrix()) return Graph::Easing(100, 150, entry.circuits_.Length(), entry.nextCircuit_, 0);
    if (entry.type_ == EntryData::TYPE_MATCH || entry.type_ == EntryData::TYPE_RIVAL) return 50;
    return entry.type_ == EntryData::TYPE_LICENSE ? 0 : 100;
}

int CountSpectators(const EntryData& entry) {
    int64_t total = (int64_t{entry.level_} * entry.level_ * 1700 + 3500) * GetAppeal(entry) / 100;
    for (const int knee : {150'000, 200'000}) {
        if (total > knee) total = knee + (total - knee) / 5;
    }
    return static_cast<int>(total);
}

/// Returns the seats taken.
int FillUp(AudienceChip& place) {
    const int before = place.Level;
    if (!place.IsStand) return place.Level = place.LevelMin;
    place.Level = before == 0 ? place.LevelMin + Util::Random(2) : std::min(before + 1, place.LevelMax);
    if (place.Child) place.Child->Level = place.Level;
    return (place.Level - before) * place.GetModel()->sizeWidth_ * place.GetModel()->sizeHeight_;
}

void SeatSpectators(const Vector<Ref<AudienceChip>>& chips, int seats) {
    Chips open;
    StandsByLevel byLevel;
    for (const Ref<AudienceChip>& chip : chips) {
        chip->Level = 0;
        if (!chip->IsChild) open.push_back(chip);
        if (!chip->IsChild && chip->IsStand) byLevel[0].push_back(chip);
    }
    const int stands = static_cast<int>(byLevel[0].size());
    while (seats >= 1 && !open.empty()) {
        Ref<AudienceChip> place = open[Util::Random(static_cast<int>(open.size()))];
        if (place->IsStand) place = DrawStand(byLevel, stands);
        if (!place) continue;
        const int before = place->Level;
        seats -= FillUp(*place);
        if (place->IsStand) {
            std::erase(At(byLevel, before), place);
            At(byLevel, place->Level).push_back(place);
        }
        if (place->Level >= place->LevelMax) std::erase(open, place);
    }
}

/// A stand that already shows a crowd, as on a retry, which seats the race again on the same map, keeps its facing.
int GetFirstCrowdFrame(int frame) {
    const bool first = frame <= 2 || (frame >= FIRST_FACING && frame < SECOND_FACING);
    return first ? FIRST_FACING : SECOND_FACING;
}

void ShowCrowd(Map& map, const AudienceChip& place) {
    if (place.IsStand && !place.IsChild) {
        const int variant = place.Level == 0 ? 0 : 2 * place.Level - 1 + Util::Random(2);
        place.Chip->SetFrame(GetFirstCrowdFrame(place.Chip->GetFrame()) + variant);
    } else if (!place.IsStand && place.Level == 0) {
        map.Destruct(place.Chip, true, false, false);
    }
}

int CountOnSeat(const AudienceChip& place, int seat) {
    if (!place.IsStand) return place.Level;
    const int frame = place.Chip->GetFrame();
    return At(AudienceChip::STAND_SPOTS, frame - GetFirstCrowdFrame(frame))[(place.IsChild ? 2 : 0) + seat];
}

}  // namespace

Ref<AudienceChip> DrawStand(const StandsByLevel& byLevel, int stands) {
    constexpr int FULLEST_OPEN_LEVEL = 4;
    for (int level = 0; level <= FULLEST_OPEN_LEVEL; level++) {
        const Chips& atLevel = byLevel[level];
        const int share = static_cast<int>(atLevel.size() * 100 / stands);
        // At least one chance in a hundred for a list with stands: among many full stands a list's share rounds down
        // to nothing, and a last open stand that could never be drawn would keep the seating going for ever.
        const int chance = level == FULLEST_OPEN_LEVEL ? 100 : atLevel.empty() ? 0 : std::max(2 * share, 1);
        if (Util::Random(100) >= chance) continue;
        const int drawn = Util::RandomChoice(atLevel, [](const Ref<AudienceChip>& stand) { return stand->Priority; });
        if (drawn != -1) return atLevel[drawn];
    }
    return nullptr;
}

void AudienceManager::Init(Map& map) {
    const EntryData& entry = *map.entry_;
    audienceTotal_ = CountSpectators(entry);
    SeatSpectators(list_, ToInt(GetFullness(entry) * seatMax_ / 100.0f * GetAppeal(entry) / 100 + 0.01f));
    for (const Ref<AudienceChip>& place : list_) {
        ShowCrowd(map, *place);
    }

    const int unit = seatMax_ == 0 || map.laps_ == 0 ? 0 : TOTAL_ATTENTION / seatMax_ / map.laps_;
    spots_.Clear();
    updateSpots_.Clear();
    for (const Ref<AudienceChip>& place : list_) {
        for (int seat = 0; const Ref<AudienceSpot>& spot : place->Spots) {
            spot->attention_ = CountOnSeat(*place, seat++) * unit;
            if (spot->attention_ >= 1 && spot->position_ != -1) spots_.Add(spot);
        }
    }
    std::ranges::stable_sort(spots_.List(), {}, [](const Ref<AudienceSpot>& spot) { return spot->position_; });
}

}  // namespace game
