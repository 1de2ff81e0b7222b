// A circuit's ring of straights and corners, its checkpoints and its walls.
#include <gtest/gtest.h>

#include <cmath>

#include "game/base/course.h"
#include "game/core/car.h"
#include "game/core/map.h"
#include "game/core/records/entry_data.h"
#include "game/core/util_geometry.h"
#include "game/race/bend.h"
#include "game/race/race_car.h"
#include "support/race_harness.h"

namespace game {
namespace {

// Checks the course model behind a race: the ring of nodes and its checkpoints, a wall's bounds,
// and what a car works out from them, namely its progress, corner speeds, steering and line
// changes. All but the wall test run inside PlayNewGame, where building a Race gives the map and
// the player's car. The progress tests put the car at a chosen spot with its target section and
// call UpdateMovingPosition, then read back the fields it wrote. Whatever the race is to be built
// from must therefore be set before the Race, and the car's own fields after it.
TEST(Course, TheRingAlternatesStraightsAndCornersAndTheCheckpointsAddUpToTheLap) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        const Map& map = *App().mapRace_;
        const Array<Int2>& inside = map.courseLines_[Map::COURSE_INSIDE];
        const int points = inside.Length();
        ASSERT_GT(points, 2);
        // Each point of the inside line gives one straight and one corner, so 3 points would make
        // 6 nodes. The even count keeps the alternation unbroken where the ring closes.
        ASSERT_EQ(map.course_.Length(), 2 * points);
        for (int section = 0; section < map.course_.Length(); section++) {
            EXPECT_EQ(map.course_[section]->GetNodeType(),
                      section % 2 == 0 ? CourseNode::TYPE_STRAIGHT : CourseNode::TYPE_CORNER);
        }
        // The last node is the bend at the first point, just before the first straight.
        const CourseRing ring(map);
        // The course lies in the x and z plane, and the inside line holds whole numbers, so both
        // are brought to Int2 before they are compared.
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
            // The sum is compared before this checkpoint's own length is added, because untilDist_
            // is the distance to its start. With lengths of 300 and 100, the first three would
            // hold 0, 300 and 400. The tolerance allows for float rounding.
            EXPECT_NEAR(point.untilDist_, total, 0.01) << "checkpoint " << section;
            total += point.dist_;
        }
        EXPECT_NEAR(map.totalDistance_, total, 0.01);
        EXPECT_GT(map.totalDistance_, 0);
    }));
}

TEST(Course, AWallIsBoundedByItsEnds) {
    // The ends are (100, 50) and (40, 80), with x running downwards, so the left edge has to come
    // from the second end and the top from the first. The size is 100 - 40 = 60 by 80 - 50 = 30.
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
        // Set after the new game has begun and before the Race is built, so that the race is held
        // on this circuit.
        App().entryData_[test::FIRST_RACE]->circuits_[0][EntryData::CIRCUIT_ID] = CIRCUIT;
        test::Race race({});
        const Map& map = *App().mapRace_;
        Human& car = race.Player();
        car.x_ = 1000;
        car.y_ = 2000;
        car.targetSection_ = 6;
        const int count = map.checkPoints_.Length();
        // Proves the premise before the move is tried: a checkpoint either has a circular
        // difference below -4 from the target, or the car is on or past its line, where the dot
        // product with targetVec_ is not negative. If the circuit's layout changes, this fails
        // first and shows that the position above needs choosing again.
        for (int index = 0; index < count; index++) {
            const CheckPoint& point = *map.checkPoints_[index];
            const bool behind =
                Util::GetCircularDifference(car.targetSection_, point.section_, map.course_.Length()) < -4;
            ASSERT_TRUE(behind || (GetPosition(car) - point.targetPos_).Dot(point.targetVec_) >= 0) << index;
        }
        const int first = car.checkPoint_;
        const int laps = car.checkPointLoop_;
        car.UpdateMovingPosition();
        // Back at the same checkpoint with one more loop counted means that the single call went
        // round once and stopped.
        EXPECT_EQ(car.checkPoint_, first);
        EXPECT_EQ(car.checkPointLoop_, laps + 1);
    }));
}

TEST(Course, ACarRightOnACornersCentreIsAtTheCornersStart) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        const Map& map = *App().mapRace_;
        Human& car = race.Player();
        int measured = 0;
        // Corners sit at the odd indexes, as the checkpoints follow the course's sections.
        for (int index = 1; index < map.checkPoints_.Length(); index += 2) {
            CheckPoint& corner = *map.checkPoints_[index];
            ASSERT_TRUE(corner.IsCorner());
            // Its line lies far on, so that the car stays in the corner.
            corner.targetPos_ = *corner.arcPos_ + corner.targetVec_ * 100000.0f;
            car.checkPoint_ = index;
            car.targetSection_ = corner.section_;
            // The car's y_ is the course's z_. With the car exactly on the centre, its offset from
            // there has no length and so no direction, which is what could turn the normal into
            // NaN.
            car.x_ = corner.arcPos_->x_;
            car.y_ = corner.arcPos_->z_;
            car.UpdateMovingPosition();
            // A corner that the update moved the car out of says nothing about its start and is
            // passed over. The count checked after the loop keeps the test from succeeding with
            // none measured.
            if (car.checkPoint_ != index) continue;
            measured++;
            EXPECT_EQ(car.movingPosition_, corner.untilDist_) << index;
            EXPECT_FALSE(std::isnan(car.courseNormal_.x_)) << index;
        }
        EXPECT_GT(measured, 0);
    }));
}

/// Every state of the car has its own list, and the speed of a corner that the next one does not make slower is the
/// plain speed of its best circle at that state's steering.
TEST(Course, EachStateOfTheCarHasItsOwnCornerSpeeds) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        Human& car = race.Player();
        car.ResetCornerSpeed();
        const CourseRing ring;
        int plainCorners = 0;
        for (const bool aura : {false, true}) {
            for (const bool nitro : {false, true}) {
                for (const bool fly : {false, true}) {
                    for (int cornering = 0; cornering < Human::CORNERINGREVISION_END; cornering++) {
                        for (int aero = 0; aero < 2; aero++) {
                            const Array<float> speeds =
                                car.GetCornerNodeMaxSpeedList(aura, nitro, fly, cornering, aero);
                            ASSERT_EQ(speeds.Length(), ring.Size());
                            for (int section = 0; section < ring.Size(); section++) {
                                const std::string state = std::to_string(aura) + std::to_string(nitro) +
                                                          std::to_string(fly) + std::to_string(cornering) +
                                                          std::to_string(aero) + " at " + std::to_string(section);
                                if (!CourseRing::IsCorner(section)) {
                                    // The list has an entry for every section, so that it can be
                                    // indexed by section number; straights hold 0.
                                    EXPECT_EQ(speeds[section], 0) << state;
                                    continue;
                                }
                                const float steering =
                                    car.GetSteering(aura, nitro, fly, cornering, aero, ring.Corner(section).roadType_);
                                const float plain = Human::CalcSpeed(ring.Corner(section).bestCircleRad_, steering);
                                // The next corner is two sections on, wrapping past the end of the
                                // ring. Its speed is taken at this corner's steering, road type
                                // included, not at its own.
                                const float next = Human::CalcSpeed(ring.Corner(section + 2).bestCircleRad_, steering);
                                EXPECT_GT(speeds[section], 0) << state;
                                EXPECT_LE(speeds[section], plain) << state;
                                // If plain is 120 and next is 150, the list must hold exactly 120.
                                // If next is 90, the corner may be slowed for it, and only the
                                // bounds above apply.
                                if (plain <= next) {
                                    EXPECT_EQ(speeds[section], plain) << state;
                                    plainCorners++;
                                }
                            }
                        }
                    }
                }
            }
        }
        EXPECT_GT(plainCorners, 0);
    }));
}

/// A flying car whose body has no model record gets no down force, as one without the wing.
TEST(Course, AFlyingCarWithoutAModelGetsNoDownForce) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        Human& car = race.Player();
        const int base = car.car_->base_;
        App().carData_[base] = nullptr;
        // The baseline is a flying car with aero 0; the calls below change nothing but the aero
        // argument, to 1 and -1.
        const float plain = car.GetSteering(false, false, true, 0, 0, 0);
        EXPECT_FLOAT_EQ(car.GetSteering(false, false, true, 0, 1, 0), plain);
        EXPECT_FLOAT_EQ(car.GetSteering(false, false, true, 0, -1, 0), plain);
    }));
}

/// A change of line ends within four percent of the line from the side that it began on, or after sixty frames; a
/// tackle that it was for ends with it.
TEST(Course, ALineChangeEndsNearItsLineOrAfterSixtyFrames) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        Human& car = race.Player();
        Human& other = *App().humans_[Human::TYPE_VEHICLE].LastElement();
        ASSERT_NE(&other, &car);
        // Section 3 is the corner that ends straight 2, on which the car is placed.
        car.targetSection_ = 3;
        const StraightNode& straight = CourseRing().Straight(2);
        const auto placeAt = [&](float line) {
            const Vec2 edge = straight.outside_[0];
            const Vec2 middle = edge + (Vec2(straight.outside_[1]) - edge) * 0.5f;
            const Vec2 place = middle + Vec2(straight.normal_) * ((line - 100) * straight.width_ / 100);
            car.x_ = place.x;
            car.y_ = place.y;
        };
        // The first update runs with no change under way, so it only measures the starting line.
        // The change and its time are set afterwards, so that update is not counted as a frame of
        // it.
        const auto begin = [&](float from, int to) {
            placeAt(from);
            car.changeLine_ = NO_LINE;
            car.UpdateMovingPosition();
            ASSERT_NEAR(car.movingLine_, from, 0.01f);
            car.changeLine_ = to;
            car.changeLineTime_ = 0;
            car.tackleCar_ = RefOf(other);
            car.tackleFinWait_ = 0;
        };
        struct Case {
            float from;
            int to;
            float reached;
            bool ends;
        };
        // Going from 20 to 80 the change ends from 76 upwards, so 76.1 ends it, 75.9 does not, and
        // overshooting to 95 does. Going from 80 to 20 the limit is 24, mirrored. A change from 50
        // to 50 has no side to come from, and 46.1 is within four of it.
        for (const auto& [from, to, reached, ends] : {Case{20, 80, 76.1f, true},
                                                      {20, 80, 75.9f, false},
                                                      {20, 80, 95, true},
                                                      {80, 20, 23.9f, true},
                                                      {80, 20, 24.1f, false},
                                                      {80, 20, 5, true},
                                                      {50, 50, 46.1f, true}}) {
            begin(from, to);
            placeAt(reached);
            car.UpdateMovingPosition();
            EXPECT_EQ(car.changeLine_, ends ? NO_LINE : to) << from << " to " << to << " at " << reached;
            // One update has run since the change began, so an unfinished one has counted 1, while
            // an ended one is back at 0.
            EXPECT_EQ(car.changeLineTime_, ends ? 0 : 1) << from << " to " << to << " at " << reached;
            EXPECT_EQ(car.tackleCar_ == nullptr, ends) << from << " to " << to << " at " << reached;
            // Ending the change also drops the tackled car and starts a wait of 20.
            EXPECT_EQ(car.tackleFinWait_, ends ? 20 : 0) << from << " to " << to << " at " << reached;
        }

        begin(20, 80);
        placeAt(50);
        for (int frame = 1; frame < 60; frame++) {
            car.UpdateMovingPosition();
            ASSERT_EQ(car.changeLine_, 80) << frame;
        }
        car.UpdateMovingPosition();
        EXPECT_EQ(car.changeLine_, NO_LINE);
        EXPECT_EQ(car.changeLineTime_, 0);
    }));
}

}  // namespace
}  // namespace game
