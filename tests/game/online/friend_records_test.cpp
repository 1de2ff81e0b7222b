// What the game keeps of friends: names and teams as the server sends them, and the orbs that friends give while the
// friend list cannot be fetched.
#include <gtest/gtest.h>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/data_error.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/owner.h"
#include "game/core/records/aub_bonus_data.h"
#include "game/core/records/car_data.h"
#include "game/core/save_slots.h"
#include "game/online/friend.h"
#include "game/online/game_friend.h"
#include "game/online/game_friend_manager.h"
#include "game/online/my_friend.h"
#include "support/race_harness.h"

namespace game {
namespace {

TEST(FriendRecords, TheGamesManagerIsTheRegisteredOneUntilItGoes) {
    const MyFriend& registered = MyFriend::GetInstance();
    EXPECT_EQ(FriendData::GetInstance(), &registered);
    MyFriend::Discard();
    EXPECT_EQ(FriendData::GetInstance(), nullptr);
}

TEST(FriendRecords, ANicknameFromTheServerOpensNoTag) {
    const auto person = Make<Friend>(String("12|%3Cco%3D255%2C0%2C0%3EAnn%3C%2Fco%3E|3|25"));
    EXPECT_EQ(person->name_, "＜co=255,0,0＞Ann＜/co＞\b");
    EXPECT_EQ(person->state_, Friend::STATE_FRIEND);
    EXPECT_EQ(person->minute_, 25);
}

TEST(FriendRecords, AnEntryWithOnlyAnIdIsAnApplicantWithoutAName) {
    const auto applicant = Make<Friend>(String("34"));
    EXPECT_EQ(applicant->friendId_, "34");
    EXPECT_EQ(applicant->name_, "\b");
    EXPECT_EQ(applicant->state_, Friend::STATE_APPLY);
    EXPECT_EQ(applicant->minute_, 0);

    ByteArrayOutputStream os;
    Make<Friend>(String("12|Ann|3|25|7"))->Serialize(os);
    ByteArrayInputStream stream(os.ToByteArray());
    Friend read;
    read.Deserialize(stream);
    EXPECT_EQ(read.friendId_, "12");
    EXPECT_EQ(read.name_, "Ann\b");
    EXPECT_EQ(read.state_, Friend::STATE_FRIEND);
    EXPECT_EQ(read.minute_, 25);
    EXPECT_EQ(read.updated_, 7);

    EXPECT_FALSE(FriendData::IsEffectiveRegistName("   ", -1));
    EXPECT_FALSE(FriendData::IsEffectiveRegistName("Annabel", 6));
    EXPECT_TRUE(FriendData::IsEffectiveRegistName("Annabel", 7));
}

int FirstBody() {
    for (const Ref<CarData>& body : App().carData_) {
        if (body) return body->id_;
    }
    return -1;
}

/// A stored team of the player's own look, but of the given career.
void WriteTeam(OutputStream& os, int friendId, int career) {
    GameFriend team;
    team.friendId_ = friendId;
    team.name_ = "Pals";
    team.owner_ = Make<Owner>(App().owner_->gender_, App().owner_->head_, career);
    team.carId_ = FirstBody();
    team.Serialize(os);
}

TEST(FriendRecords, AStoredTeamThatTheTablesDoNotKnowIsDroppedOnceTheyAreLoaded) {
    EXPECT_TRUE(test::PlayNewGame([] {
        ByteArrayOutputStream stored;
        StreamUtil::WriteInt(stored, 2);
        WriteTeam(stored, 1, App().owner_->career_);
        WriteTeam(stored, 2, App().careerData_.Length());
        StreamUtil::WriteInt(stored, 0);
        GameFriendManager& teams = GameFriendManager::GetInstance();
        teams.Read(stored.ToByteArray());
        ASSERT_TRUE(teams.Contains(2));

        teams.DropUnknownLooks();
        EXPECT_TRUE(teams.Contains(1));
        EXPECT_FALSE(teams.Contains(2));
        teams.Read(Bytes(0));
    }));
}

/// Teams read from the system save before the tables are loaded are checked against them once they are.
TEST(FriendRecords, TeamsReadBeforeTheTablesAreCheckedAtTheLoading) {
    Bytes stored;
    EXPECT_TRUE(test::PlayNewGame([&] {
        ByteArrayOutputStream os;
        StreamUtil::WriteInt(os, 2);
        WriteTeam(os, 1, App().owner_->career_);
        WriteTeam(os, 2, App().careerData_.Length());
        StreamUtil::WriteInt(os, 0);
        stored = os.ToByteArray();
    }));
    GameFriendManager& teams = GameFriendManager::GetInstance();
    teams.Read(stored);
    ASSERT_TRUE(teams.Contains(2));
    EXPECT_TRUE(test::PlayNewGame([&] {
        EXPECT_TRUE(teams.Contains(1));
        EXPECT_FALSE(teams.Contains(2));
        teams.Read(Bytes(0));
    }));
}

TEST(FriendRecords, OrbsLastSeenStayWhileTheFriendListIsNotKnown) {
    EXPECT_TRUE(test::PlayNewGame([] {
        MyFriend& friends = MyFriend::GetInstance();
        friends.friendList_.Clear();
        SaveInt(SAVEI_FRIENDAUB_SPHERE) = 20;

        // A registered player whose list has not been fetched in this run.
        friends.SetFriendName("Ann");
        ASSERT_FALSE(friends.IsFriendListKnown());
        app::UpdateFriendAub();
        EXPECT_EQ(SaveInt(SAVEI_AUB_SPHERE), 20);
        EXPECT_EQ(SaveInt(SAVEI_FRIENDAUB_SPHERE), 20);

        // Without a nickname the empty list is the whole truth.
        friends.SetFriendName("");
        app::UpdateFriendAub();
        EXPECT_EQ(SaveInt(SAVEI_AUB_SPHERE), 0);
        EXPECT_EQ(SaveInt(SAVEI_FRIENDAUB_SPHERE), 0);
    }));
}

TEST(FriendRecords, EachSlotAddsItsStepOfTheBonusCutToATenthAndASaveKeepsTheSlotsThatTheTableHas) {
    AubBonusData speed("\t\t\t\t0\tSpeed\t0\t16\t10\t1,0,0\tFaster.\t0");
    speed.NewGame();
    constexpr std::array STEPS{0.8f, 0.7f, 0.5f, 0.3f};
    for (int slot = 0; slot < 16; slot++) {
        EXPECT_FLOAT_EQ(speed.power_[slot], STEPS[slot / 4]) << slot;
        EXPECT_EQ(speed.aubs_[slot], AUB_SPHERE);
    }
    // The sums of the steps in floats fall just short, and are shown cut to a tenth.
    const auto shown = [&speed](int filled) {
        for (int slot = 0; slot < 16; slot++) {
            speed.SetAub(slot, slot < filled);
        }
        return ToInt(speed.GetValue() * 10);
    };
    EXPECT_EQ(shown(7), 52);
    EXPECT_EQ(shown(8), 59);
    EXPECT_EQ(shown(16), 92);

    // Two slots more than the table has are skipped; only a 1 sets a slot.
    ByteArrayOutputStream stored;
    StreamUtil::WriteInt(stored, 18);
    for (int slot = 0; slot < 18; slot++) {
        StreamUtil::WriteInt(stored, AUB_SQUARE);
        StreamUtil::WriteByte(stored, slot == 0 ? 1 : slot == 1 ? 2 : 0);
    }
    ByteArrayInputStream input(stored.ToByteArray());
    speed.Deserialize(input);
    EXPECT_EQ(speed.aubs_[15], AUB_SQUARE);
    EXPECT_TRUE(speed.setup_[0]);
    EXPECT_FALSE(speed.setup_[1]);
    EXPECT_FLOAT_EQ(speed.GetValue(), 0.8f);
    EXPECT_EQ(input.Available(), 0);

    // A table line of fewer slots than the curve, or without orb weights, is a fault of the table; the bare record of a
    // line that is gone has no slots and is none.
    AubBonusData grip("\t\t\t\t1\tGrip\t0\t15\t10\t1,0,0\tSure.\t0");
    EXPECT_THROW(grip.NewGame(), DataErrorException);
    AubBonusData weightless("\t\t\t\t3\tGrip\t0\t16\t10\t\tSure.\t0");
    EXPECT_THROW(weightless.NewGame(), DataErrorException);
    AubBonusData bare(2);
    EXPECT_NO_THROW(bare.NewGame());
}

}  // namespace
}  // namespace game
