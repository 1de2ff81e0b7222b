/*
 * Builds a PaintCar for bodies with different ids and flags and checks its tire rotation and
 * shake, first as the constructor derives them from two counters, then as SetLoop derives them
 * from a frame number.
 */
#include "game/screen/paint_records.h"

#include <gtest/gtest.h>

#include "game/core/records/car_data.h"
#include "support/game_state.h"

namespace game {
namespace {

using PaintRecords = test::GameState;

TEST_F(PaintRecords, EachKindOfBodyTurnsAndShakesInItsOwnWay) {
    struct Steps {
        int tire;
        int shake;
    };
    struct Case {
        int id;
        int flags;
        Steps made;    // From the counters 7 and 4.
        Steps looped;  // In frame 15.
    };
    // A brisel's shake is the counter itself, 4 and then 15, while a koinobori, though it has no
    // shake flag, shakes by 1 from the counters and by 0 in frame 15.
    const Case cases[] = {
        {1, 0, {1, 0}, {1, 0}},
        {2, CarData::FLAG_LEG | CarData::FLAG_SHAKE, {1, 1}, {1, 1}},
        {CarData::ID_SHISHIMAI, CarData::FLAG_LEG, {3, 0}, {3, 1}},
        {CarData::ID_BRISEL, CarData::FLAG_SHAKE, {1, 4}, {1, 15}},
        {CarData::ID_KOINOBORI, 0, {1, 1}, {0, 0}},
        {CarData::ID_HOVER, 0, {1, 0}, {0, 0}},
    };
    App().carData_ = Table<CarData>(CarData::ID_SHISHIMAI + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PaintCar paint(AddBody({.id = c.id, .flags = c.flags}), 0, 0, -1, false, 0, 7, 4, 0);
        EXPECT_EQ(paint.Grade, 0);
        EXPECT_EQ(paint.TireRotation, c.made.tire);
        EXPECT_EQ(paint.Shake, c.made.shake);
        paint.SetLoop(15);
        EXPECT_EQ(paint.TireRotation, c.looped.tire);
        EXPECT_EQ(paint.Shake, c.looped.shake);
    }
}

}  // namespace
}  // namespace game
