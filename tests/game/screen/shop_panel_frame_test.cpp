// The main screen's shop panel, drawn from a package whose frame pieces have no height.
#include "drawing_fixture.h"
#include "framework/app/application.h"
#include "game/core/game_flags.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/game.h"
#include "game/screen/game_view.h"
#include "game/screen/shop_panel.h"
#include "game/staff/touch_guides.h"

namespace test {
namespace {

using namespace game;

TEST_F(ScreenKit, AShopPanelWhosePiecesHaveNoHeightStillDraws) {
    struct IdleApplication : IApplication {
        void OnUpdate() override {}
        void OnDraw() override {}
    };
    IApplication::Init(Make<IdleApplication>());
    const Finally noApplication([] { IApplication::Init(nullptr); });
    GameView::GetInstance().SetSize(240, 240);
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    App().itemData_ = Table<ItemData>(0);
    app::On(app::FLAG_LINDGROVE);  // Nothing is new, so the latch needs no mark.
    App().resGame_->img[1] = ImageOf(Block(4, 4, 'B'));
    std::vector<Keyframe> pieces;
    for (int frame = 0; frame < 4; frame++) {
        pieces.push_back({.frame = frame, .tex = 1, .w = 4, .h = 0});
    }
    AddSeb(App().resGame_, RESGAME_SHOPPANEL, 4, {pieces});
    ShopPanel panel;
    PaintScreen(false, [&](Graphics& g) { EXPECT_NO_THROW(panel.Draw(g)); });
}

}  // namespace
}  // namespace test
