// What other players send: a damaged team snapshot or upload is refused as a whole, and never trips the game over a
// null, a bad index or a zero divisor.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "framework/base/byte_array_output_stream.h"
#include "framework/base/jstring.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/owner.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/online_team_data.h"
#include "game/core/records/team_data.h"
#include "game/online/battle_log.h"
#include "game/online/online_team.h"
#include "service/game_data_record.h"
#include "support/race_harness.h"

namespace game {
namespace {

// SendThePlayersTeam builds one valid snapshot and upload from a new game's team, and the tests
// hand OnlineTeam altered copies of them. Two tests pass random damage from MutateText or
// MutateBytes through ReceiveDamagedCopies, where an exception counts as a refusal and a reported
// misuse is a failure. The others change a chosen line, field or record and check the refusal or
// the value read back. The bodies run inside PlayNewGame because the records come from App().
constexpr int MUTATIONS = 3000;

/// The player's team as another player's game receives it: a snapshot text and the upload bytes.
struct Sent {
    String snapshot;
    Bytes upload;
};

// Takes the first car record that is not null and the first character that is a driver. The game
// must hold one of each, since both are dereferenced below.
Sent SendThePlayersTeam() {
    const Ref<Owner> owner = App().owner_;
    Ref<Car> car;
    for (const Ref<CarData>& body : App().carData_) {
        if (body) {
            car = Make<Car>(0, 0, body->id_);
            break;
        }
    }
    car->ResetSpeck(true);
    Ref<Character> driver;
    for (const Ref<Character>& person : App().characters_) {
        if (person && person->IsDriver()) {
            driver = person;
            break;
        }
    }
    const Array<int> simulator{10, 20, 30, 40};
    return {BattleLog::MakeInfo(*App().teamData_[TeamData::ID_PLAYER], 1200, owner, car, driver, simulator),
            OnlineTeam::PackUpload(*owner, *car, *driver)};
}

/// One to three characters of the text replaced by digits, signs or separators.
String MutateText(const std::string& text, std::mt19937& random) {
    constexpr std::string_view REPLACEMENTS = "0123456789-,|\nx ";
    std::string mutated = text;
    // The count is drawn once, in the initialiser, so a text gets one, two or three edits.
    for (unsigned edits = 1 + random() % 3; edits > 0; edits--) {
        const size_t at = random() % mutated.size();
        // One edit in four removes up to four characters, which shifts or joins fields; the rest
        // overwrite one. Positions count UTF-8 bytes, so an edit can also split a character.
        if (random() % 4 == 0) {
            mutated.erase(at, 1 + random() % 4);
        } else {
            mutated[at] = REPLACEMENTS[random() % REPLACEMENTS.size()];
        }
        // The next edit takes a remainder by the size, which must not be zero, so a text erased
        // completely becomes a single separator.
        if (mutated.empty()) mutated = "|";
    }
    return String(mutated.c_str());
}

Bytes MutateBytes(const Bytes& data, std::mt19937& random) {
    // The elements are writable even through a const Bytes, so the edits go to a clone and the
    // sent bytes stay whole for the next mutation.
    const Bytes mutated = data.Clone();
    for (unsigned edits = 1 + random() % 3; edits > 0; edits--) {
        // The mask is 1 to 255 and never 0, so an edit does change its byte: 0x41 with mask 1
        // becomes 0x40.
        mutated[static_cast<int>(random() % static_cast<unsigned>(mutated.Length()))] ^=
            static_cast<uint8_t>(1 + random() % 255);
    }
    return mutated;
}

/// Runs `receive` on every mutation, and fails on the first misuse that it trips over.
template <class Mutate, class Receive>
void ReceiveDamagedCopies(Mutate mutate, Receive receive) {
    std::string misuse;
    // A stored text cut inside a Shift_JIS character is refused by its decoding's own index error.
    SetMisuseObserver([&misuse](const Exception& error) {
        if (error.Message() != JString::CUT_SJIS_MESSAGE) misuse = error.ToString().Utf8();
    });
    // The fixed seed gives the same mutations on each run, so the number in a failure message
    // leads back to the same damaged copy.
    std::mt19937 random(1);
    int refused = 0;
    // The loop ends after the first misuse, which keeps one fault from being reported for each
    // later mutation.
    for (int i = 0; i < MUTATIONS && misuse.empty(); i++) {
        try {
            receive(mutate(random));
        } catch (const Exception&) {
            // Refusing is a valid outcome, as is reading the copy without an exception; only the
            // observer's report decides failure.
            refused++;
        }
        EXPECT_EQ(misuse, "") << "mutation " << i;
    }
    // The observer holds a reference to the local misuse string, so it has to be removed before
    // this function returns.
    SetMisuseObserver(nullptr);
    // Without one refusal the damage would not have reached the reader's checks, and the loop
    // would prove little.
    EXPECT_GT(refused, 0);
}

TEST(ReceivedRecords, ADamagedSnapshotIsRefusedOrRead) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const Sent sent = SendThePlayersTeam();
        // The undamaged snapshot must read first, or the refusals below would say nothing about
        // the damage.
        EXPECT_NO_THROW(OnlineTeam{sent.snapshot});
        const std::string text = sent.snapshot.Utf8();
        ReceiveDamagedCopies([&](std::mt19937& random) { return MutateText(text, random); },
                             [](const String& snapshot) { OnlineTeam{snapshot}; });
    }));
}

TEST(ReceivedRecords, ADamagedUploadIsRefusedOrRead) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const Sent sent = SendThePlayersTeam();
        EXPECT_NO_THROW(OnlineTeam(sent.snapshot).UnpackUpload(sent.upload));
        // Each upload goes into a newly read team, so what a refused one left half unpacked cannot
        // affect the next.
        ReceiveDamagedCopies([&](std::mt19937& random) { return MutateBytes(sent.upload, random); },
                             [&](const Bytes& upload) { OnlineTeam(sent.snapshot).UnpackUpload(upload); });
    }));
}

TEST(ReceivedRecords, ASnapshotWithoutADriverIsRefused) {
    EXPECT_TRUE(test::PlayNewGame([] {
        String snapshot;
        for (const String& line : SendThePlayersTeam().snapshot.Split(u'\n')) {
            // Both the owner's and the driver's lines go. The string starts null, which marks the
            // first kept line, so that no line break is put before it.
            if (line.StartsWith("ow|") || line.StartsWith("dr|")) continue;
            snapshot = snapshot.IsNull() ? line : snapshot + "\n" + line;
        }
        EXPECT_THROW(OnlineTeam{snapshot}, FormatException);
    }));
}

TEST(ReceivedRecords, ABuiltInRowWithoutADriverToLendItsBodyLeavesTheTeamAsItWas) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const Ref<OnlineTeam> team = App().defaultOnlineTeams_[0];
        const String name = team->name_;
        const Ref<OnlineTeamData> other = App().onlineTeamData_[1];
        // No driver matches gender 7, so Set finds no body to lend. The record is shared through
        // App(), hence the old value is kept and put back.
        const int gender = std::exchange(other->ownerGender_, 7);
        EXPECT_THROW(team->Set(other), InvalidOperationException);
        other->ownerGender_ = gender;
        // The refusal must come before the team takes over the other row's data or name.
        EXPECT_EQ(team->data_, App().onlineTeamData_[0]);
        EXPECT_EQ(team->name_, name);
    }));
}

TEST(ReceivedRecords, ASnapshotNamingASkillThisGameLacksIsRefused) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const Sent sent = SendThePlayersTeam();
        const Array<String> lines = sent.snapshot.Split(u'\n');
        for (const char* pairs : {"99999,1", "-1,1"}) {
            String snapshot;
            for (const String& line : lines) {
                // Everything up to the driver line's last bar stays, and the pair replaces the
                // final field: one skill id is far too large, the other negative.
                const String read =
                    line.StartsWith("dr|") ? line.Substring(0, line.LastIndexOf(u'|') + 1) + pairs : line;
                snapshot = snapshot.IsNull() ? read : snapshot + "\n" + read;
            }
            EXPECT_THROW(OnlineTeam{snapshot}, FormatException) << pairs;
        }
    }));
}

TEST(ReceivedRecords, ATeamNameWithTheSnapshotsSeparatorsReadsBack) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const Sent sent = SendThePlayersTeam();
        OnlineTeam team(sent.snapshot);
        team.name_ = "A,B|C\nD";
        // Raw separators would split the name into further fields or lines, so comma and bar come
        // back as full-width forms and the line break as a space.
        EXPECT_EQ(OnlineTeam(team.PackInfo()).name_, "A，B｜C D");
    }));
}

TEST(ReceivedRecords, ATeamNameOpensNoTagFromTheSnapshotOrTheNameColumn) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const Sent sent = SendThePlayersTeam();
        OnlineTeam sender(sent.snapshot);
        sender.name_ = "<co=ff0000>Ann<pic=gldwpn>";
        EXPECT_EQ(OnlineTeam(sender.PackInfo()).name_, "＜co=ff0000＞Ann＜pic=gldwpn＞");

        // Without a name in the snapshot, the one of the record stays.
        const String withoutName = sent.snapshot.Substring(sent.snapshot.IndexOf(u'\n') + 1);
        GameDataRecord row;
        row.Add("t_user.name", String("<co=255,0,0>Bo"));
        row.Add("s_info", withoutName);
        EXPECT_EQ(OnlineTeam(row).name_, "＜co=255,0,0＞Bo");
    }));
}

TEST(ReceivedRecords, ASnapshotReadsBackAndItsSimulatorLineIsLenient) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const Sent sent = SendThePlayersTeam();
        const OnlineTeam team(sent.snapshot);
        EXPECT_EQ(team.PackInfo(), sent.snapshot);
        EXPECT_EQ(team.leaguePoint_, 1200);
        EXPECT_TRUE(team.simulator_.SameElements({10, 20, 30, 40}));
        // With no line break at the end, the last one in the text stands before the simulator
        // line, and the cut below relies on that.
        EXPECT_FALSE(sent.snapshot.EndsWith("\n"));

        const String head = sent.snapshot.Substring(0, sent.snapshot.LastIndexOf(u'\n'));
        // Of five values the first four count: 7 is read, x becomes 0, 9 and 10 are read, and 11
        // is dropped.
        EXPECT_TRUE(OnlineTeam(head + "\nsim|7,x,9,10,11").simulator_.SameElements({7, 0, 9, 10}));
        // Values missing from the line are filled with 0.
        EXPECT_TRUE(OnlineTeam(head + "\nsim|5").simulator_.SameElements({5, 0, 0, 0}));
    }));
}

}  // namespace
}  // namespace game
