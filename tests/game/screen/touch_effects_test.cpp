// The short flashes that acknowledge a touch: how long they live and how they move.
#include "game/screen/touch_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "drawing_fixture.h"
#include "game/screen/game_view.h"
#include "runtime/clock.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;

// The manager is one object shared by the whole process, so it is emptied before and after a test;
// effects left over from one test would upset the counts of the next.
class TouchEffects : public ScreenKit, public WindowStack {
protected:
    TouchEffects() { effects_.Clear(); }
    ~TouchEffects() override { effects_.Clear(); }

    Ref<TouchEffect> Add() {
        return effects_.AddEffect(RefOf(GameView::GetInstance()), TouchEffect::ID_BUILDTAB, 0, 0, nullptr);
    }

    /// Lets time pass, and ages the effects as a draw pass does.
    void Pass(int millis) {
        // The clock moves first because Frame ages the effects by the time that has passed; in the
        // other order they would lag one step behind.
        Clock::Advance(millis);
        effects_.Frame();
    }

    TouchEffectManager& effects_ = TouchEffectManager::GetInstance();
};

TEST_F(TouchEffects, AnEffectLivesFourHundredMilliseconds) {
    const Ref<TouchEffect> early = Add();
    Pass(200);
    // This one starts at 200 ms, so when the first is due at 400 ms it is half through its life,
    // and it goes at 600.
    const Ref<TouchEffect> late = Add();
    Pass(199);
    EXPECT_EQ(effects_.effects.Size(), 2) << "at 399 ms the first is still there";
    Pass(1);
    ASSERT_EQ(effects_.effects.Size(), 1);
    EXPECT_EQ(effects_.effects[0], late);
    Pass(200);
    EXPECT_TRUE(effects_.effects.IsEmpty());

    // After a jump of the clock by more than 2^31 ms (a machine suspended for 25 days) it still expires.
    Add();
    // The product is 2,160,000,000, just above 2^31 = 2,147,483,648. The int64_t factor keeps it
    // from overflowing, and Pass is passed over because it takes an int.
    Clock::Advance(int64_t{25} * 24 * 3600 * 1000);
    effects_.Frame();
    EXPECT_TRUE(effects_.effects.IsEmpty());
}

TEST_F(TouchEffects, ASpeedThatWouldTurnRoundStops) {
    const Ref<TouchEffect> coasting = Add();
    coasting->vx_ = 10;
    const Ref<TouchEffect> braking = Add();
    braking->vx_ = 10;
    braking->ax_ = -30;
    for (int step = 0; step < 3; step++) {
        Pass(100);
    }
    // At 10 units a second, 0.3 s make 3. The braking effect moves by its old speed before that
    // speed drops, so it goes 1.0, 0.7 and 0.4 while its speed falls 10, 7, 4, 1.
    EXPECT_NEAR(coasting->x_, 3.0f, 0.001f);
    EXPECT_NEAR(braking->vx_, 1.0f, 0.001f);
    Pass(99);
    EXPECT_NEAR(coasting->x_, 3.99f, 0.001f) << "about 4 units over its life";
    EXPECT_EQ(braking->vx_, 0.0f) << "1 - 30 x 0.099 would turn it round";
    EXPECT_NEAR(braking->x_, 1.0f + 0.7f + 0.4f + 0.099f, 0.001f);
}

TEST_F(TouchEffects, ARecordIsReusedOnceItHasExpired) {
    // Earlier tests may have left records in the pool, so its size is compared with what it was
    // here and not with a fixed number.
    const int pooled = effects_.effectsBuffer_.Size();
    const Ref<TouchEffect> first = Add();
    first->vx_ = 10;
    const Ref<TouchEffect> second = Add();
    EXPECT_NE(second, first) << "the first is still alive";
    Pass(400);
    ASSERT_TRUE(effects_.effects.IsEmpty());

    const Ref<TouchEffect> again = Add();
    EXPECT_TRUE(again == first || again == second);
    EXPECT_EQ(again->vx_, 0.0f) << "a reused record starts still";
    EXPECT_EQ(effects_.effectsBuffer_.Size(), std::max(pooled, 2)) << "the pool grows only to what lives at once";
}

TEST_F(TouchEffects, AGradationBoxFlashesOverItsControlOnASurfaceAwayFromTheCorner) {
    GameView& view = GameView::GetInstance();
    // The view is shared too; its place and scale are kept and put back after painting.
    const int x = view.GetX(), y = view.GetY();
    const float scale = view.GetScaleRatio();
    view.SetLocation(100, 100);
    view.SetScaleRatio(100);
    // The box is 40 x 20 at (20, 30). Moved by 100 it covers 120 to 160 across and 130 to 150
    // down, which holds (130, 140) but not (30, 40).
    effects_.AddEffect(RefOf(view), TouchEffect::ID_GRADATION_BOX, 0, 0, nullptr,
                       Array<int>::From(std::array{20, 30, 40, 20}));
    PaintScreen(false, [&](Graphics& g) { effects_.Draw(g); });
    view.SetLocation(x, y);
    view.SetScaleRatio(scale);

    EXPECT_NE(ScreenPixel(100 + 30, 100 + 40), 0xFF000000u) << "over the control";
    EXPECT_EQ(ScreenPixel(30, 40), 0xFF000000u) << "where the surface's offset was left out";
}

// The glows of actors swell about a point cut to whole screen pixels, the lottery's buttons about the exact one.
TEST_F(TouchEffects, AGlowSwellsAboutAWholePixel) {
    GameView& view = GameView::GetInstance();
    const int x = view.GetX(), y = view.GetY();
    const float scale = view.GetScaleRatio();
    view.SetLocation(100, 50);
    view.SetScaleRatio(250);
    float whole[] = {1, 1};
    float exact[] = {1, 1};
    // At scale 250 the point (1, 1) lies at (102.5, 52.5). Doubled about 102 it lands on 102 + 2 x
    // 0.5 = 103; doubled about itself it stays.
    TouchEffect::Swell(view, 2, 1, 1, true).MapPoints(whole);
    TouchEffect::Swell(view, 2, 1, 1, false).MapPoints(exact);
    view.SetLocation(x, y);
    view.SetScaleRatio(scale);
    EXPECT_THAT(whole, testing::ElementsAre(103, 53)) << "2.5 pixels in, about 102: half a pixel doubled";
    EXPECT_THAT(exact, testing::ElementsAre(102.5f, 52.5f));
}

}  // namespace
}  // namespace test
