// The technology list and its confirmation, drawn over tiny pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/canvas.h"
#include "game/base/facility_windows.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/map.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/rank_bonus_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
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

// The bar of a technology below its laboratories' limit, found or not: the level's digits and the clock stand with
// their tops at their points, and the research terms show.
TEST_F(TechnologyList, TheBarShowsTheTermsOfAnyTechnologyBelowItsLimit) {
    constexpr int LEFT = 20;
    constexpr int TOP = 100;
    constexpr int BAR_WIDTH = 180;
    App().mapFactory_ = Make<Map>("", true);
    AddStrip(App().resGame_, RESGAME_TECHNOLOGY_BAR, ImageOf(Block(2 * BAR_WIDTH, 20, '.')), BAR_WIDTH);
    AddStrip(App().resCom_, RESCOM_CLOCK, ImageOf(Block(3 * 8, 8, 'R')), 8);
    AddStrip(App().resCom_, RESCOM_NUM_LEVEL, ImageOf(Block(10 * 6, 9, 'G')), 6);
    // Name, icon, levels by laboratory, costs, reinforced type and value, timing, two scripts, explanation, flags.
    TechnologyData tech(0, "Tech\t0\t3\t10,20,-1\t-1\t0\t0\t\t\t\t0\t");
    tech.level_ = 1;
    ASSERT_NE(tech.state_, TechnologyData::STATE_FINDED);
    ASSERT_LT(tech.level_, tech.GetLevelLimit(nullptr));
    PaintScreen(false, [&](Graphics& g) { DrawTechnologyBar(g, LEFT, TOP, tech, false, Graphics::ANCHOR_TOP_LEFT); });
    const auto edges = [](char letter) {
        int left = 999, top = 999;
        for (int y = 0; y < 240; y++) {
            for (int x = 0; x < 240; x++) {
                if (ScreenPixel(x, y) != static_cast<uint32_t>(ColorOfLetter(letter))) continue;
                left = std::min(left, x);
                top = std::min(top, y);
            }
        }
        return std::pair{left, top};
    };
    EXPECT_EQ(edges('R'), std::pair(LEFT + BAR_WIDTH - 55, TOP - 1)) << "the clock, half a pixel up";
    EXPECT_EQ(edges('G'), std::pair(LEFT + 12, TOP + 14)) << "the level";
}

// Before any technology is discovered the laboratory's list opens empty: it draws without an explanation, and the
// decide key opens nothing.
TEST_F(TechnologyList, AnEmptyListDrawsAndIgnoresTheDecideKey) {
    App().mapFactory_ = Make<Map>("", true);
    App().technologyData_ = Table<TechnologyData>(1);
    App().technologyData_[0] = Make<TechnologyData>(0, "Tech\t0\t3\t10,20,-1\t-1\t0\t0\t\t\t\t0\t");
    ASSERT_NE(App().technologyData_[0]->state_, TechnologyData::STATE_FINDED);
    const Ref<SubForm> list = Open(Make<SubForm>(TYPE_TECHNOLOGY));
    ASSERT_EQ(list->list1_.Length(), 0);
    PaintScreen(false, [&](Graphics& g) { HooksOf(TYPE_TECHNOLOGY).draw(*list, g); });
    Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
    Canvas::GetInstance().DecideKeyState();
    EXPECT_TRUE(Update(*list));
    Canvas::GetInstance().DecideKeyState();
    EXPECT_EQ(list->dialog_, nullptr);
}

// The arrow between the levels of the confirmation blinks by the window's own clock, not the screen's.
TEST_F(TechnologyList, TheConfirmationsArrowBlinksByItsWindowsClock) {
    // Four small arrows of 4 x 4 pixels on one strip; the right one, frame 5, is in red.
    AddStrip(App().resCom_, RESCOM_BARW, ImageOf(Block(24, 4, 'R')), 4);
    const auto tech = Make<TechnologyData>(0, "Tech\t0\t3\t10,20,-1\t-1\t0\t0\t\t\t\t0\t");
    const auto window = Make<SubForm>(TYPE_TECH_UPGRADE);
    window->technology_ = tech;
    window->list1_ = Array<int>(1);
    app::Push(window);
    const auto arrowLeft = [&](int clock) {
        window->loopCounter_ = clock;
        PaintScreen(false, [&](Graphics& g) { HooksOf(TYPE_TECH_UPGRADE).draw(*window, g); });
        for (int x = 0; x < 240; x++) {
            for (int y = 0; y < 240; y++) {
                if (ScreenPixel(x, y) == static_cast<uint32_t>(ColorOfLetter('R'))) return x;
            }
        }
        return -1;
    };
    const int still = arrowLeft(0);
    ASSERT_GE(still, 0);
    EXPECT_EQ(arrowLeft(5), still + 1);
    EXPECT_EQ(arrowLeft(10), still);
}

// What the next level brings is gathered on the confirmation's first update, so the keys of that update do not move
// its cursor yet. An item in research that a rank bonus puts on sale is announced even without a name; other goods
// need one.
TEST_F(TechnologyList, TheConfirmationAnnouncesANamelessItemInResearch) {
    App().mapFactory_ = Make<Map>("", true);
    // Icons of 16 pixels: the first in blue for the technology and the material, the second in red for the goods.
    Art icons = Block(32, 16, 'B');
    for (std::string& row : icons) {
        row.replace(16, 16, 16, 'R');
    }
    AddStrip(App().resCom_, RESCOM_ICON, ImageOf(icons), 16);
    App().technologyData_ = Table<TechnologyData>(1);
    App().technologyData_[0] = Make<TechnologyData>(0, "Tech\t0\t3\t10,20,-1\t-1\t0\t0\t\t\t\t0\t");
    App().technologyData_[0]->state_ = TechnologyData::STATE_FINDED;
    // A nameless item in research, a nameless item that would come in, and a named one.
    const auto bonus = Make<RankBonusData>(0);
    bonus->state_ = RankBonusData::STATE_COMPLETE;
    bonus->technology_ = Array<int>(1);
    bonus->technology_[0] = 1;
    bonus->sales_ = Array<Array<int>>(3);
    for (int id = 1; id <= 3; id++) {
        const auto item = Make<ItemData>(id);
        item->icon_ = 1;
        if (id == 1) item->state_ = ItemData::STATE_RESEARCH;
        if (id == 3) item->name_ = "Gear";
        App().itemData_[id] = item;
        bonus->sales_[id - 1] = Array<int>(2);
        bonus->sales_[id - 1][RankBonusData::SALE_CODE] = app::PackElements(DataPack(item));
    }
    App().rankBonusData_ = Table<RankBonusData>(1);
    App().rankBonusData_[0] = bonus;

    const auto question = Make<SubForm>(TYPE_TECH_UPGRADE);
    question->technology_ = App().technologyData_[0];
    const Ref<SubForm> window = Open(question);
    const auto pressDownAndUpdate = [&] {
        Canvas::GetInstance().KeyClick(Canvas::KEY_DOWN);
        Canvas::GetInstance().DecideKeyState();
        Update(*window);
        Canvas::GetInstance().DecideKeyState();
    };
    pressDownAndUpdate();
    EXPECT_EQ(window->select_, 0) << "no rows yet for the key to move over";
    pressDownAndUpdate();
    EXPECT_EQ(window->select_, 1);

    // The rows' icons stand in one column, one red run per row.
    PaintScreen(false, [&](Graphics& g) { HooksOf(TYPE_TECH_UPGRADE).draw(*window, g); });
    int column = -1;
    for (int x = 0; x < 240 && column < 0; x++) {
        for (int y = 0; y < 240 && column < 0; y++) {
            if (ScreenPixel(x, y) == static_cast<uint32_t>(ColorOfLetter('R'))) column = x;
        }
    }
    int rows = 0;
    bool inRow = false;
    for (int y = 0; y < 240; y++) {
        const bool red = column >= 0 && ScreenPixel(column, y) == static_cast<uint32_t>(ColorOfLetter('R'));
        if (red && !inRow) rows++;
        inRow = red;
    }
    SaveScreenshot("technology_confirmation_rows");
    EXPECT_EQ(rows, 2) << "the item in research and the named goods";
}

}  // namespace
}  // namespace test
