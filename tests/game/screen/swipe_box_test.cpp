// The row of items that the player drags, flicks and taps.
#include "game/screen/swipe_box.h"

#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "game/screen/game_view.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;

/// Ten items 40 x 30 with gaps of 10 in a box 200 x 40 at the origin: item i lies from x = 10 + 50 i, y = 5.
class Swipe : public ScreenKit, public WindowStack {
protected:
    Swipe() {
        box_.Init(40, 30, 10, 10, true);
        // The box learns its bounds only from a draw, and the items get their places there, so one
        // draw has to come before touches and scroll limits mean anything.
        Draw();
    }

    /// As the game view draws its forms: registering touch areas.
    void Draw() {
        PaintScreen(false, [&](Graphics& g) {
            GameView::GetInstance().BeginTouchRegist(g);
            box_.Draw(g, 0, 0, 200, 40, [](auto&&...) {});
            GameView::GetInstance().EndTouchRegist(g);
        });
    }

    // Hands the event straight to the box, past the game view. The default y of 15 lies inside the
    // items, which span 5 to 35. A drag has to pass x and dx in agreement: from 70 to 66 is -4.
    void Touch(int type, int x = 0, int y = 15, int dx = 0) {
        const auto area = Make<TouchComponent>();
        area->id = SwipeBox::ID_SWIPEBOX;
        TouchEvent e(type, area);
        e.x = x;
        e.y = y;
        e.dx = dx;
        EXPECT_FALSE(box_.OnTouchEvent(e));
    }

    void Tap(int x) {
        Touch(TouchEvent::TYPE_DOWN, x);
        Touch(TouchEvent::TYPE_UP, x);
    }

    /// The scroll values of so many draws.
    std::vector<int> Coast(int draws) {
        // A draw is the box's clock tick: springing back and coasting advance by one step in each,
        // and the value is read after the step.
        std::vector<int> values;
        for (int i = 0; i < draws; i++) {
            Draw();
            values.push_back(box_.GetScrollValue());
        }
        return values;
    }

    SwipeBox box_;
};

TEST_F(Swipe, ADragOfFourPixelsStillTapsAndTheFifthScrolls) {
    // Ten items with a gap before each and one after the last take 10 * 50 + 10 = 510, less the
    // 200 of the box.
    ASSERT_EQ(box_.GetScrollMaximum(), 310);
    ASSERT_EQ(box_.GetItems()[1].x_, 60);
    Touch(TouchEvent::TYPE_DOWN, 70);
    Touch(TouchEvent::TYPE_DRAG, 66, 15, -4);
    Touch(TouchEvent::TYPE_UP, 66);
    EXPECT_EQ(box_.GetScrollValue(), 0);
    EXPECT_EQ(box_.GetDecide(), 1);
    box_.CancelDecide();

    Touch(TouchEvent::TYPE_DOWN, 70);
    Touch(TouchEvent::TYPE_DRAG, 65, 15, -5);
    Touch(TouchEvent::TYPE_UP, 65);
    // Once past the threshold the whole distance counts, not just the fifth pixel.
    EXPECT_EQ(box_.GetScrollValue(), 5);
    EXPECT_EQ(box_.GetDecide(), SwipeBox::NONE) << "a drag decided";
}

TEST_F(Swipe, BeyondTheStartTheBoxFollowsByHalfAndSpringsBackByHalf) {
    Touch(TouchEvent::TYPE_DOWN, 70);
    Touch(TouchEvent::TYPE_DRAG, 90, 15, 20);
    EXPECT_EQ(box_.GetScrollValue(), -10);
    Touch(TouchEvent::TYPE_UP, 90);
    // Each draw halves what is left of the overshoot, an odd rest keeping the larger part: -5
    // leaves -3, -3 leaves -2. The last pixel goes too, so the box settles on exactly 0.
    EXPECT_EQ(Coast(6), (std::vector{-5, -3, -2, -1, 0, 0}));
}

TEST_F(Swipe, AFlickStopsAtTheEndWithinTheFrameAndRunsOnAtAFifth) {
    Touch(TouchEvent::TYPE_DOWN, 100);
    Touch(TouchEvent::TYPE_DRAG, 80, 15, -20);
    ASSERT_EQ(box_.GetScrollValue(), 20);
    // Holding does not scroll, it only feeds the speed: the last step, 160 - 120 = 40, is what the
    // release carries on with, from a scroll value still at 20.
    Touch(TouchEvent::TYPE_ON, 100);
    Touch(TouchEvent::TYPE_ON, 120);
    Touch(TouchEvent::TYPE_ON, 160);
    Touch(TouchEvent::TYPE_UP, 160);
    // At 40 a frame it is at the start half-way through the frame, then goes on at 8: -4. Then it brakes by 1.75
    // and springs back by a third.
    EXPECT_EQ(Coast(3), (std::vector{-4, -8, -8}));
}

// With the marker on, a tap on an unmarked item only moves the mark: 120 hits item 2, which spans
// 110 to 150, and 70 hits item 1.
TEST_F(Swipe, AMarkedItemIsDecidedByASecondTap) {
    box_.markerEnable_ = true;
    Tap(120);
    EXPECT_EQ(box_.GetSelect(), 2);
    EXPECT_EQ(box_.GetDecide(), SwipeBox::NONE);
    Tap(70);
    EXPECT_EQ(box_.GetDecide(), SwipeBox::NONE) << "another item takes the mark";
    Tap(70);
    EXPECT_EQ(box_.GetDecide(), 1);
}

TEST_F(Swipe, ADelayedDecisionIsReportedAfterItsDraws) {
    box_.decideDelayFrame_ = 2;
    Tap(20);
    EXPECT_EQ(box_.GetDecide(), SwipeBox::NONE);
    Draw();
    EXPECT_EQ(box_.GetDecide(), SwipeBox::NONE);
    Draw();
    EXPECT_EQ(box_.GetDecide(), 0);
}

TEST_F(Swipe, ADisabledItemOrBoxDecidesNothing) {
    box_.GetItems()[0].enable_ = false;
    Tap(20);
    EXPECT_EQ(box_.GetDecide(), SwipeBox::NONE);
    box_.SelectEnable(false);
    // Item 1 is itself enabled, so only the switch of the whole box stops this tap.
    Tap(70);
    EXPECT_EQ(box_.GetDecide(), SwipeBox::NONE);
    EXPECT_EQ(box_.GetSelect(), SwipeBox::NONE);
}

// A row of two would run from 135 to 245 around 190, so it is pushed back to end at 200, with its
// first item at 100. In the long row item 3 has its middle at 180, hence a scroll of 180 - 100 =
// 80; in the column it is at 145, hence 145 - 50 = 95.
TEST_F(Swipe, AShortListIsCentredAndTheFirstDrawBringsItsItemToTheMiddle) {
    struct Case {
        int items;
        bool horizontal;
        int center;
        int select;
        int scroll;
        int firstAt;
    };
    // Short rows of 110 in 200: centred on 100, or kept inside the box for a centre at 190.
    for (const Case& c : {Case{2, true, 100, 0, 0, 55}, Case{2, true, 190, 0, 0, 100}, Case{10, true, 100, 3, 80, -70},
                          Case{10, false, 0, 3, 95, -85}}) {
        SwipeBox box;
        box.Init(40, 30, c.items, 10, c.horizontal);
        box.SetSelect(c.select);
        PaintScreen(false, [&](Graphics& g) {
            if (c.horizontal) {
                box.Draw(g, 0, 0, 200, 40, c.center, [](auto&&...) {});
            } else {
                box.Draw(g, 0, 0, 200, 100, [](auto&&...) {});
            }
        });
        EXPECT_EQ(box.GetScrollValue(), c.scroll) << c.items << " " << c.center;
        EXPECT_EQ(c.horizontal ? box.GetItems()[0].x_ : box.GetItems()[0].y_, c.firstAt) << c.items << " " << c.center;
        if (c.items == 2) {
            // The row is 90 shorter than the box, but the limit stops at 0 instead of going
            // negative.
            EXPECT_EQ(box.GetScrollMaximum(), 0);
        }
    }
}

// The names read as limits: Min raises a value to at least the other, Max cuts it to at most the
// other. Replacing them with the standard functions of the same names would turn every bound
// around.
TEST(SwipeBoxHelpers, MinGivesTheLargerAndMaxTheSmaller) {
    EXPECT_EQ(SwipeBox::Min(3, 5), 5);
    EXPECT_EQ(SwipeBox::Min(7, 5), 7);
    EXPECT_EQ(SwipeBox::Max(3, 5), 3);
    EXPECT_EQ(SwipeBox::Max(7, 5), 5);
}

}  // namespace
}  // namespace test
