// The build window and the list of facilities, drawn over tiny pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/screen/drawing_fixture.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;

class BuildPalettePointer : public ScreenKit, public WindowStack {
protected:
    BuildPalettePointer() {
        AddStrip(App().resCom_, RESCOM_FINGER_L, ImageOf({"R"}), 1);
        // Every other animation has frames that draw nothing.
        std::vector<Keyframe> blank;
        for (int frame = 0; frame < 40; frame++) {
            blank.push_back({.frame = frame, .tex = -1});
        }
        for (const Ref<ResourceManager>& package : {App().resCom_, App().resGame_}) {
            for (int id = 0; id < package->seb.Length(); id++) {
                if (!package->seb[id]) AddSeb(package, id, std::ssize(blank), {blank});
            }
        }
        App().chipModels_ = Table<ChipModel>(0);
        App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    }

    /// The only model, found and offered for building, whose picture stands at its drawing point; on a base without
    /// facilities.
    static Ref<ChipModel> AddModel(const Ref<Image>& picture) {
        const auto chips = Make<ResourceManager>();
        chips->img = {picture};
        chips->seb = Array<Ref<Seb>>(1);
        AddSeb(chips, 0, 1, {{{.frame = 0, .tex = 0, .w = picture->GetWidth(), .h = picture->GetHeight()}}});
        App().resChip_ = {{chips}};
        App().chipModels_ = Table<ChipModel>(1);
        const auto model = Make<ChipModel>(0);
        model->state_ = ChipModel::STATE_FINDED;
        model->flag_ = ChipModel::FLAG_BUILD_ENABLE;
        App().chipModels_[0] = model;
        App().mapFactory_ = Make<Map>("test.mab", true);
        return model;
    }

    /// Where the pointer is drawn, or (-1, -1).
    std::pair<int, int> Pointer(int select, int scroll) {
        const auto window = Make<SubForm>(TYPE_BUILD);
        Open(window);
        window->frame_ = 3;
        window->select_ = select;
        window->scrollValue_ = scroll;
        PaintScreen(false, [&](Graphics& g) { HooksOf(TYPE_BUILD).draw(*window, g); });
        for (int y = 0; y < 240; y++) {
            for (int x = 0; x < 240; x++) {
                if (ScreenPixel(x, y) == 0xFFFF0000u) return {x, y};
            }
        }
        return {-1, -1};
    }
};

// The pointer follows the selection by the first row shown, also where the bar has scrolled the selection away.
TEST_F(BuildPalettePointer, StandsByTheSelectionWhereverTheGridHasScrolled) {
    EXPECT_EQ(Pointer(3, 0), std::pair(109 + 78, 78 + 54));
    EXPECT_EQ(Pointer(0, 1), std::pair(109, 78 - 54)) << "above the grid";
}

using BuildPaletteOpening = BuildPalettePointer;

// While the tabs' tiles grow with the opening, their light backings already stand at full size, a pixel beyond the
// whole tile on every side (the last tab's 5 pixels wider).
TEST_F(BuildPaletteOpening, DrawsTheTabsBackingsAtFullSizeFromTheFirstFrame) {
    constexpr int TILE_W = 10;
    constexpr int TILE_H = 6;
    constexpr uint32_t BACKING = 0xFFECEEEEu;
    AddStrip(App().resCom_, RESCOM_BUILD_TILE, ImageOf(Art(TILE_H, std::string(6 * TILE_W, 'B'))), TILE_W);
    const auto window = Make<SubForm>(TYPE_BUILD);
    Open(window);
    ASSERT_EQ(window->frame_, 0);
    PaintScreen(false, [&](Graphics& g) { HooksOf(TYPE_BUILD).draw(*window, g); });
    ASSERT_EQ(window->frame_, 1) << "the first frame of the opening";
    const int bottom = 29 + TILE_H + 1;
    for (const auto& [left, width] : {std::pair(39, TILE_W + 2), std::pair(39 + 2 * 53, TILE_W + 2 + 5)}) {
        const int right = left + width - 1;
        // The corners that the labels leave free.
        EXPECT_EQ(ScreenPixel(right, 29), BACKING) << left;
        EXPECT_NE(ScreenPixel(right + 1, 29), BACKING) << left;
        EXPECT_EQ(ScreenPixel(left, bottom), BACKING) << left;
        EXPECT_NE(ScreenPixel(left, bottom + 1), BACKING) << left;
    }
}

using BuildPaletteCell = BuildPalettePointer;

// A model that takes time to build shows its clock and, while every carpenter is busy, the busy mark inside its cell,
// where the cell's clip lets them show.
TEST_F(BuildPaletteCell, ShowsTheBuildTimeAndTheBusyMarkInsideTheCell) {
    constexpr uint32_t CLOCK = 0xFF00FF00u;
    constexpr uint32_t BUSY = 0xFF0000FFu;
    // The sizes of the game's own pictures.
    AddStrip(App().resCom_, RESCOM_CLOCK, ImageOf(Block(3 * 20, 20, 'G')), 20);
    AddStrip(App().resCom_, RESCOM_NO_CARPENTER, ImageOf(Block(18, 16, 'B')), 18);
    AddModel(ImageOf(Block(1, 1, '.')))->buildTime_ = 3'600'000;

    const auto window = Make<SubForm>(TYPE_BUILD);
    Open(window);
    window->frame_ = 3;
    window->select_ = 1;
    PaintScreen(false, [&](Graphics& g) { HooksOf(TYPE_BUILD).draw(*window, g); });
    // The first cell's content, as far as its clip reaches.
    constexpr int LEFT = 41 + 2;
    constexpr int TOP = 50 + 2;
    constexpr int RIGHT = LEFT + 73;
    constexpr int BOTTOM = TOP + 51;
    int inside = 0;
    int busy = 0;
    for (int y = 0; y < 240; y++) {
        for (int x = 0; x < 240; x++) {
            const uint32_t pixel = ScreenPixel(x, y);
            if (pixel != CLOCK && pixel != BUSY) continue;
            EXPECT_TRUE(x >= LEFT && x < RIGHT && y >= TOP && y < BOTTOM) << x << ", " << y;
            (pixel == CLOCK ? inside : busy)++;
        }
    }
    EXPECT_GE(inside, 10 * 10 / 2) << "the half-size clock, but where the time covers it";
    EXPECT_EQ(busy, 18 * 16) << "the whole mark";
}

using FacilityListRow = BuildPalettePointer;

// A facility that faces direction 1 shows whole in the middle of its row's thumbnail, as one facing any other way.
TEST_F(FacilityListRow, ShowsATurnedFacilityWholeInTheMiddleOfItsThumbnail) {
    constexpr uint32_t LEFT_HALF = 0xFF00FF00u;
    constexpr uint32_t RIGHT_HALF = 0xFF0000FFu;
    constexpr uint32_t SELECTED = 0xFFFF9900u;
    // A cell wide, green on the left and blue on the right.
    Art picture(Map::SIZE_H, std::string(Map::SIZE_W / 2, 'G') + std::string(Map::SIZE_W / 2, 'B'));
    const Ref<ChipModel> model = AddModel(ImageOf(picture));
    model->rotate_ = {{1, 0, 1}};
    const auto facility = Make<Building>(nullptr, -1, -1);
    facility->model_ = model;
    facility->mapchip_ = Make<MapChipF>(nullptr);
    facility->mapchips_ = {{facility->mapchip_}};
    ASSERT_EQ(facility->GetRotateDirect(), 1);
    App().mapFactory_->buildings_.Add(facility);

    const auto window = Make<SubForm>(TYPE_BUILD_LIST);
    Open(window);
    PaintScreen(false, [&](Graphics& g) { HooksOf(TYPE_BUILD_LIST).draw(*window, g); });
    // The selected row's bar begins 29 pixels right of the thumbnail's left edge.
    int left = -1;
    for (int x = 0; x < 240 && left < 0; x++) {
        for (int y = 0; y < 240; y++) {
            if (ScreenPixel(x, y) == SELECTED) {
                left = x - 29;
                break;
            }
        }
    }
    ASSERT_GE(left, 0) << "the selected row";
    // Columns and counts of each half's pixels.
    std::map<uint32_t, std::vector<int>> columns;
    for (int y = 0; y < 240; y++) {
        for (int x = 0; x < 240; x++) {
            const uint32_t pixel = ScreenPixel(x, y);
            if (pixel == LEFT_HALF || pixel == RIGHT_HALF) columns[pixel].push_back(x);
        }
    }
    const std::vector<int>& leftHalf = columns[LEFT_HALF];
    const std::vector<int>& rightHalf = columns[RIGHT_HALF];
    // A quarter of the picture's size, 15 by 7 pixels.
    ASSERT_GE(leftHalf.size(), 7u * 7u) << "the left half";
    EXPECT_EQ(leftHalf.size(), rightHalf.size());
    const int middle = left + 15;
    EXPECT_LT(std::ranges::max(leftHalf), middle);
    EXPECT_GE(std::ranges::min(rightHalf), middle);
}

}  // namespace
}  // namespace test
