// Where the game view, the pad and the front go on a tall phone screen.
#include <gtest/gtest.h>

#include <limits>

#include "framework/app/application.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_banner.h"
#include "game/screen/game_front.h"
#include "game/screen/game_pad.h"
#include "game/screen/game_view.h"
#include "game/screen/my_form_base.h"
#include "game/screen/surface_manager.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/game_state.h"
#include "support/gl_test.h"

namespace test {
namespace {

using namespace game;

class IdleApplication : public IApplication {
    void OnUpdate() override {}
    void OnDraw() override {}
};

/// A portrait screen of 1080 x 1920 pixels, which gives the automatic scale of 450 percent, without a status bar or
/// a banner, and with the main screen at the bottom of the stack.
class SurfaceLayout : public GameState {
protected:
    SurfaceLayout() {
        OpenTestScreen(1080, 1920);
        IApplication::Init(Make<IdleApplication>());
        SurfaceManager::view_ = RefOf(GameView::GetInstance());
        SurfaceManager::gpad_ = RefOf(GamePad::GetInstance());
        SurfaceManager::gban_ = RefOf(GameBanner::GetInstance());
        SurfaceManager::gfront_ = RefOf(GameFront::GetInstance());
        FormManager::GetInstance().Push(Make<MyFormBase>(FORMID_ROOM));
    }

    ~SurfaceLayout() override {
        SurfaceManager::view_ = nullptr;
        SurfaceManager::gpad_ = nullptr;
        SurfaceManager::gban_ = nullptr;
        SurfaceManager::gfront_ = nullptr;
        FormManager::DestroyInstance();
        IApplication::Init(nullptr);
        OpenTestScreen(240, 240);
    }

    static Rect Bounds(const SurfaceBase& surface) {
        return {surface.GetX(), surface.GetY(), surface.GetWidth(), surface.GetHeight()};
    }

    SurfaceManager surfaces_;
};

TEST_F(SurfaceLayout, TheViewRestsOnTheSoftKeyBandOrTakesTheRoomThatTheBandLeaves) {
    ASSERT_EQ(IApplication::GetCurrentApp().GetScaleRatio(false), 450);
    surfaces_.AdjustSurfaceLayout();
    // A square of 240 view units; the band wants 65 pad units at 0.75 of the scale, 219 pixels, which fit below it.
    EXPECT_EQ(Bounds(*SurfaceManager::view_), Rect(0, 0, 1080, 1920 - 219));
    EXPECT_EQ(Bounds(*SurfaceManager::gpad_), Rect(0, 0, 1080, 1920));
    EXPECT_EQ(Bounds(*SurfaceManager::gfront_), Rect(0, 0, 1080, 1920));
    EXPECT_EQ(SurfaceManager::gpad_->GetMode(), GamePad::MODE_PLAIN);

    // The tall layout keeps the viewport's proportions: 280 view units, resting on the band.
    IApplication::GetCurrentApp().SetViewport(240, 280);
    surfaces_.SetLayoutMode(true);
    surfaces_.AdjustSurfaceLayout();
    EXPECT_EQ(Bounds(*SurfaceManager::view_), Rect(0, 441, 1080, 1260));

    // Over the share window the pad hides, and the view reaches the bottom of the screen.
    surfaces_.SetLayoutMode(false);
    FormManager::GetInstance().Push(Make<SubForm>(TYPE_SHARE));
    surfaces_.AdjustSurfaceLayout();
    EXPECT_EQ(SurfaceManager::gpad_->GetMode(), GamePad::MODE_HIDE);
    EXPECT_EQ(Bounds(*SurfaceManager::view_), Rect(0, 0, 1080, 1920));
}

TEST_F(SurfaceLayout, TheFrontKeepsTheViewsScaleWhenTheApplicationsRatioChanges) {
    IApplication& application = IApplication::GetCurrentApp();
    surfaces_.AdjustSurfaceLayout();
    application.SetScaleRatio(200);
    surfaces_.AdjustSurfaceLayout();
    EXPECT_EQ(SurfaceManager::view_->GetScaleRatio(), 200);
    EXPECT_EQ(SurfaceManager::gfront_->GetScaleRatio(), 200);
    // The data-code banner is centred on the front's game width, which now matches the view's scale.
    EXPECT_EQ(SurfaceManager::gfront_->GetGameWidth(), 1080 * 100 / 200);

    application.SetScaleRatio(std::numeric_limits<float>::quiet_NaN());
    surfaces_.AdjustSurfaceLayout();
    EXPECT_EQ(SurfaceManager::gfront_->GetScaleRatio(), 450);
}

}  // namespace
}  // namespace test
