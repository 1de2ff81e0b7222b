// The rival teams' save records.
#include "game/core/records/team_data.h"

#include <gtest/gtest.h>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/exceptions.h"
#include "support/game_state.h"

namespace game {
namespace {

class TeamRecords : public test::GameState {};

/// A team made for a match comes back in its slot; a record that names another slot is damage and is refused.
TEST_F(TeamRecords, AMadeTeamComesBackInItsOwnSlotOnly) {
    TeamData made(3);
    made.type_ = TeamData::TYPE_CREATE;
    made.group_ = 2;
    made.driver_ = 41;
    made.name_ = "Blue Comets";
    ByteArrayOutputStream out;
    made.Serialize(out);

    ByteArrayInputStream in(out.ToByteArray());
    TeamData loaded(3);
    loaded.Deserialize(in);
    EXPECT_EQ(in.Available(), 0);
    EXPECT_EQ(loaded.type_, TeamData::TYPE_CREATE);
    EXPECT_EQ(loaded.id_, 3);
    EXPECT_EQ(loaded.group_, 2);
    EXPECT_EQ(loaded.driver_, 41);
    EXPECT_EQ(loaded.name_, "Blue Comets");

    // Read into the id, the record would stand in slot 5 as team 3, and every look-up by its id would reach another.
    ByteArrayInputStream moved(out.ToByteArray());
    TeamData elsewhere(5);
    EXPECT_THROW(elsewhere.Deserialize(moved), IllegalFileException);
    EXPECT_EQ(elsewhere.id_, 5);
}

/// A table line is read from its first cell, and loading it makes a freed slot a table team again.
TEST_F(TeamRecords, ATableLineIsReadFromItsFirstCell) {
    TeamData team(9, "12\t Red Owls \t1\t30\t4\tFast in the rain\t3");
    EXPECT_EQ(team.id_, 12);
    EXPECT_EQ(team.name_, "Red Owls");
    EXPECT_EQ(team.group_, 1);
    EXPECT_EQ(team.driver_, 30);
    EXPECT_EQ(team.color_, 4);
    EXPECT_EQ(team.explain_, "Fast in the rain");
    EXPECT_EQ(team.flag_, TeamData::FLAG_INIT_FIND | TeamData::FLAG_RIVAL);
    EXPECT_EQ(team.type_, TeamData::TYPE_NORMAL);

    team.type_ = TeamData::TYPE_RECYCLE;
    team.Load("13\tGreen Hares\t0\t-1\t2\t\t0");
    EXPECT_EQ(team.id_, 13);
    EXPECT_EQ(team.type_, TeamData::TYPE_NORMAL);
}

}  // namespace
}  // namespace game
