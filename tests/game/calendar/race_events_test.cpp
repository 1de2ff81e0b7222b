// The race events of a new game over the packaged tables: what discovery, a save and the drawn fields leave behind.
#include <gtest/gtest.h>

#include <set>

#include "../staff/staff_fixture.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/exceptions.h"
#include "framework/text/language.h"
#include "game/calendar/draws.h"
#include "game/calendar/entries.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/team_data.h"
#include "game/core/save_slots.h"
#include "game/mainscreen/scripts.h"
#include "game/screen/popup_messages.h"
#include "support/game_state.h"
#include "support/race_harness.h"

namespace game {
namespace {

// Skips empty slots and returns the first match in table order, or null when there is none, which
// is why callers assert the result before using it. The entry is the live one from the table, so
// changes made through it change the running game.
Ref<EntryData> FirstWhere(const std::function<bool(const EntryData&)>& wanted) {
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (entry && wanted(*entry)) return entry;
    }
    return nullptr;
}

class ChartInfo : public test::GameState {};

TEST_F(ChartInfo, TheScalesAreReadFromTrimmedLines) {
    // The text mixes a heading, padded cells, both kinds of line ending and a line of blanks. Only
    // the two rows of numbers may leave a trace: " 3,1,80 " sets the scale of map 3, stage 1 to
    // 80.
    app::LoadChartMapInfo("course,stage,scale\r\n 3,1,80 \r\n   \r\n12,4,65\n");
    ASSERT_TRUE(App().mapInfo_[3][1]);
    EXPECT_EQ(App().mapInfo_[3][1][app::MAPINFO_SCALE], 80);
    ASSERT_TRUE(App().mapInfo_[12][4]);
    EXPECT_EQ(App().mapInfo_[12][4][app::MAPINFO_SCALE], 65);
    // A stage that no line names stays empty, even when another stage of the same map has been
    // read.
    EXPECT_FALSE(App().mapInfo_[3][0]);
}

TEST(RaceEvents, APrizeForTakingPartThatTheTableLeavesOpenIsPaidFromTheFirstRace) {
    // An ASSERT inside the lambda leaves only the lambda, so the result of PlayNewGame is checked
    // separately out here.
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const Ref<EntryData> race =
            FirstWhere([](const EntryData& entry) { return entry.type_ == EntryData::TYPE_FREE; });
        ASSERT_TRUE(race);
        const int money = app::PackElements(DataPack(App().itemData_[ItemData::ID_MONEY]));
        // A count of zero marks the prize as open. It has to be in place before NewGame, which
        // fills in the amount here and carries the same amount into partic_.
        race->prizeParticFirst_ = {{money, 0}};
        race->NewGame();
        const int derived = race->prizeParticFirst_[0][EntryData::PRIZE_COUNT];
        EXPECT_GE(derived, 600);
        EXPECT_EQ(race->partic_[0][EntryData::PRIZE_COUNT], derived);
    }));
}

TEST(RaceEvents, AHallOfFameSeriesFoundAfreshHasTheWeatherOfItsNewCircuits) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const Ref<EntryData> series = FirstWhere([](const EntryData& entry) {
            return entry.IsGrandPrix() && entry.Check(EntryData::FLAG_FAME) && entry.circuits_.Length() > 1;
        });
        ASSERT_TRUE(series);
        // Discovery replaces the rounds, so the cells are read only afterwards; weather kept from
        // the old circuits would differ from them.
        series->Find(false);
        for (int round = 0; round < series->circuits_.Length(); round++) {
            const Array<int> cells = series->circuits_[round];
            EXPECT_EQ(series->weathers_[round], cells[EntryData::CIRCUIT_WEATHER]) << round;
            // A zero cell sets no temperature of its own, so there is nothing to compare the round
            // with.
            if (cells[EntryData::CIRCUIT_TEMPER] != 0) {
                EXPECT_EQ(series->temperatures_[round], cells[EntryData::CIRCUIT_TEMPER]) << round;
            }
        }
    }));
}

TEST(RaceEvents, RivalsDrawnAtDiscoveryComeBackFromTheSave) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        // The race must be one whose rival figures the table leaves empty. Otherwise the loaded
        // race could take them from the table, and the test would pass without the save having
        // kept anything.
        const Ref<EntryData> race = FirstWhere([](const EntryData& entry) {
            return entry.isMainSpeckEmpty_ && entry.state_ == EntryData::STATE_UNFINDED &&
                   entry.type_ != EntryData::TYPE_COLLABO_RACE;
        });
        ASSERT_TRUE(race);
        // As a free race that has not been raised, the rest of it follows the table when it loads.
        race->type_ = EntryData::TYPE_FREE;
        race->Find(false);
        const int speed = race->racers_[0][EntryData::RACER_SPEED];
        ASSERT_GT(speed, 0);

        ByteArrayOutputStream out;
        race->Serialize(out);
        ByteArrayInputStream in(out.ToByteArray());
        // The second race starts from the table's source row alone, so the drawn speed can reach
        // it only through the stream.
        const auto loaded = Make<EntryData>(race->sort_, App().entrySource_[race->sort_]);
        loaded->Deserialize(in);
        // Reading must use up exactly what was written; bytes left over would be taken for the
        // start of the next record.
        EXPECT_EQ(in.Available(), 0);
        EXPECT_EQ(loaded->racers_[0][EntryData::RACER_SPEED], speed);
        EXPECT_EQ(loaded->level_, race->level_);
    }));
}

enum class Damage { ShortRacer, ShortRound, UnknownCircuit };

TEST(RaceEvents, ASavedRaceWithDamagedRowsIsRefused) {
    for (const Damage damage : {Damage::ShortRacer, Damage::ShortRound, Damage::UnknownCircuit}) {
        SCOPED_TRACE(static_cast<int>(damage));
        EXPECT_TRUE(test::PlayNewGame([damage] {
            test::BeginNewGame();
            const Ref<EntryData> race =
                FirstWhere([](const EntryData& entry) { return entry.type_ == EntryData::TYPE_FREE; });
            ASSERT_TRUE(race);
            race->levelupCount_ = 1;  // a raised race keeps its stored rows
            // The new length equals the index of the speed cell, so the row ends just before it.
            if (damage == Damage::ShortRacer) race->racers_[0] = Array<int>(EntryData::RACER_SPEED);
            // This row keeps its circuit id as the last cell and loses everything behind it,
            // whereas the next case keeps the full length and spoils only the id.
            if (damage == Damage::ShortRound) race->circuits_[0] = Array<int>(EntryData::CIRCUIT_ID + 1);
            if (damage == Damage::UnknownCircuit) race->circuits_[0][EntryData::CIRCUIT_ID] = 1 << 20;
            ByteArrayOutputStream out;
            race->Serialize(out);
            ByteArrayInputStream in(out.ToByteArray());
            const auto loaded = Make<EntryData>(race->sort_, App().entrySource_[race->sort_]);
            // Writing stays outside the expectation: the damaged race must still serialize, and
            // only reading it back may throw.
            EXPECT_THROW(loaded->Deserialize(in), quorvel::IllegalFileException);
        }));
    }
}

TEST(RaceEvents, AnUnraisedMainGrandPrixLoadsItsRoundsFromTheTableWhateverTypeWasStored) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        // The main flag and a levelupCount_ of zero pick the race, and neither is changed below.
        // Only the type is, so the table's rounds must win without the help of the stored type.
        const Ref<EntryData> race = FirstWhere(
            [](const EntryData& entry) { return entry.Check(EntryData::FLAG_MAINGP) && entry.levelupCount_ == 0; });
        ASSERT_TRUE(race);
        const int tableLaps = race->circuits_[0][EntryData::CIRCUIT_LAPS];
        race->type_ = EntryData::TYPE_SPECIAL_GP;
        // Seven laps more make the stored round differ from the table's, so the final check can
        // tell which of the two was loaded.
        race->circuits_[0][EntryData::CIRCUIT_LAPS] = tableLaps + 7;
        ByteArrayOutputStream out;
        race->Serialize(out);
        ByteArrayInputStream in(out.ToByteArray());
        const auto loaded = Make<EntryData>(race->sort_, App().entrySource_[race->sort_]);
        loaded->Deserialize(in);
        EXPECT_EQ(loaded->circuits_[0][EntryData::CIRCUIT_LAPS], tableLaps);
    }));
}

/// Leaves `kept` audience characters of distinct hopes, and takes the flag from all others.
void KeepFans(int kept) {
    std::set<int> hopes;
    for (const Ref<Character>& person : App().characters_) {
        if (!person || !person->Check(Character::FLAG_AUDIENCE)) continue;
        // The size is tested first, so nothing is inserted once enough hopes are held. With kept
        // at 2 and hopes 4, 4, 7, 9, the first 4 and the 7 stay, while the second 4 and the 9 lose
        // the flag. With kept at 0 all lose it.
        if (std::ssize(hopes) < kept && hopes.insert(person->audienceHope_).second) continue;
        // Widening before the complement fills the upper half of the mask with ones, so flags
        // beyond the lower 32 bits survive.
        person->flag_ &= ~static_cast<int64_t>(Character::FLAG_AUDIENCE);
    }
}

TEST(RaceEvents, TooFewFansLeaveSeatsEmptyInsteadOfStoppingTheGame) {
    for (const int fans : {0, 1, 2}) {
        SCOPED_TRACE(fans);
        EXPECT_TRUE(test::PlayNewGame([fans] {
            test::BeginNewGame();
            KeepFans(fans);
            for (const Ref<EntryData>& entry : App().entryData_) {
                // Both the current and the first audience are emptied, so that CreateAudiences has
                // to fill the seats from the few fans left.
                if (entry) entry->audiences_ = entry->audiencesFirst_ = Array<int>(0);
            }
            app::CreateAudiences();
            const Ref<EntryData> race =
                FirstWhere([](const EntryData& entry) { return entry.type_ == EntryData::TYPE_FREE; });
            ASSERT_TRUE(race);
            // The number of fans is only an upper limit here, since fewer may be seated. The
            // redraw below must keep to the same limit and seat nobody twice.
            EXPECT_LE(race->audiences_.Length(), fans);
            race->ResetRandomAudience();
            EXPECT_LE(race->audiences_.Length(), fans);
            const std::set<int> distinct(race->audiences_.begin(), race->audiences_.end());
            EXPECT_EQ(std::ssize(distinct), race->audiences_.Length());
        }));
    }
}

enum class Lacking { Teams, Circuits };

TEST(RaceEvents, ASpecialRaceThatFindsNoRivalsOrNoCircuitIsNotMade) {
    for (const Lacking lacking : {Lacking::Teams, Lacking::Circuits}) {
        SCOPED_TRACE(static_cast<int>(lacking));
        EXPECT_TRUE(test::PlayNewGame([lacking] {
            test::BeginNewGame();
            if (lacking == Lacking::Teams) {
                for (const Ref<TeamData>& team : App().teamData_) {
                    // Any value other than TYPE_NORMAL serves; it takes every team out of the
                    // choice of rivals.
                    if (team) team->type_ = TeamData::TYPE_NORMAL + 1;
                }
            } else {
                for (const Ref<CircuitData>& circuit : App().circuitData_) {
                    if (circuit) circuit->rank_ = 1000;
                }
            }
            // The length is taken just before the call, so an event added to the table but missing
            // from the returned list would still be noticed.
            const int events = App().entryData_.Length();
            EXPECT_EQ(app::AddSpecialEntries(app::GetTimeMillis(), 3'600'000, true).Length(), 0);
            EXPECT_EQ(App().entryData_.Length(), events);
        }));
    }
}

TEST(RaceEvents, AHollinFieldShortOfTeamsTakesThoseThereAre) {
    for (const int rivals : {0, 1}) {
        SCOPED_TRACE(rivals);
        EXPECT_TRUE(test::PlayNewGame([rivals] {
            test::BeginNewGame();
            const Ref<EntryData> race = App().entryData_[EntryData::ID_HOLLIN];
            ASSERT_TRUE(race);
            std::array<int, 3> kept{};
            for (const Ref<TeamData>& team : App().teamData_) {
                if (!team || team->id_ == TeamData::ID_PLAYER || team->type_ != TeamData::TYPE_NORMAL) continue;
                // The sign is tested first because at() throws on a negative group. The count is
                // compared before it rises: with one rival allowed, the first team of a group sees
                // 0 and stays, and the second sees 1 and is taken out.
                if (team->group_ < 0 || kept.at(team->group_)++ >= rivals) team->type_ = TeamData::TYPE_NORMAL + 1;
            }
            race->Find(false);
            // The limit holds for each group, so up to three teams may remain when rivals is 1,
            // yet the field grows by only one row. The assertion also guards the access to row 1
            // below.
            ASSERT_EQ(race->racers_.Length(), 1 + rivals);
            if (rivals > 0) {
                EXPECT_GT(race->racers_[1][EntryData::RACER_TEAM], 0);
            }
        }));
    }
}

/// The list cut or padded to a length, as a table of that many events would leave it.
void ResizeEntries(int length) {
    std::vector<Ref<EntryData>> entries(App().entryData_.begin(), App().entryData_.end());
    // A shorter length drops the last events; a longer one adds empty slots. The events that
    // remain are the same objects as before.
    entries.resize(length);
    App().entryData_ = Table<EntryData>::From(entries);
}

TEST(RaceEvents, AnEventMadeInPlayTakesAFreedSlotOrAnIdPastTheTable) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        struct Case {
            int length, id;
        };
        // An appended event gets the length of the table as its id, but never less than 200: 150
        // gives 200 and 230 gives 230. The second case starts from the 201 slots left by the
        // first, and the empty slots from 201 to 229 are not used.
        for (const Case c : {Case{150, 200}, Case{230, 230}}) {
            ResizeEntries(c.length);
            const auto made = Make<EntryData>();
            app::AddEntry(made, true);
            EXPECT_EQ(made->id_, c.id) << c.length;
            EXPECT_EQ(App().entryData_.Length(), c.id + 1) << c.length;
            EXPECT_EQ(App().entryData_[c.id], made) << c.length;
        }

        // Two slots are freed to show which one is taken: the higher, 230. The table does not
        // grow, and slot 200 stays free for the last step.
        App().entryData_[200]->type_ = EntryData::TYPE_RECYCLE;
        App().entryData_[230]->type_ = EntryData::TYPE_RECYCLE;
        const auto reused = Make<EntryData>();
        app::AddEntry(reused, true);
        EXPECT_EQ(reused->id_, 230);
        EXPECT_EQ(App().entryData_[230], reused);
        EXPECT_EQ(App().entryData_.Length(), 231);

        const auto grown = Make<EntryData>();
        app::AddEntry(grown, false);
        EXPECT_EQ(grown->id_, 231) << "without recycling, the freed slot stays";
    }));
}

TEST(RaceEvents, RivalsLeftOpenByTheTableFollowTheTeamsRankWhenFound) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        // The rank has to be set before Find, because the open figures are worked out from it at
        // that moment. The numbers checked below belong to rank 1.
        SaveInt(SAVEI_RANK) = 1;
        const Ref<EntryData> race = FirstWhere([](const EntryData& entry) {
            return entry.isMainSpeckEmpty_ && entry.state_ == EntryData::STATE_UNFINDED &&
                   entry.type_ != EntryData::TYPE_COLLABO_RACE;
        });
        ASSERT_TRUE(race);
        race->Find(false);
        const Array<int> lead = race->racers_[0];
        EXPECT_EQ(lead[EntryData::RACER_SPEED], 60);
        EXPECT_EQ(lead[EntryData::RACER_ACCEL], 50);
        EXPECT_EQ(lead[EntryData::RACER_CURVE], 45);
    }));
}

TEST(RaceEvents, EveryRivalIsAStepWeakerThanTheOneBeforeAndTheLevelFollowsTheLeader) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const auto race = Make<EntryData>();
        race->racers_ = EntryData::Rows(5);
        // BlankRacer is called once for each row; only the first row then receives figures, which
        // SetAutoData takes as the lead for the rest.
        std::ranges::generate(race->racers_, draws::BlankRacer);
        race->racers_[0][EntryData::RACER_SPEED] = 300;
        race->racers_[0][EntryData::RACER_ACCEL] = 200;
        race->racers_[0][EntryData::RACER_CURVE] = 90;
        race->racers_[0][EntryData::RACER_PARTS1] = 150;
        race->SetAutoData(true);
        for (int row = 1; row < 5; row++) {
            const Array<int> racer = race->racers_[row];
            // Each step is counted from the leader and not compounded: row 4 has 300 - 80 = 220
            // speed, 200 - 64 = 136 acceleration and 90 - 12 = 78 in curves. The part is handed on
            // unchanged.
            EXPECT_EQ(racer[EntryData::RACER_SPEED], 300 - 20 * row) << row;
            EXPECT_EQ(racer[EntryData::RACER_ACCEL], 200 - 16 * row) << row;
            EXPECT_EQ(racer[EntryData::RACER_CURVE], 90 - 3 * row) << row;
            EXPECT_EQ(racer[EntryData::RACER_PARTS1], 150) << row;
            EXPECT_EQ(racer[EntryData::RACER_DOWNFORCE], 0) << row;
            EXPECT_EQ(racer[EntryData::RACER_WET], 100) << row;
            EXPECT_EQ(racer[EntryData::RACER_FROZEN], 80) << row;
        }
        EXPECT_EQ(race->level_, 2);
        // Against the leader's 300, 200 and 90, which make level 2, only the last figure is higher
        // here, and it alone lifts the level to 3.
        EXPECT_EQ(EntryData::CalcLevel(300, 200, 130), 3);
        EXPECT_EQ(EntryData::CalcLevel(200, 200, 9), 1);

        race->type_ = EntryData::TYPE_GRANDPRIX;
        // With no host stored on either side, both getters have to work one out, and they must
        // agree.
        race->hostPresident_ = race->hostStaff_ = -1;
        race->levelupCount_ = 2;
        EXPECT_EQ(race->GetPresident(), 33);
        EXPECT_EQ(race->GetStaff(), 33) << "a raised championship's president hosts it alone";
    }));
}

TEST(RaceEvents, ARaisedEventNamesItsRunOrItsPromotion) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const auto race = Make<EntryData>();
        race->name_ = "Cup";
        struct Case {
            int type, flag, level;
            String name;
        };
        const String st = Language::LT("st"), nd = Language::LT("nd"), rd = Language::LT("rd"), th = Language::LT("th");
        // The level counts the times an event was raised, so the number shown is one higher and
        // level 0 shows none. Level 10 gives 11, which takes "th" although it ends in 1, while 21
        // takes "st". A championship has "Final" in place of a third run, and the main one takes a
        // prefix instead of a number.
        for (const Case& c :
             {Case{EntryData::TYPE_FREE, 0, 0, "Cup"}, Case{EntryData::TYPE_FREE, 0, 1, "Cup 2" + nd},
              Case{EntryData::TYPE_FREE, 0, 2, "Cup 3" + rd}, Case{EntryData::TYPE_FREE, 0, 10, "Cup 11" + th},
              Case{EntryData::TYPE_FREE, 0, 20, "Cup 21" + st}, Case{EntryData::TYPE_GRANDPRIX, 0, 1, "Cup 2" + nd},
              Case{EntryData::TYPE_GRANDPRIX, 0, 2, "Cup " + Language::LT("Final")},
              Case{EntryData::TYPE_GRANDPRIX, EntryData::FLAG_MAINGP, 1, Language::LT("超･") + "Cup"}}) {
            race->type_ = c.type;
            race->flag_ = c.flag;
            // The level is passed in, so levelupCount_ stays untouched. Type and flag are set anew
            // for each case because one race serves them all.
            EXPECT_EQ(race->GetName(false, c.level), c.name) << c.level;
        }
    }));
}

// A licence whose exam opens after the first one is announced in a band, in the words of the language it opens in.
// A record that cannot be written fails the save, which says so, rather than being stored cut short.
class EventRecords : public StaffTest {};

TEST_F(EventRecords, ARecordThatCannotBeWrittenFailsItsSave) {
    EntryData race;
    // The row has an item but no count behind it, so it is too short to be written whole.
    race.prizes_ = {{ItemData::ID_MONEY}};
    ByteArrayOutputStream out;
    EXPECT_THROW(race.Serialize(out), Exception);
}

TEST(Licences, AnExamThatOpensLaterIsAnnouncedTranslated) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        Ref<LicenseData> license;
        for (const Ref<LicenseData>& candidate : App().licenseData_) {
            // The check for an empty license keeps the first match; without it the loop would end
            // on the last one.
            if (candidate && candidate->state_ == LicenseData::STATE_UNFINDED && !license) license = candidate;
        }
        ASSERT_TRUE(license);
        // With both lists of conditions empty, nothing holds the exam back at the next update.
        license->termRace_ = Array<Array<int>>(0);
        license->termScript_ = Array<Array<int>>(0);
        // Ending this event makes the exam count as a later one, which is announced in a band.
        app::EndEvent(EVENT_APPEAR_LICENSE);
        // Cleared after the event has ended and before the update, so that the single message
        // counted below can only come from UpdateLicense.
        App().popupScriptBuffer_.Clear();

        app::UpdateLicense();
        EXPECT_EQ(license->state_, LicenseData::STATE_FINDED);
        ASSERT_EQ(App().popupScriptBuffer_.Size(), 1);
        // The expected text goes through the same translation, with the licence's name put in
        // place of the marker, so the test holds in whichever language the game runs.
        EXPECT_EQ(App().popupScriptBuffer_[0]->message.Utf8(),
                  Language::LT("<co=60,100,200><0></co>が受験可能です", license->name_).Utf8());
    }));
}

}  // namespace
}  // namespace game
