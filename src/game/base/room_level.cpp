// Moving the team, with all that it has built, to a larger base.
#include "game/base/actors.h"
#include "game/base/map_resources.h"
#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/item_data.h"
#include "game/screen/game_form.h"
#include "game/staff/group.h"
#include "game/staff/history.h"

namespace game::app {
namespace {

constexpr int ROOM_LEVEL_MAX = 2;
constexpr int BASE_ATLAS = 10;

/// What the player has put on one cell of the site.
struct Belongings {
    struct Chip {
        int model;
        int frame;
    };

    int xi;
    int yi;
    std::vector<Chip> chips;  ///< From the top down.
    Ref<Building> facility;   ///< The one that is anchored here.
};

std::vector<Belongings> PackSite(const Map& map) {
    std::vector<Belongings> cells;
    ForEachCellOf(map.lot_, [&](int xi, int yi) {
        Belongings cell{xi, yi, {}, nullptr};
        for (const Ref<MapChip>& chip : map.mapchips_[yi][xi]) {
            if (chip->Check(ChipModel::FLAG_BUILD_ENABLE) && !chip->Check(ChipModel::FLAG_BUILDING)) {
                cell.chips.push_back({chip->GetModelId(), chip->GetFrame()});
            }
        }
        const Ref<MapChipF> top = map.GetTopChipF(xi, yi);
        if (top && !top->CheckChild() && top->GetModelType() != ChipModel::TYPE_FACTORY) {
            cell.facility = top->GetBuilding();
        }
        cells.push_back(std::move(cell));
    });
    return cells;
}

int GetRowsBought(int itemId) {
    constexpr int ARG_ROWS = 1;
    const ItemData& item = *App().itemData_[itemId];
    return item.buyNum_ * item.execsScript_[0][ARG_ROWS];
}

/// Makes the base of a room level the team's, with the site as large as the player has bought it.
Map& OpenBase(int level) {
    App().mapFactory_ = LoadMap(Concat("factory0", level, ".mab"), true, nullptr);
    Map& map = *App().mapFactory_;
    map.Setup(0, false);
    map.Extention(GetRowsBought(ItemData::ID_EXTENTION) + GetRowsBought(ItemData::ID_EXTENTION2), Map::EXTENTION_ALL);
    return map;
}

/// Whatever stands on the cell is lifted for it, and put back.
void LayWayUnder(Map& map, int xi, int yi) {
    const Ref<MapChipF> top = map.GetTopChipF(xi, yi);
    if (!top) {
        map.Build(CHIP_WAY, xi, yi, nullptr, true);
        return;
    }

    const Ref<Building> facility = top->GetBuilding();
    const int anchorXi = top->GetParent()->GetXi();
    const int anchorYi = top->GetParent()->GetYi();
    const Belongings::Chip lifted{top->GetModelId(), top->GetFrame()};
    map.Destruct(top, true, false, true);
    map.Build(CHIP_WAY, xi, yi, nullptr, true);
    map.Build(lifted.model, anchorXi, anchorYi, nullptr, true, lifted.frame, facility);
}

int GetFactoryHeight(const Map& map) {
    return map.GetFactoryChip()->GetHeightNum();
}

int GetSiteRight(const Map& map) {
    return map.lot_[RECT_X] + map.lot_[RECT_W];
}

int GetSiteBottom(const Map& map) {
    return map.lot_[RECT_Y] + map.lot_[RECT_H];
}

void ResizeCrews(int count) {
    const Array<Ref<Group>> old = App().groups_;
    App().groups_ = Array<Ref<Group>>(count);
    for (int index = 0; index < count; index++) {
        App().groups_[index] = index < old.Length() ? old[index] : Make<Group>(index);
    }
    for (int index = 0; index < count; index++) {
        ResetRoomObjects(index, true);
    }
}

void RefreshMainScreen(GameForm& screen) {
    screen.ResetCamera();
    screen.ResetPasser();
    screen.UpdateFactoryObjects();
    screen.ResetOffscreen();
}

}  // namespace

void CarrySiteAcross(const Map& from, Map& to) {
    const int shiftX = GetSiteRight(to) - GetSiteRight(from);
    const int shiftY = (GetSiteBottom(to) - GetFactoryHeight(to)) - (GetSiteBottom(from) - GetFactoryHeight(from));
    for (const Belongings& cell : PackSite(from)) {
        for (const auto& [model, frame] : cell.chips) {
            to.Build(model, cell.xi + shiftX, cell.yi + shiftY, nullptr, true, frame);
        }
        if (cell.facility) to.Build(cell.facility, cell.xi + shiftX, cell.yi + shiftY);
    }

    const Ref<MapChip> entrance = to.modelTable_[CHIP_ENTRANCE].ElementAt(0);
    const int xi = entrance->GetXi();
    for (int yi = entrance->GetYi(); yi >= GetSiteBottom(from) + shiftY; yi--) {
        LayWayUnder(to, xi, yi);
    }
}

void RoomLevelUp() {
    if (SaveInt(SAVEI_ROOM) >= ROOM_LEVEL_MAX) return;
    AppData& state = App();
    RemoveAllHumans(false);
    const int level = ++SaveInt(SAVEI_ROOM);
    // The move is recorded before the history stops recording: stopped first, it would drop the record of the move.
    state.history_->Moving(level);

    // Putting the old facilities down again is no news.
    state.history_->stop_ = true;
    state.popupMessageEnable_ = false;
    const Finally resume([&] {
        state.popupMessageEnable_ = true;
        state.history_->stop_ = false;
    });

    const Ref<Map> oldBase = state.mapFactory_;
    Map& base = OpenBase(level);
    CarrySiteAcross(*oldBase, base);
    base.UpdateViewRange();
    LoadMapResource(base);
    if (SaveInt(SAVEI_ATLASMODE) > 1) base.CreateImageAtras(BASE_ATLAS, true);

    state.objects_.Clear();
    ResizeCrews(level + 1);
    RefreshMainScreen(*state.frmGame_);
}

int GetRoomLevelMax() {
    return ROOM_LEVEL_MAX;
}

int GetUpkeep() {
    return 0;
}

}  // namespace game::app
