// A circuit's ring of straights and corners, its checkpoints and its walls.
#include <gtest/gtest.h>

#include "game/base/course.h"
#include "game/core/map.h"
#include "game/core/records/entry_data.h"
#include "game/core/util_geometry.h"
#include "game/race/bend.h"
#include "game/race/race_car.h"
#include "support/race_harness.h"

namespace game {
namespace {

TEST(Course, TheRingAlternatesStraightsAndCornersAndTheCheckpointsAddUpToTheLap) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        const Map& map = *App().mapRace_;
        const Array<Int2>& inside = map.courseLines_[Map::COURSE_INSIDE];
        const int points = inside.Length();
        ASSERT_GT(points, 2);
        ASSERT_EQ(map.course_.Length(), 2 * points);
        for (int section = 0; section < map.course_.Length(); section++) {
            EXPECT_EQ(map.course_[section]->GetNodeType(),
                      section % 2 == 0 ? CourseNode::TYPE_STRAIGHT : CourseNode::TYPE_CORNER);
        }
        // The last node is the bend at the first point, just before the first straight.
        const CourseRing ring(map);
        const auto at = [](const Vector3D& point) { return Int2{ToInt(point.x_), ToInt(point.z_)}; };
        EXPECT_EQ(at(ring.Corner(-1).innerPoint_), inside[0]);
        EXPECT_EQ(at(ring.Corner(1).innerPoint_), inside[1]);
        // The bends on either side of the first straight keep the cars off its edge, whatever their neighbours.
        EXPECT_EQ(ring.Corner(1).inLine_, 70);
        EXPECT_EQ(ring.Corner(-1).outLine_, 70);

        ASSERT_EQ(map.checkPoints_.Length(), map.course_.Length());
        float total = 0;
        for (int section = 0; section < map.checkPoints_.Length(); section++) {
            const CheckPoint& point = *map.checkPoints_[section];
            EXPECT_EQ(point.section_, section);
            EXPECT_EQ(point.IsCorner(), CourseRing::IsCorner(section));
            EXPECT_GE(point.dist_, 0);
            EXPECT_NEAR(point.untilDist_, total, 0.01) << "checkpoint " << section;
            total += point.dist_;
        }
        EXPECT_NEAR(map.totalDistance_, total, 0.01);
        EXPECT_GT(map.totalDistance_, 0);
    }));
}

TEST(Course, AWallIsBoundedByItsEnds) {
    WallObject wall(100, 50, 40, 80, 0, 1);
    RectF rect;
    ASSERT_TRUE(wall.GetBspRect(rect));
    EXPECT_EQ(rect.X, 40);
    EXPECT_EQ(rect.Y, 50);
    EXPECT_EQ(rect.Width, 60);
    EXPECT_EQ(rect.Height, 30);
}

/// Off the road, a car can stand ahead of every checkpoint that its target does not leave far behind: each is then
/// passed, the count comes round to the same one, and a move that kept passing them would never end.
TEST(Course, ACarAheadOfEveryCheckpointPassesOneLapOfThemInAMove) {
    constexpr int CIRCUIT = 6;
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        App().entryData_[test::FIRST_RACE]->circuits_[0][EntryData::CIRCUIT_ID] = CIRCUIT;
        test::Race race({});
        const Map& map = *App().mapRace_;
        Human& car = race.Player();
        car.x_ = 1000;
        car.y_ = 2000;
        car.targetSection_ = 6;
        const int count = map.checkPoints_.Length();
        for (int index = 0; index < count; index++) {
            const CheckPoint& point = *map.checkPoints_[index];
            const bool behind =
                Util::GetCircularDifference(car.targetSection_, point.section_, map.course_.Length()) < -4;
            ASSERT_TRUE(behind || (GetPosition(car) - point.targetPos_).Dot(point.targetVec_) >= 0) << index;
        }
        const int first = car.checkPoint_;
        const int laps = car.checkPointLoop_;
        car.UpdateMovingPosition();
        EXPECT_EQ(car.checkPoint_, first);
        EXPECT_EQ(car.checkPointLoop_, laps + 1);
    }));
}

}  // namespace
}  // namespace game
