// Where a prize card lies: on the picture that it draws.
#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/core/resources/game.h"
#include "game/screen/drawing_fixture.h"
#include "game/shop/prize_cards.h"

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

}  // namespace
}  // namespace test
