/*
 * Keeps the list of what can serve as material for one target, a part or else a car, and which of
 * it the player has put into the slots. A slot holds the row of a candidate, and each candidate
 * counts how often it is chosen, so slots and counts must change together, as PutIn, TakeOut and
 * Spend see to. Rows are never removed, because the slots refer to them by position. Experience,
 * cost and the check for precious materials are worked out from the counts alone.
 */
#include "game/cars/compose_selection.h"

#include <algorithm>

#include "game/cars/composition.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_lists.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/store.h"

namespace game {
namespace {

constexpr int RANK_A = 8;

}  // namespace

// Items and parts have no rank here and give -1, which is below any threshold.
int GetMaterialRank(const DataPack& pack) {
    if (const Ref<Car> car = pack.Get<Car>()) return car->GetRank();
    return pack.Get<CarKit>() ? pack.Get<CarKit>()->GetRank() : -1;
}

// CanPutIn does not ask this, so whoever offers a row has to. An item matches none of the cases
// and is never protected.
bool ComposeSelection::Candidate::IsProtected() const {
    if (const Ref<Car> car = pack->Get<Car>()) return car->lock_ || car->IsFameEntry();
    if (const Ref<CarKit> kit = pack->Get<CarKit>()) return kit->lock_;
    return pack->Get<Parts>() && pack->Get<Parts>()->lock_;
}

// Items come first, with their whole stock available. A part takes only other parts from the
// warehouse; a car takes other cars and kits.
ComposeSelection::ComposeSelection(Ref<Car> car, Ref<Parts> parts) : car_(std::move(car)), parts_(std::move(parts)) {
    for (const Ref<ItemData>& item : app::Records(App().itemData_)) {
        if (!item->Check(ItemData::FLAG_COMPOSE) || item->GetStock() < 1) continue;
        candidates_.push_back({Make<DataPack>(item), item->GetStock()});
    }
    // What a crew is working on would be missed when the work ends: a car under analysis, or whatever is evolving.
    const auto offer = [this](const auto& thing) {
        if (!app::CheckWorkEvolution(*thing)) candidates_.push_back({Make<DataPack>(thing)});
    };
    if (parts_) {
        for (const Ref<DataPack>& pack : App().store_->stock_) {
            if (pack->type_ == DataPack::TYPE_PARTS && !pack->Holds(*parts_)) offer(pack->Get<Parts>());
        }
        return;
    }
    for (const Ref<Car>& other : app::GetCars()) {
        if (other != car_ && other->state_ != Car::STATE_ANALYSIS) offer(other);
    }
    for (const Ref<DataPack>& pack : App().store_->kits_) {
        offer(pack->Get<CarKit>());
    }
}

Ref<DataPack> ComposeSelection::GetSlot(int slot) const {
    return At(slots_, slot) == EMPTY ? nullptr : candidates_[slots_[slot]].pack;
}

bool ComposeSelection::IsAtLevelLimit() const {
    return parts_ ? parts_->level_ >= parts_->GetPartsType()->levelLimit_
                  : car_->level_ >= car_->GetBodyStyle()->levelLimit_;
}

bool ComposeSelection::CanPutIn(int row) const {
    const Candidate& candidate = At(candidates_, row);
    return candidate.chosen < candidate.available && std::ranges::count(slots_, EMPTY) > 0;
}

// Fills the first empty slot, so one must be free: ask CanPutIn first. With slots 2, EMPTY, 2, row
// 5 goes into slot 1.
int ComposeSelection::PutIn(int row) {
    const auto slot = static_cast<int>(std::ranges::find(slots_, EMPTY) - slots_.begin());
    At(slots_, slot) = row;
    candidates_[row].chosen++;
    return slot;
}

// Empties the last slot that holds the row, which must be in one. With slots 2, 5, 2, taking out
// row 2 gives slot 2.
int ComposeSelection::TakeOut(int row) {
    const auto slot = static_cast<int>(slots_.rend() - std::find(slots_.rbegin(), slots_.rend(), row)) - 1;
    At(slots_, slot) = EMPTY;
    candidates_[row].chosen--;
    return slot;
}

// A candidate chosen twice is returned twice. Only the counts kept here go down; the stock itself
// is not touched.
Vector<Ref<DataPack>> ComposeSelection::Spend() {
    const Vector<Ref<DataPack>> materials;
    for (int& row : slots_) {
        if (row == EMPTY) continue;
        Candidate& candidate = candidates_[std::exchange(row, EMPTY)];
        candidate.chosen--;
        candidate.available--;
        materials.Add(candidate.pack);
    }
    return materials;
}

int ComposeSelection::GetExp() const {
    int exp = 0;
    for (const Candidate& candidate : candidates_) {
        if (candidate.chosen > 0) exp += candidate.chosen * app::GetComposeExp(car_, parts_, candidate.pack);
    }
    return exp;
}

int64_t ComposeSelection::GetCost() const {
    int64_t cost = 0;
    for (const Candidate& candidate : candidates_) {
        if (candidate.chosen > 0) cost += candidate.chosen * app::GetComposeCost(car_, parts_, candidate.pack);
    }
    return cost;
}

// Counts only what is chosen, from rank 8 upwards.
bool ComposeSelection::HasPrecious() const {
    return std::ranges::any_of(candidates_, [](const Candidate& candidate) {
        return candidate.chosen > 0 && GetMaterialRank(*candidate.pack) >= RANK_A;
    });
}

}  // namespace game
