// Where a prize card lies: on the picture that it draws.
#include <gtest/gtest.h>

#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/drawing_fixture.h"
#include "game/shop/prize_cards.h"
#include "support/gl_test.h"

namespace test {
namespace {

using namespace game;

class PrizeCard : public ScreenKit {};

TEST_F(PrizeCard, TheCardIsLaidOutOnThePictureThatItDraws) {
    AddSeb(App().resGame_, RESGAME_PRIZE_CARD, 1, {{{.w = 40, .h = 12}}});
    AddSeb(App().resGame_, RESGAME_HEN, 1, {{{.w = 6, .h = 5}}});
    const Rect card = GetPrizeCardRect(100, 30, Graphics::ANCHOR_CENTER);
    EXPECT_EQ(card.X, 80);
    EXPECT_EQ(card.Y, 30);
    EXPECT_EQ(card.Width, 40);
    EXPECT_EQ(card.Height, 12);
}

// In Japanese the card's name stands in the caller's font, as a line of that font drawn by itself does.
TEST_F(PrizeCard, TheNameTakesTheCallersFont) {
    ASSERT_TRUE(Language::Japanese());
    AddSeb(App().resGame_, RESGAME_PRIZE_CARD, 1, {{{.w = 200, .h = 40}}});
    for (const int seb : {RESGAME_CARD_SHINE, RESGAME_ICON_FRAME})
        AddSeb(App().resGame_, seb, 3, {{{.w = 1, .h = 1}}});
    AddSeb(App().resCom_, RESCOM_ICON, 1, {{{.w = 1, .h = 1}}});
    const auto item = Make<ItemData>();
    item->name_ = "WWWW";
    /// The lowest row that the text covers.
    const auto bottom = [] {
        int last = -1;
        for (int y = 0; y < 80; y++) {
            for (int x = 0; x < 240; x++) {
                if (ScreenPixel(x, y) != 0xFF000000u) last = y;
            }
        }
        return last;
    };
    PaintScreen(false, [](Graphics& g) {
        const ScopedFont font(g, 16);
        g.DrawString("WWWW", 49, 18, Graphics::ANCHOR_TOP_LEFT, 0xFFFFFFFF);
    });
    const int alone = bottom();
    ASSERT_GT(alone, 18);
    PaintScreen(false, [&item](Graphics& g) {
        const ScopedFont font(g, 16);
        DrawGetItemBox(g, 0, 0, nullptr, DataPack(item), false, nullptr, Graphics::ANCHOR_TOP_LEFT);
    });
    EXPECT_EQ(bottom(), alone);
}

}  // namespace
}  // namespace test
