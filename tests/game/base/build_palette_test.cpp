// Where the build window's pointer stands, drawn over tiny pictures.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/core/app_data.h"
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

}  // namespace
}  // namespace test
