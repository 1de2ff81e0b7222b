// Finding the sprite sheet of a chip in the chip packages.
#include "framework/base/log.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/map.h"
#include "game/core/records/chip_model.h"

namespace game {
namespace {

/// The row that has a resource set for each road slot; the others have one set.
constexpr int ROAD_ROW = 1;

int RowOf(int sebId) {
    return sebId / CHIP_SHEETS_PER_ROW;
}

int SheetOf(int sebId) {
    return sebId % CHIP_SHEETS_PER_ROW;
}

int SetOf(int sebId) {
    return RowOf(sebId) == ROAD_ROW && SheetOf(sebId) < Map::ROAD_MAX ? SheetOf(sebId) : 0;
}

/// Null where the array is null or too short.
template <class T>
T Find(const Array<T>& array, int index) {
    return array && index >= 0 && index < array.Length() ? array[index] : T();
}

String DescribeChipResources() {
    String text = "";
    if (!App().resChip_) return text;
    for (const auto& row : App().resChip_) {
        const Ref<ResourceManager> resource = Find(row, 0);
        text += Concat("[", resource ? resource->GetFolderName() : String(), "]");
    }
    return text;
}

}  // namespace

Ref<ResourceManager> GetChipResource(int sebId) {
    return App().resChip_[RowOf(sebId)][SetOf(sebId)];
}

Ref<Seb> GetChipSeb(int sebId) {
    return GetChipSheet(sebId).seb;
}

ChipSheet GetChipSheet(int sebId) {
    try {
        Ref<ResourceManager> resource = GetChipResource(sebId);
        Ref<Seb> seb = resource->seb[SheetOf(sebId)];
        return {std::move(resource), std::move(seb)};
    } catch (const Exception& error) {
        Log::Info(DescribeChipResources(), error);
        throw;
    }
}

Ref<Seb> FindChipSeb(int sebId) {
    const Ref<ResourceManager> resource = Find(Find(App().resChip_, RowOf(sebId)), SetOf(sebId));
    return resource ? Find(resource->seb, SheetOf(sebId)) : nullptr;
}

}  // namespace game
