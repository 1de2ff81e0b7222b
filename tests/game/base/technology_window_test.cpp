// The technology list's header band, drawn over tiny pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/resources/com.h"
#include "game/screen/drawing_fixture.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;

class TechnologyList : public ScreenKit, public WindowStack {
protected:
    TechnologyList() {
        // Ten digits of 4 x 6 pixels in 'B'.
        AddStrip(App().resCom_, RESCOM_NUM_COUNT, ImageOf(Block(40, 6, 'B')), 4);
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
        App().itemData_ = Table<ItemData>(ItemData::ID_BANANA + 1);
        App().itemData_[ItemData::ID_BANANA] = Make<ItemData>(ItemData::ID_BANANA);
        App().technologyData_ = Table<TechnologyData>(0);
        App().eventData_ = Table<EventData>(0);
    }

    /// The first and the last column that the stock's digits cover, or -1.
    static std::pair<int, int> DigitsEdges(int stock) {
        ItemData& material = *App().itemData_[ItemData::ID_BANANA];
        material.AddStock(stock - material.GetStock());
        // Pushed without its first step, which would look for an idle laboratory on a base that there is not.
        const auto list = Make<SubForm>(TYPE_TECHNOLOGY);
        list->list1_ = Array<int>(0);
        app::Push(list);
        PaintScreen(false, [&](Graphics& g) { HooksOf(TYPE_TECHNOLOGY).draw(*list, g); });
        int left = -1;
        int right = -1;
        for (int y = 0; y < 240; y++) {
            for (int x = 0; x < 240; x++) {
                if (ScreenPixel(x, y) != static_cast<uint32_t>(ColorOfLetter('B'))) continue;
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
            }
        }
        return {left, right};
    }
};

// The stock begins at one place and grows to the right with its digits.
TEST_F(TechnologyList, TheStockIsDrawnFromItsPointWhateverItsDigits) {
    const auto [left, right] = DigitsEdges(5);
    ASSERT_GT(left, 0);
    SaveScreenshot("technology_list_band");
    for (const int stock : {250, 12345}) {
        const auto [longLeft, longRight] = DigitsEdges(stock);
        EXPECT_EQ(longLeft, left) << stock;
        EXPECT_GT(longRight, right) << stock;
    }
}

}  // namespace
}  // namespace test
