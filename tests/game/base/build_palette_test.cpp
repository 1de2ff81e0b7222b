// Where the build window's pointer stands, drawn over tiny pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/core/app_data.h"
#include "game/core/map.h"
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
    const auto chips = Make<ResourceManager>();
    chips->img = Array<Ref<Image>>(1);
    chips->seb = Array<Ref<Seb>>(1);
    AddSeb(chips, 0, 1, {{{.frame = 0, .tex = -1}}});
    App().resChip_ = {{chips}};
    App().chipModels_ = Table<ChipModel>(1);
    const auto model = Make<ChipModel>(0);
    model->state_ = ChipModel::STATE_FINDED;
    model->flag_ = ChipModel::FLAG_BUILD_ENABLE;
    model->buildTime_ = 3'600'000;
    App().chipModels_[0] = model;
    // A base without a carpenters' office.
    App().mapFactory_ = Make<Map>("test.mab", true);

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

}  // namespace
}  // namespace test
