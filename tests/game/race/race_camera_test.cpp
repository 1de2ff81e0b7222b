// The race's camera: how the cursor is held inside the map, how the zoom follows a pinch, and which taps take an orb.
#include <gtest/gtest.h>

#include "framework/app/touch_event.h"
#include "game/core/app_data.h"
#include "game/core/map.h"
#include "game/core/save_slots.h"
#include "support/race_harness.h"

namespace game {
namespace {

using test::PlayNewGame;
using test::Race;

TEST(RaceCamera, TheCursorStaysInsideTheMapAndTheZoomKeepsTheCentre) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        ASSERT_TRUE(race.RunToStart());
        RaceForm& form = race.form;
        const Map& map = *App().mapRace_;
        const int right = map.viewX_ + map.viewW_;
        const int bottom = map.viewY_ + map.viewH_;

        // Aims 100 past the corner: the cursor stops 6 short of the right edge and 28 short of the
        // bottom. Past the opposite corner, the camera stops exactly at the map's edge.
        form.SetCursor(right + 100, bottom + 100);
        EXPECT_EQ(SaveInt(SAVEI_CURSOR_X), right - 6);
        EXPECT_EQ(SaveInt(SAVEI_CURSOR_Y), bottom - 28);
        form.SetCursor(map.viewX_ - 100, map.viewY_ - 100);
        EXPECT_EQ(form.camX_, map.viewX_);
        EXPECT_EQ(form.camY_, map.viewY_);

        // Zooming starts from the middle of the map, because near an edge the camera would be held
        // there and could not keep its centre. Halving whole numbers may shift the centre by 1.
        form.SetCursor(map.viewX_ + map.viewW_ / 2, map.viewY_ + map.viewH_ / 2);
        const int centreX = form.camX_ + form.GetGameWidth() / 2;
        const int centreY = form.camY_ + form.GetGameHeight() / 2;
        form.SetScale(150);
        EXPECT_NEAR(form.camX_ + form.GetGameWidth() / 2, centreX, 1);
        EXPECT_NEAR(form.camY_ + form.GetGameHeight() / 2, centreY, 1);
        const int camX = form.camX_;
        form.SetScale(150);
        EXPECT_EQ(form.camX_, camX) << "the same zoom again moves nothing";
        form.SetScale(1000);
        EXPECT_EQ(form.scale_, 200);
    }));
}

TEST(RaceCamera, APinchRestsAtFullSizeOverItsDeadZone) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        ASSERT_TRUE(race.RunToStart());
        RaceForm& form = race.form;
        struct Case {
            int pinch;
            int scale;
        };
        form.pinchScaleValue_ = 100;
        form.SetScale(100);
        // The cases build on each other, so their order matters. 100 + 40 = 140 still shows 100,
        // and one more shows 101. The sum is itself held at its upper end: left at 1141, the pinch
        // of -1000 would lead back to 141 and a scale of 101, not to the smallest.
        TouchEvent e;
        // From a pinch value of 100, step by step.
        for (const Case& c : {Case{40, 100}, Case{1, 101}, Case{1000, 200}, Case{-1000, form.GetScaleMin()}}) {
            e.pinch = c.pinch;
            form.OnTouchCamera(TouchEvent::TYPE_PINCH, 0, e);
            EXPECT_EQ(form.scale_, c.scale) << c.pinch;
        }
    }));
}

TEST(RaceCamera, ATapTakesTheOrbsWithin30Pixels) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        ASSERT_TRUE(race.RunToStart());
        RaceForm& form = race.form;
        // At 100 percent an offset on the map equals the same offset in screen pixels.
        form.SetScale(100);
        const auto place = [&](int dx, int dy) {
            const auto orb = Make<RaceForm::AubPoint>();
            orb->x_ = form.camX_ + 50 + dx;
            orb->y_ = form.camY_ + 50 + dy;
            orb->state_ = RaceForm::AubPoint::STATE_NORMAL;
            form.aubPoints_.Add(orb);
            return orb;
        };
        // Removes the race's own orbs, so the tap can meet only the two placed here.
        form.aubPoints_.RemoveAllElements();
        // This orb is about 29.4 from the tap, just in reach; the next is exactly 30 away, and the
        // limit itself is outside.
        const Ref<RaceForm::AubPoint> near = place(29, 5);
        const Ref<RaceForm::AubPoint> far = place(30, 0);
        TouchEvent e;
        e.x = 50;
        // Touches are measured from the top of the screen, while the race view begins VIEW_Y below
        // it.
        e.y = 50 + RaceForm::VIEW_Y;
        form.OnTouchCamera(TouchEvent::TYPE_ON, 0, e);
        EXPECT_EQ(near->state_, RaceForm::AubPoint::STATE_GET);
        EXPECT_EQ(far->state_, RaceForm::AubPoint::STATE_NORMAL) << "30 pixels away is out of reach";
    }));
}

}  // namespace
}  // namespace game
