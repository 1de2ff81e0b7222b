// Joining ways up: each takes the frame that connects it to the ways and doors beside it.
#include <algorithm>

#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"

namespace game {
namespace {

constexpr int WAY_FRAME_AT_GATE = 16;

/// By the sides that connect: up 1, right 2, down 4, left 8.
constexpr std::array WAY_FRAMES{3, 14, 13, 9, 12, 0, 10, 6, 15, 11, 1, 5, 8, 4, 7, 2};

/// Looks at a cell from the top down to its first chip without space.
template <class Predicate>
bool AnyVisibleChip(const ChipStack& chips, Predicate matches) {
    for (const Ref<MapChip>& chip : chips) {
        if (matches(*chip)) return true;
        if (!chip->CheckSpace()) break;
    }
    return false;
}

bool Joins(const ChipStack& chips, const ChipModel& way) {
    return AnyVisibleChip(chips, [&](const MapChip& chip) {
        const Ref<ChipModel> model = chip.GetModel();
        return model && (model->edit_ == way.edit_ || model->editLink_ == way.edit_);
    });
}

bool WantsWay(const MapChip& chip) {
    return chip.Check(ChipModel::FLAG_NEED_WAY) || chip.GetModelId() == app::CHIP_CASTLE;
}

bool IsOpenToward(const MapChipF& chip, int direction) {
    return Beside(chip.GetWayMap(), app::DIRECT1[direction]);
}

bool Connects(const Map& map, int xi, int yi, int direction, const ChipModel& way) {
    const int besideX = xi + app::DIRECT1[direction][0];
    const int besideY = yi + app::DIRECT1[direction][1];
    const Ref<MapChipF> beside = map.GetTopChipF(besideX, besideY);
    if (!beside || !(Joins(map.mapchips_[besideY][besideX], way) || WantsWay(*beside))) return false;
    return IsOpenToward(*map.GetTopChipF(xi, yi), direction) && IsOpenToward(*beside, OppositeSide(direction));
}

void MergeCell(const Map& map, int xi, int yi) {
    if (!map.CheckDataRange(xi, yi)) return;
    for (const Ref<MapChip>& chip : map.mapchips_[yi][xi]) {
        if (chip->Check(ChipModel::FLAG_COMBINE)) {
            chip->SetFrame(map.GetMergeFrame(xi, yi, chip->GetModelId(), chip->GetFrame()));
        }
        if (!chip->CheckSpace()) break;
    }
}

}  // namespace

void Map::MergeAround(int xi, int yi) {
    if (!isFactory_) return;
    MergeCell(*this, xi, yi);
    for (const auto& [dx, dy] : app::DIRECT1) {
        MergeCell(*this, xi + dx, yi + dy);
    }
}

void Map::MergeEveryCell() {
    if (!isFactory_) return;
    // Merging a cell changes only the frames of its combining chips, never a model, so a cell without such a chip
    // stays as it is however often it is merged, and is left out.
    const Array<Array<bool>> combines = MakeGrid<bool>(GetHeightNum(), GetWidthNum());
    ForEachCell([&](int xi, int yi) {
        combines[yi][xi] = std::ranges::any_of(
            mapchips_[yi][xi], [](const Ref<MapChip>& chip) { return chip->Check(ChipModel::FLAG_COMBINE); });
    });
    const auto merge = [&](int xi, int yi) {
        if (CheckDataRange(xi, yi) && combines[yi][xi]) MergeCell(*this, xi, yi);
    };
    ForEachCell([&](int xi, int yi) {
        merge(xi, yi);
        for (const auto& [dx, dy] : app::DIRECT1) {
            merge(xi + dx, yi + dy);
        }
    });
}

int Map::GetMergeFrame(int xi, int yi, int modelId) const {
    return GetMergeFrame(xi, yi, modelId, App().chipModels_[modelId]->frame_);
}

int Map::GetMergeFrame(int xi, int yi, int modelId, int defaultFrame) const {
    const ChipStack& chips = mapchips_[yi][xi];
    if (!AnyVisibleChip(chips, [&](const MapChip& chip) { return chip.GetModelId() == modelId; })) return 0;

    const ChipModel& model = *App().chipModels_[modelId];
    if (!model.Check(ChipModel::FLAG_COMBINE) || model.edit_ != ChipModel::EDIT_WAY) return defaultFrame;
    if (std::ranges::any_of(chips, [](const Ref<MapChip>& chip) { return chip->GetModelId() == app::CHIP_ENTRANCE; })) {
        return WAY_FRAME_AT_GATE;
    }

    int sides = 0;
    for (int direction = 0; direction < SIDE_COUNT; direction++) {
        if (Connects(*this, xi, yi, direction, model)) sides |= 1 << direction;
    }
    return WAY_FRAMES[sides];
}

}  // namespace game
