// One tick of an actor's move: its speed, its facing, and the braking of town traffic behind another actor.
#include <cmath>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/exceptions.h"
#include "game/base/actors.h"
#include "game/base/bsp_map.h"
#include "game/base/isometric.h"
#include "game/core/chip_lines.h"
#include "game/core/records/character.h"
#include "game/screen/game_form.h"
#include "map_fixture.h"

namespace game {
namespace {

class Movement : public MapTest {};

TEST_F(Movement, AMoveStepsTowardItsTargetAndStopsWithinHalfAPixel) {
    struct Case {
        // The speed asked for. 0 and 0.1 both fall back to the actor's own speed, and a negative
        // value puts the actor on its target at once.
        float rapid;
        float distance;  ///< To the right of the actor.
        bool arrived;
        float vx;  ///< After the move, from 7 before it.
        float x;
    };
    // Move sets the velocity for the tick but leaves the position alone, so x stays at 100 except
    // when teleporting. At speed 3 a target 2 away gives a velocity of 2, so the step does not
    // overshoot, and one 0.4 away counts as reached.
    const Case cases[] = {
        {0.0f, 10.0f, false, Human::DEFAULT_SPEED, 100.0f},  // the actor's own speed
        {0.1f, 10.0f, false, Human::DEFAULT_SPEED, 100.0f},
        {3.0f, 10.0f, false, 3.0f, 100.0f},
        {3.0f, 2.0f, false, 2.0f, 100.0f},   // the last step is shortened
        {3.0f, 0.4f, true, 7.0f, 100.0f},    // arrived, the velocity left as it was
        {-1.0f, 50.0f, true, 7.0f, 150.0f},  // teleported
    };
    for (const Case& c : cases) {
        const Ref<Human> actor = app::CreateHuman(Human::TYPE_HUMAN, -1);
        actor->x_ = 100.0f;
        actor->y_ = 100.0f;
        actor->vx_ = 7.0f;
        EXPECT_EQ(actor->Move(100.0f + c.distance, 100.0f, c.rapid), c.arrived) << c.rapid << " " << c.distance;
        EXPECT_NEAR(actor->vx_, c.vx, 1e-4) << c.rapid << " " << c.distance;
        EXPECT_EQ(actor->x_, c.x) << c.rapid << " " << c.distance;
    }
}

TEST_F(Movement, AnActorsIndexBoxIsCentredOnItAndStandsByItsGround) {
    struct Case {
        int type;
        float side;
        float top;  ///< above the ground
    };
    for (const Case& c : {Case{Human::TYPE_VEHICLE, 50.0f, 43.0f}, Case{Human::TYPE_HUMAN, 40.0f, 40.0f}}) {
        const Ref<Human> actor = app::CreateHuman(c.type, -1);
        actor->x_ = 100.0f;
        actor->y_ = 200.0f;
        RectF box;
        // Asserted, since the box is only worth comparing once it has been filled in.
        ASSERT_TRUE(actor->GetBspRect(box));
        const float ground = actor->y_ - static_cast<float>(actor->GetHeight());
        // For an actor at x = 100 a vehicle's box runs from 75 to 125 and reaches 50 - 43 = 7
        // below the ground, while a person's runs from 80 to 120 and ends exactly on it.
        EXPECT_EQ(box, RectF(100.0f - c.side / 2, ground - c.top, c.side, c.side)) << c.type;
    }
}

TEST_F(Movement, AStoredActorOfAnUnknownKindIsADamagedRecord) {
    const Ref<Human> actor = app::CreateHuman(Human::TYPE_HUMAN, -1);
    ByteArrayOutputStream out;
    actor->Serialize(out);
    Bytes record = out.ToByteArray();
    constexpr int KIND = 6;  // after the id and the character
    // TYPE_END is the first value past the known kinds, and 255 is stored as a byte with all bits
    // set. Only this byte changes between the rounds, so one record serves for both.
    for (const int kind : {Human::TYPE_END, 255}) {
        record[KIND] = static_cast<int8_t>(kind);
        ByteArrayInputStream in(record);
        EXPECT_THROW(Make<Human>()->Deserialize(in), IllegalFileException) << kind;
    }
}

TEST_F(Movement, AFacingFollowsTheGridAxisNearerToTheVelocity) {
    struct Case {
        float vx, vy;
        int facing;
    };
    // The grid axes run two across for one down, so (30, 15) lies exactly on one. The two steep
    // velocities at the end are opposite to each other and still share DIR_UP, the facing of an
    // actor without velocity.
    const Case cases[] = {
        {30, 15, Human::DIR_RIGHT}, {-30, -15, Human::DIR_LEFT}, {-30, 15, Human::DIR_DOWN},
        {30, -15, Human::DIR_UP},   {0, 0, Human::DIR_UP},       {2, -3, Human::DIR_UP},  // between two axes
        {-2, 3, Human::DIR_UP},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Human::GetHumanDirect(c.vx, c.vy), c.facing) << c.vx << "," << c.vy;
    }
}

TEST_F(Movement, APersonOfTheBandParadesSlowlyOnlyWithinTheSite) {
    Lay(true, Picture(8, std::string(8, '.')));
    // Origin and size: the site covers cells 2 to 5 both ways. As the first column and row are
    // left out, 3 to 5 are slow, at half of 2.23.
    App().mapFactory_->lot_ = {2, 2, 4, 4};
    App().characters_ = {Make<Character>(0)};
    // The flag sits on the character, so the person below is created with character index 0
    // instead of the -1 used elsewhere.
    App().characters_[0]->flag_ |= Character::FLAG_CHINDON;
    struct Case {
        Int2 cell;
        float speed;
    };
    // The site's left column and top row count as outside it.
    const Case cases[] = {{{3, 3}, 1.115f}, {{5, 5}, 1.115f}, {{2, 3}, 2.23f}, {{3, 2}, 2.23f}, {{7, 7}, 2.23f}};
    for (const Case& c : cases) {
        const Ref<Human> person = app::CreateHuman(Human::TYPE_HUMAN, 0);
        const Int2 centre = app::GetCellCenter(c.cell[0], c.cell[1]);
        person->x_ = static_cast<float>(centre[0]);
        person->y_ = static_cast<float>(centre[1]);
        EXPECT_NEAR(person->GetMoveSpeed(), c.speed, 1e-4) << c.cell[0] << "," << c.cell[1];
    }
}

TEST_F(Movement, ARoadChipFrameBeyondTheEdgeTableTakesItsLinesAgainInTurn) {
    App().mapRace_ = Lay(false, {"="});
    const Ref<MapChip> road = App().mapRace_->mapchips_[0][0][0];
    // The two heights that are tried, 6 and 20 below the chip's drawing origin, lie on either side
    // of its middle line.
    const auto onGrass = [&](int frame, int dy) {
        road->SetFrame(frame);
        const Ref<Human> actor = app::CreateHuman(Human::TYPE_HUMAN, -1);
        actor->x_ = static_cast<float>(road->GetDrawX() + 30);
        actor->y_ = static_cast<float>(road->GetDrawY() + dy);
        return actor->CheckOnMapchip(ChipModel::FLAG_LOWEST, false);
    };
    // Frame 7 parts the chip along a line across its middle, frame 10 along the same line reversed; frame 0 has none.
    for (const int frame : {7, 10, 0}) {
        for (const int dy : {6, 20}) {
            // One table length further on must give the same lines as the frame itself.
            const int beyond = frame + static_cast<int>(app::ROAD_COLLISION.size());
            EXPECT_EQ(onGrass(beyond, dy), onGrass(frame, dy)) << beyond << " at " << dy;
        }
    }
    // Equal answers alone would also come from a check that ignores the position; here the two
    // points must differ.
    EXPECT_NE(onGrass(50, 6), onGrass(50, 20));
}

class Traffic : public Movement {
protected:
    Traffic() {
        App().frmGame_ = Make<GameForm>();
        // UpdateBreak finds the actors ahead through this index, so the form and the index must
        // exist before an actor is placed.
        App().frmGame_->bspHuman_ = Make<BspMap<Human>>(80, 80);
    }
    ~Traffic() override { App().frmGame_ = nullptr; }

    // The coordinates are set before Add, because an actor's place in the index follows from them.
    static Ref<Human> Place(int type, float x, float vx) {
        const auto actor = Make<Human>(type, -1);
        actor->x_ = x;
        actor->y_ = 300.0f;
        actor->vx_ = vx;
        App().frmGame_->bspHuman_->Add(actor);
        return actor;
    }
};

TEST_F(Traffic, AVehicleBrakesHarderTheCloserTheActorAheadIs) {
    struct Case {
        float gap;  ///< From the vehicle's next position to the actor ahead.
        float accel;
    };
    const Case cases[] = {{40.0f, 0.9f}, {20.0f, 0.8f}, {10.0f, 0.0f}};
    for (const Case& c : cases) {
        // A fresh index for each case, or the actors of the previous one would still be in the
        // way.
        App().frmGame_->bspHuman_ = Make<BspMap<Human>>(80, 80);
        const Ref<Human> vehicle = Place(Human::TYPE_VEHICLE, 300.0f, 6.0f);
        vehicle->accel_ = 1.0f;
        // The vehicle stands at 300 and moves by 6, so the gap is counted from 306. The actor
        // ahead has to be moving to be braked for.
        Place(Human::TYPE_HUMAN, 306.0f + c.gap, 1.0f);
        vehicle->UpdateBreak(0);
        EXPECT_NEAR(vehicle->accel_, c.accel, 1e-4) << c.gap;
        // The braking factor is applied to the velocity in the same tick: a gap of 20 leaves 6 *
        // 0.8 = 4.8.
        EXPECT_NEAR(vehicle->vx_, 6.0f * c.accel, 1e-4) << c.gap;
    }
}

TEST_F(Traffic, AStoppedVehicleGetsGoingByATenthATickOnceNothingAheadMoves) {
    const Ref<Human> vehicle = Place(Human::TYPE_VEHICLE, 300.0f, 6.0f);
    // The next position, 306, is only 4 short of this actor, well within the gap that stops a
    // vehicle dead.
    const Ref<Human> ahead = Place(Human::TYPE_VEHICLE, 310.0f, 6.0f);
    vehicle->UpdateBreak(0);
    EXPECT_EQ(vehicle->accel_, 0.0f);
    EXPECT_EQ(vehicle->vx_, 0.0f);

    ahead->vx_ = 0.0f;
    for (const float accel : {0.1f, 0.2f, 0.3f}) {
        // UpdateBreak scales the velocity in place, so full speed is set again before each tick,
        // while accel_ carries over and grows from 0 by 0.1.
        vehicle->vx_ = 6.0f;
        vehicle->UpdateBreak(0);
        EXPECT_NEAR(vehicle->accel_, accel, 1e-4);
        EXPECT_EQ(vehicle->breakFrame_, 0);
    }
}

}  // namespace
}  // namespace game
