// The technology list's header band, drawn over tiny pictures.
#include <gtest/gtest.h>

#include <algorithm>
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

    /// The last column that the stock's digits cover, or -1.
    static int DigitsRightEdge(int stock) {
        ItemData& material = *App().itemData_[ItemData::ID_BANANA];
        material.AddStock(stock - material.GetStock());
        // Pushed without its first step, which would look for an idle laboratory on a base that there is not.
        const auto list = Make<SubForm>(TYPE_TECHNOLOGY);
        list->list1_ = Array<int>(0);
        app::Push(list);
        PaintScreen(false, [&](Graphics& g) { HooksOf(TYPE_TECHNOLOGY).draw(*list, g); });
        int right = -1;
        for (int y = 0; y < 240; y++) {
            for (int x = 0; x < 240; x++) {
                if (ScreenPixel(x, y) == static_cast<uint32_t>(ColorOfLetter('B'))) right = std::max(right, x);
            }
        }
        return right;
    }
};

// The stock ends at one place however many digits it has: drawn from there on, in English, a stock of
// three digits would run into the label.
TEST_F(TechnologyList, TheStockEndsAtTheSamePlaceForAnyNumberOfDigits) {
    const int one = DigitsRightEdge(5);
    ASSERT_GT(one, 0);
    SaveScreenshot("technology_list_band");
    EXPECT_EQ(DigitsRightEdge(250), one);
    EXPECT_EQ(DigitsRightEdge(12345), one);
}

}  // namespace
}  // namespace test
