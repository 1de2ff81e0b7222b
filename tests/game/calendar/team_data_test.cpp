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

}  // namespace
}  // namespace game
