// The plan a car makes for each section: a braking point on a straight, an entry and an arc in a corner.
#include <gtest/gtest.h>

#include "game/race/bend.h"
#include "game/race/race_car.h"
#include "game/race/race_route_node.h"
#include "support/race_harness.h"

namespace game {
namespace {

using Node = RaceRouteNode;

std::vector<int> Flags(const Human& car) {
    std::vector<int> flags;
    for (const Ref<Node>& node : car.route_) {
        flags.push_back(node->flag_);
    }
    return flags;
}

TEST(RacingLine, AStraightPlansOneBrakingPointAndACornerAnEntryAndAnArc) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        ASSERT_TRUE(race.RunToStart());
        Human& car = race.Player();
        ASSERT_TRUE(CourseRing::IsCorner(car.targetSection_));

        // On the straight: one node, its earlier passing point 25 pixels further back along its facing.
        car.route_.Clear();
        car.driftSection_ = -1;
        car.MakeRoute();
        ASSERT_EQ(Flags(car), std::vector<int>{Node::FLAG_BRAKE | Node::FLAG_SECTION});
        const Node& braking = *car.route_[0];
        ASSERT_TRUE(braking.posture_.has_value());
        const Vec2 back = Vec2(*braking.posture_) - Vec2(braking.pos_);
        EXPECT_NEAR(back.Dot(Vec2(braking.vec_)), -25, 0.01);
        EXPECT_EQ(braking.cornerSection_, car.targetSection_);

        car.route_.Clear();
        car.driftSection_ = car.targetSection_;
        car.MakeRoute();
        EXPECT_EQ(Flags(car), std::vector<int>{Node::FLAG_DRIFT | Node::FLAG_SECTION});
        car.driftSection_ = -1;

        // Remaking a corner's arc on a straight leaves the plan alone.
        car.RemakeRouteInCorner();
        EXPECT_EQ(car.route_.Size(), 1);

        ASSERT_TRUE(race.RunUntil([&] { return CourseRing::IsCorner(car.GetThisSection()); }));
        car.route_.Clear();
        car.MakeRoute();
        std::vector<int> flags = Flags(car);
        ASSERT_EQ(flags.size(), 2u);
        // Close chicanes take the speed off both nodes, and only then.
        const int speed = flags[0] & Node::FLAG_SPEED;
        EXPECT_EQ(flags[1] & Node::FLAG_SPEED, speed);
        EXPECT_EQ(flags[0], Node::FLAG_MOVE | Node::FLAG_LINEMOVE | speed);
        EXPECT_EQ(flags[1], Node::FLAG_MOVE | Node::FLAG_SECTION | Node::FLAG_CIRCLE | speed);
        ASSERT_TRUE(car.route_[1]->circleCenter_.has_value());

        // Remaking the braking point in a corner leaves the plan alone.
        car.RemakeRouteInStraight();
        EXPECT_EQ(Flags(car), flags);

        // Pointing one way or the other, the car finds no arc ahead of it and steers at the apex for a while, the
        // longer the slower it goes.
        for (const auto& [speed, wait] : {std::pair{5.0f, 5}, std::pair{25.0f, 2}}) {
            car.rapid_ = speed;
            std::vector<int> waits;
            for (const float turn : {0.0f, 180.0f}) {
                car.rotate_ += turn;
                car.RemakeRouteInCorner();
                ASSERT_FALSE(car.route_.IsEmpty());
                const Node& node = *car.route_[0];
                if (node.flag_ == (Node::FLAG_MOVE | Node::FLAG_SECTION | Node::FLAG_CURVE)) {
                    waits.push_back(node.remakeRouteWait_);
                }
            }
            EXPECT_FALSE(waits.empty()) << "speed " << speed;
            for (const int w : waits) {
                EXPECT_EQ(w, wait) << "speed " << speed;
            }
        }
    }));
}

}  // namespace
}  // namespace game
