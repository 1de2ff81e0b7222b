// A car's slots: what fits into them, and how changing a part moves the durability.
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/store.h"

namespace game {

namespace {

// In the array from GetEquipCategory this marks a slot bound to no type. Passed on as a category
// it gets a limit of 0 from GetPartsMax, as a negative category does.
constexpr int FREE_SLOT = -1;
constexpr int NO_EQUIP_LIMIT = 99;
constexpr std::array DEFAULT_SLOTS{PartsTypeData::ID_ENGINE, PartsTypeData::ID_TIRE, PartsTypeData::ID_GEAR};

bool IsOfType(const Ref<Parts>& parts, int type) {
    return parts && parts->GetData()->type_ == type;
}

/// A free slot takes the lesser types, each only once in a car.
bool FitsFreeSlot(const Car& car, int slot, const PartsTypeData& type) {
    if (!type.Check(PartsTypeData::FLAG_EQUIP) || type.Check(PartsTypeData::FLAG_MAIN)) return false;
    for (int other = 0; other < car.parts_.Length(); other++) {
        // The slot asked about is left out, so the part now in it does not bar another part of its
        // own type.
        if (other != slot && IsOfType(car.parts_[other], type.id_)) return false;
    }
    return true;
}

// Measures the maximum as if the part were fitted. The swap leaves the old part in the local
// parts, and restore swaps it back once the result is worked out, so the car ends as it began.
int GetDurabilityMaxWith(Car& car, int slot, Ref<Parts> parts) {
    std::swap(car.parts_[slot], parts);
    const Finally restore([&] { std::swap(car.parts_[slot], parts); });
    return car.GetDurabilityMax();
}

/// The same share of a new maximum, and never 0.
int ScaleDurability(int durability, int oldMax, int newMax) {
    // With 50 of 200 and a new maximum of 300, percent is 25 and the result 75. The added 0.1
    // lifts a product that float arithmetic left just under a whole number.
    const float percent = static_cast<float>(durability) * 100.0f / static_cast<float>(oldMax);
    const int scaled = ToInt(percent * static_cast<float>(newMax) / 100.0f + 0.1f);
    return std::min(std::max(scaled, 1), newMax);
}

}  // namespace

std::array<int, Car::PARTS_DATA_MAX> Car::GetEquipCategory() const {
    std::array<int, PARTS_DATA_MAX> categories{};
    categories.fill(FREE_SLOT);
    const Array<int> slots = GetData()->partsSlot_;
    // A body that lists no slots gets engine, tire and gear in its first three. Entries past
    // either list stay FREE_SLOT.
    if (slots.Length() == 0) std::ranges::copy(DEFAULT_SLOTS, categories.begin());
    for (int slot = 0; slot < slots.Length(); slot++) {
        At(categories, slot) = slots[slot];
    }
    return categories;
}

int Car::GetPartsMax() const {
    return std::min(GetSpeck(CarData::SPECK_EXTENSION, true, true) + GetRare(), PARTS_MAX);
}

int Car::GetPartsMax(int category) const {
    const Table<PartsTypeData>& types = App().partsTypeData_;
    if (category < 0 || category >= types.Length() || !types[category]) return 0;
    const int limit = types[category]->equipMax_;
    // The stored -1 means no limit; callers get a large number that they can compare like the
    // others.
    return limit == -1 ? NO_EQUIP_LIMIT : limit;
}

int Car::GetPartsNum(int category) const {
    const auto matches = [category](const Ref<Parts>& parts) { return IsOfType(parts, category); };
    return static_cast<int>(std::ranges::count_if(parts_, matches));
}

int Car::FindSlot(const Parts& parts) const {
    for (int slot = 0; slot < parts_.Length(); slot++) {
        // Compares the part itself, not its model, so two parts of one model are told apart.
        if (parts_[slot] == &parts) return slot;
    }
    return -1;
}

bool Car::IsPartsChangePossible(int slot) const {
    const int category = At(GetEquipCategory(), slot);
    for (const Ref<DataPack>& pack : Store::GetInstance().stock_) {
        const Ref<PartsData> model = pack->Get<PartsData>();
        if (!model) continue;
        if (category == FREE_SLOT ? FitsFreeSlot(*this, slot, *model->GetPartsType()) : model->type_ == category) {
            return true;
        }
    }
    return false;
}

std::array<int, 2> Car::GetEquipDurability(int index, Ref<Parts> parts) {
    const int oldMax = GetDurabilityMax();
    const int newMax = GetDurabilityMaxWith(*this, index, std::move(parts));
    // A wreck keeps its durability whatever the parts, and an equal maximum skips the scaling, so
    // no rounding creeps in.
    if (state_ == STATE_DESTROY || newMax == oldMax) return {durability_, newMax};

    int durability = ScaleDurability(durability_, oldMax, newMax);
    // While an equip session runs, the first durability worked out for a maximum is kept and
    // reused. Without it 26 of 100 would become 5 of 20 and then return as 25; the record for 100
    // gives back 26.
    if (durabilityRecords_) durability = durabilityRecords_->try_emplace(newMax, durability).first->second;
    return {durability, newMax};
}

void Car::SetEquip(int index, Ref<Parts> parts) {
    if (parts_[index] == parts) return;
    // Must come before the slot changes, since the old maximum is measured with the old part still
    // in place.
    durability_ = GetEquipDurability(index, parts)[0];
    Store& store = Store::GetInstance();
    if (parts_[index]) store.Add(parts_[index], true);
    parts_[index] = parts;
    if (parts) store.Sub(parts);
    store.Sort(nullptr);
}

void Car::RemoveAllParts() {
    for (int slot = 0; slot < parts_.Length(); slot++) {
        // SetEquip returns each part to the store and rescales the durability at every step; an
        // empty slot returns early.
        SetEquip(slot, nullptr);
    }
}

void Car::BeginEquip() {
    durabilityRecords_.emplace();
    // Records the starting pair, so that a return to the first maximum restores the exact
    // durability.
    UpdateEquipDurabilityRecord();
}

void Car::UpdateEquipDurabilityRecord() {
    // Overwrites the entry, where GetEquipDurability keeps an existing one. Outside a session it
    // does nothing.
    if (durabilityRecords_) (*durabilityRecords_)[GetDurabilityMax()] = durability_;
}

void Car::EndEquip() {
    durabilityRecords_.reset();
}

}  // namespace game
