// A played game, saved, loaded and saved again, without any screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include "framework/base/config.h"
#include "framework/base/exceptions.h"
#include "framework/base/jstring.h"
#include "framework/io/record_store.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_lists.h"
#include "game/core/game_flags.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/owner.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/save_defaults.h"
#include "game/core/save_slots.h"
#include "game/lifecycle/save_repairs.h"
#include "game/online/online_team.h"
#include "game/screen/game_form.h"
#include "game/screen/popup_messages.h"
#include "game/staff/group.h"
#include "game/staff/history.h"
#include "game/subwindow/script_runner.h"
#include "support/race_harness.h"

namespace game {
namespace {

/// The first facility of the build menu that fits somewhere on the base, placed there.
bool BuildAFacility() {
    const Ref<GameForm> form = Make<GameForm>();
    Map& base = *App().mapFactory_;
    for (const Ref<ChipModel>& model : App().chipModels_) {
        if (!model || !model->Check(ChipModel::FLAG_BUILDING) || !model->Check(ChipModel::FLAG_BUILD_ENABLE)) continue;
        if (model->Check(ChipModel::FLAG_UNIQUE)) continue;
        for (int yi = 0; yi < base.GetHeightNum(); yi++) {
            for (int xi = 0; xi < base.GetWidthNum(); xi++) {
                if (form->GetBuildPossible(model->id_, xi, yi) != GameForm::BUILDINFO_OK) continue;
                base.Build(model->id_, xi, yi, nullptr, false);
                return true;
            }
        }
    }
    return false;
}

/// Somebody of that kind whom no team employs, put into the first crew.
bool HireA(int64_t kind) {
    for (const Ref<Character>& person : App().characters_) {
        if (!person || !person->Check(kind) || person->team_.Lock()) continue;
        App().groups_[0]->Emproy(*person);
        return true;
    }
    return false;
}

bool StartACar() {
    for (const Ref<CarData>& body : App().carData_) {
        if (!body || body->CheckNotFind()) continue;
        return app::StartDevelopCar(0, body->id_, App().driveData_[0]->id_, nullptr) != nullptr;
    }
    return false;
}

/// A played game as the record holds it, after its first load.
Bytes PlayAndSave() {
    test::BeginNewGame();
    App().history_->Start(*App().owner_);
    EXPECT_TRUE(BuildAFacility());
    EXPECT_TRUE(HireA(Character::FLAG_DRIVER));
    EXPECT_TRUE(HireA(Character::FLAG_MECHANIC));
    EXPECT_TRUE(StartACar());
    App().SaveGame(false, true);
    app::LoadGame(RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE));
    App().SaveGame(false, true);
    return RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE);
}

Bytes SaveAndRead() {
    App().SaveGame(false, true);
    return RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE);
}

/// The first load of a game makes its one-off repairs and catches up on the day's offers, as the main screen would
/// have; from then on, a loaded game saves the very bytes that it was loaded from.
TEST(RoundTrip, ALoadedGameSavesTheSameBytes) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        App().history_->Start(*App().owner_);
        ASSERT_TRUE(BuildAFacility());
        ASSERT_TRUE(HireA(Character::FLAG_DRIVER));
        ASSERT_TRUE(HireA(Character::FLAG_MECHANIC));
        ASSERT_TRUE(StartACar());

        const Bytes first = SaveAndRead();
        EXPECT_TRUE(RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE_MIRROR).SameElements(first));
        const Ref<Property> record = MakeDefaultSave();
        record->Load(first);
        EXPECT_EQ(record->ints.Length(), 161);
        EXPECT_EQ(record->lngs.Length(), 27);
        EXPECT_EQ(record->strs.Length(), 3);
        EXPECT_EQ(record->bins.Length(), 51);
        EXPECT_EQ(record->pros.Length(), 1);

        app::LoadGame(first);
        const Bytes second = SaveAndRead();
        const int finds = SaveInt(SAVEI_AUDIENCE_FINDS);
        app::LoadGame(second);
        EXPECT_EQ(SaveInt(SAVEI_AUDIENCE_FINDS), finds) << "the fans found at the start counted again";
        const Bytes third = SaveAndRead();
        EXPECT_EQ(third.Length(), second.Length());
        EXPECT_TRUE(third.SameElements(second));
        EXPECT_TRUE(RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE_MIRROR).SameElements(third));
    }));
}

/// A load gives every fan who stands at no free race the first seat, from the last race back, of a fan who stands at
/// two or more.
TEST(RoundTrip, AnIdleFanTakesTheSeatOfOneWhoHasMany) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        std::vector<int> fans;
        for (const Ref<Character>& person : App().characters_) {
            if (person && person->Check(Character::FLAG_AUDIENCE)) fans.push_back(person->id_);
        }
        std::vector<Ref<EntryData>> races;
        for (const Ref<EntryData>& entry : App().entryData_) {
            if (entry && entry->type_ == EntryData::TYPE_FREE && entry->id_ != 70 && entry->id_ != 71 &&
                entry->audiences_.Length() > 0) {
                races.push_back(entry);
            }
        }
        ASSERT_GE(fans.size(), 3u);
        ASSERT_GE(races.size(), 2u);
        // Every seat to the first fan: the others are idle.
        for (const Ref<EntryData>& race : races) {
            std::ranges::fill(race->audiences_, fans[0]);
        }
        app::RepairLoadedGame();

        const Array<int>& last = races.back()->audiences_;
        EXPECT_EQ(last[0], fans[1]) << "the first idle fan, in the last race's first seat";
        if (last.Length() > 1) {
            EXPECT_EQ(last[1], fans[2]);
        }
        std::map<int, int> seats;
        int total = 0;
        for (const Ref<EntryData>& race : races) {
            for (const int fan : race->audiences_) {
                seats[fan]++;
                total++;
            }
        }
        // Each idle fan takes one seat while the first fan still has two; the rest stay idle.
        const int seated = std::min(total - 1, static_cast<int>(fans.size()) - 1);
        for (int i = 1; i < std::ssize(fans); i++) {
            EXPECT_EQ(seats[fans[i]], i <= seated ? 1 : 0) << fans[i];
        }
        EXPECT_EQ(seats[fans[0]], total - seated);
    }));
}

/// The byte counts of the garage, the crews and a popup script hold up to 255: a popup script of 200 values, 130 cars
/// and 130 crews come back whole.
TEST(RoundTrip, AByteCountAbove127ComesBack) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        constexpr int CARS = 130;
        Ref<CarData> body;
        for (const Ref<CarData>& data : App().carData_) {
            if (data && !body) body = data;
        }
        ASSERT_TRUE(body);
        while (App().garage_.Size() < CARS)
            App().garage_.Add(Make<Car>(0, App().garage_.Size(), body->id_));
        const Ref<PopupScript> popup = Make<PopupScript>();
        popup->script = Array<int>(200);
        popup->script[199] = -7;
        popup->key = 3;
        App().popupScriptBuffer_ = {popup};
        const Array<Ref<Group>> crews(CARS);
        for (int id = 0; id < CARS; id++) {
            crews[id] = id < App().groups_.Length() ? App().groups_[id] : Make<Group>(id);
        }
        App().groups_ = crews;
        app::LoadGame(SaveAndRead());
        ASSERT_EQ(App().popupScriptBuffer_.Size(), 1);
        const PopupScript& loaded = *App().popupScriptBuffer_[0];
        EXPECT_EQ(loaded.script.Length(), 200);
        EXPECT_EQ(loaded.script[199], -7);
        EXPECT_EQ(loaded.key, 3);
        EXPECT_EQ(App().garage_.Size(), CARS);
        EXPECT_EQ(App().groups_.Length(), CARS);
    }));
}

/// A loaded base is set up once, as it finishes reading; setting it up again would change nothing that is saved.
TEST(RoundTrip, ALoadedBaseSetUpAgainSavesTheSameBytes) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        App().history_->Start(*App().owner_);
        for (int facility = 0; facility < 6; facility++) {
            ASSERT_TRUE(BuildAFacility());
        }
        ASSERT_TRUE(HireA(Character::FLAG_DRIVER));
        app::LoadGame(SaveAndRead());
        const Bytes loaded = SaveAndRead();
        App().mapFactory_->Setup(0, false);
        EXPECT_TRUE(SaveAndRead().SameElements(loaded));
    }));
}

/// A save that cannot load fails, and a debug build names the last stage that the load completed: a room without a
/// base map fails as the map is read, right after the container; an empty list of delayed events, after the event
/// counters. The intact save loads after either.
TEST(RoundTrip, AFailedLoadLogsTheLastStageItCompleted) {
    const auto inRoom = [](int room) { return [room](Property& save) { save.ints[SAVEI_ROOM] = room; }; };
    const auto emptied = [](int blob) { return [blob](Property& save) { save.bins[blob] = Bytes(0); }; };
    const std::vector<std::pair<std::function<void(Property&)>, std::string>> cases = {
        {inRoom(-1), "load err=1\n"},
        {inRoom(3), "load err=1\n"},
        {inRoom(9999), "load err=1\n"},
        {emptied(SAVEB_DELAY_EVENTS), "load err=9\n"},
    };
    EXPECT_TRUE(test::PlayNewGame([&cases] {
        const Bytes saved = PlayAndSave();
        // A base that the game has not has no map file, and reading none is a null, which the run would take for a
        // fault.
        SetMisuseObserver(nullptr);
        for (const auto& [damage, logged] : cases) {
            const Ref<Property> save = MakeDefaultSave();
            save->Load(saved);
            damage(*save);
            Config::DEBUG = true;
            Config::PRINT = true;
            testing::internal::CaptureStderr();
            EXPECT_THROW(app::LoadGame(save->ToByteArray()), Exception) << logged;
            const std::string log = testing::internal::GetCapturedStderr();
            Config::DEBUG = false;
            Config::PRINT = false;
            EXPECT_NE(log.find(logged), std::string::npos) << log;
        }
        EXPECT_NO_THROW(app::LoadGame(saved));
    }));
}

/// A save made while the game knew more built-in online teams than it does now still loads: the teams that remain
/// take their saved state, and the rest of the block is left unread.
TEST(RoundTrip, ASaveWithMoreOnlineTeamsThanTheTablesLoads) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const Bytes saved = PlayAndSave();
        const Array<Ref<OnlineTeam>> all = App().defaultOnlineTeams_;
        ASSERT_GE(all.Length(), 2);

        App().defaultOnlineTeams_ = Array<Ref<OnlineTeam>>{all[0]};
        EXPECT_NO_THROW(app::LoadGame(saved));
        EXPECT_EQ(App().defaultOnlineTeams_.Length(), 1);
        App().defaultOnlineTeams_ = all;
    }));
}

/// The title shows the guest only while its collaboration runs, and racing once its race has been found.
TEST(RoundTrip, TheTitleCharacterFollowsTheCollaborationAndItsRace) {
    struct Case {
        Collabos collabo;
        int raceState;
        int titleChara;
    };
    constexpr std::array<Case, 5> CASES = {{
        {Collabos::None, EntryData::STATE_UNFINDED, 0},
        {Collabos::None, EntryData::STATE_FINDED, 0},
        {Collabos::Brisel, EntryData::STATE_FINDED, 0},
        {Collabos::Tovik, EntryData::STATE_UNFINDED, 1},
        {Collabos::Tovik, EntryData::STATE_FINDED, 2},
    }};
    EXPECT_TRUE(test::PlayNewGame([&] {
        test::BeginNewGame();
        for (const Case& test : CASES) {
            SaveInt(SAVEI_COLLABO) = static_cast<int>(test.collabo);
            App().entryData_[EntryData::ID_TOVIK]->state_ = test.raceState;
            App().SaveGame(false, true);
            EXPECT_EQ(SysSaveInt(SYSSAVEI_TITLECHARA), test.titleChara)
                << "collaboration " << static_cast<int>(test.collabo) << ", race state " << test.raceState;
        }
    }));
}

/// The repairs of a save from before the band races and the purchase reports run over the tables as they are, which
/// lack some goods of those days; a current save is left as it is.
TEST(RoundTrip, AnOlderSaveIsBroughtUpToDateOverTheTablesOfToday) {
    constexpr int BEFORE_BAND_RACES = 13;
    EXPECT_TRUE(test::PlayNewGame([] {
        const Bytes valid = PlayAndSave();
        for (const int version : {BEFORE_BAND_RACES, SAVEDATA_VERSION}) {
            app::LoadGame(valid);
            SaveInt(SAVEI_SAVEDATA_VERSION) = version;
            SaveInt(SAVEI_CHINDON_RACE) = 1;
            SaveInt(SAVEI_CHINDON_COMPENSATE) = 0;
            SysSaveInt(SYSSAVEI_ANALYTICS_32) = 0;
            EXPECT_NO_THROW(app::RepairLoadedGame()) << "version " << version;

            const bool migrated = version == BEFORE_BAND_RACES;
            EXPECT_EQ(SaveInt(SAVEI_CHINDON_RACE), migrated ? 0 : 1) << "version " << version;
            EXPECT_EQ(SaveInt(SAVEI_CHINDON_COMPENSATE), migrated ? 1 : 0) << "version " << version;
            EXPECT_EQ(SysSaveInt(SYSSAVEI_ANALYTICS_32), migrated ? 1 : 0) << "version " << version;
        }
    }));
}

/// A grand prix whose period began while the game was closed is announced by the base once it is shown: announced by
/// the loading, its event would stand over the title, which waits for the loading to end.
TEST(RoundTrip, AGrandPrixThatOpenedWhileTheGameWasClosedIsNotFoundByTheLoading) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const Bytes valid = PlayAndSave();
        app::LoadGame(valid);
        app::On(app::FLAG_GRANDPRIX);
        const Table<EntryData> entries = app::Records(App().entryData_);
        const auto grandPrix = std::ranges::find_if(entries, [](const Ref<EntryData>& entry) {
            return entry->IsGrandPrix() && entry->state_ == EntryData::STATE_UNFINDED;
        });
        ASSERT_NE(grandPrix, entries.end());
        EntryData& entry = **grandPrix;
        entry.entryStartDate_ = app::GetTimeMillis() - 1000;
        entry.entryLastDate_ = app::GetTimeMillis() + 3'600'000;
        ASSERT_TRUE(entry.CheckEntryPeriod());

        app::RepairLoadedGame();
        EXPECT_EQ(entry.state_, EntryData::STATE_UNFINDED);
    }));
}

/// The prize of the master grand prix won before it was handed out comes with the next load, each item once with its
/// amounts added; a part of the same number is a prize of its own.
TEST(RoundTrip, AMissedMasterPrizeComesWithEachItemOnce) {
    static Array<int> handedOut;
    EXPECT_TRUE(test::PlayNewGame([] {
        app::LoadGame(PlayAndSave());
        constexpr int ITEM = 1 << 28;
        constexpr int PART = 2 << 28 | 1 << 16;  // grade 0
        EntryData& master = *App().entryData_[EntryData::ID_MASTER_GP];
        master.state_ = EntryData::STATE_COMPLETE;
        master.acquireWinningPrize_ = false;
        master.rankupPrizes_ = Array<EntryData::Rows>(0);
        master.prizes_ = {{ITEM | 84, 2}, {PART | 84, 1}, {ITEM | 84, 3}, {ITEM | 85, 1}};
        App().eventNum_[EVENT_WINNING_MASTER_GP] = 0;

        app::ScriptRunner& runner = app::GetScriptRunnerToInstall();
        const auto installed = std::exchange(runner.execEvent, [](int, const String&, const Array<int>& prizes) {
            handedOut = prizes;
            return Ref<SubForm>();
        });
        app::RepairLoadedGame();
        runner.execEvent = installed;

        ASSERT_TRUE(handedOut);
        EXPECT_EQ(std::vector<int>(handedOut.begin(), handedOut.end()),
                  (std::vector<int>{ITEM | 84, 5, PART | 84, 1, ITEM | 85, 1}));
        EXPECT_TRUE(master.acquireWinningPrize_);
    }));
}

/// Whatever a save cut short holds, its load ends in the game or in an error, and the intact save loads after it.
constexpr int CUTS = 40;

TEST(RoundTrip, ASaveCutShortLoadsOrIsRefused) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const Bytes valid = PlayAndSave();
        int refused = 0;
        for (int cut = 0; cut < CUTS; cut++) {
            try {
                app::LoadGame(Bytes::From(valid.Span(0, valid.Length() * cut / CUTS)));
            } catch (const Exception&) {
                refused++;
            }
        }
        EXPECT_EQ(refused, CUTS);

        app::LoadGame(valid);
        EXPECT_TRUE(SaveAndRead().SameElements(valid));
    }));
}

/// A few damaged copies in every run; TORVANE_SAVE_MUTATIONS asks for a longer one, which names each seed as it goes,
/// and TORVANE_SAVE_MUTATION_SEED for where it starts.
struct MutationRun {
    static constexpr int QUICK_RUN = 60;

    static int Number(const char* variable, int otherwise) {
        const char* const asked = std::getenv(variable);
        return asked != nullptr ? std::atoi(asked) : otherwise;
    }

    int first = Number("TORVANE_SAVE_MUTATION_SEED", 0);
    int count = Number("TORVANE_SAVE_MUTATIONS", QUICK_RUN);
    bool named = std::getenv("TORVANE_SAVE_MUTATIONS") != nullptr;
};

/// The save with one to three edits in one of its blobs: a byte changed, or four bytes overwritten by an extreme int.
/// The record around the blobs stays intact, so that the load reaches the readers of the game itself.
Bytes Mutate(const Bytes& save, unsigned seed) {
    constexpr std::array<uint32_t, 6> EXTREME_INTS = {0x7FFFFFFF, 0xFFFFFFFF, 0x80000000, 0x30000000, 0, 0x100};
    std::mt19937 random(seed);
    const Ref<Property> record = MakeDefaultSave();
    record->Load(save);
    std::vector<int> filled;
    for (int id = 0; id < record->bins.Length(); id++) {
        if (record->bins[id] && record->bins[id].Length() > 0) filled.push_back(id);
    }
    const int blob = filled[random() % filled.size()];
    const Bytes data = record->bins[blob].Clone();
    for (unsigned edits = 1 + random() % 3; edits > 0; edits--) {
        const int at = static_cast<int>(random() % static_cast<unsigned>(data.Length()));
        if (random() % 2 == 0) {
            data[at] ^= static_cast<uint8_t>(1 + random() % 255);
            continue;
        }
        const uint32_t value = EXTREME_INTS[random() % EXTREME_INTS.size()];
        for (int byte = 0; byte < 4 && at + byte < data.Length(); byte++) {
            data[at + byte] = static_cast<uint8_t>(value >> (24 - 8 * byte));
        }
    }
    record->bins[blob] = data;
    return record->ToByteArray();
}

/// A played game after a round of a series, which leaves standings, times and records in the save, as the record
/// holds it after its first load.
Bytes PlayARoundAndSave() {
    PlayAndSave();
    EXPECT_TRUE(test::Race({.entry = EntryData::ID_FIRST_GP, .strength = 400}).RunToEnd());
    App().frmGame_->RaceResult();
    app::LoadGame(SaveAndRead());
    return SaveAndRead();
}

/// No damage may crash the load, read outside its data or escape as anything but the game's own error; and the load
/// refuses what it cannot use before it trips over a null, a bad index or a zero divisor. The sanitizers see the rest.
TEST(RoundTrip, ADamagedSaveLoadsOrIsRefused) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const Bytes valid = PlayARoundAndSave();
        const std::vector<DataList> tables = app::GetDataList();
        const MutationRun run;
        std::string misuse;
        // A stored text cut inside a Shift_JIS character is refused by its decoding's own index error.
        SetMisuseObserver([&misuse](const Exception& error) {
            if (error.Message() != JString::CUT_SJIS_MESSAGE) misuse = error.ToString().Utf8();
        });
        for (int seed = run.first; seed < run.first + run.count; seed++) {
            if (run.named) std::fprintf(stderr, "mutation seed %d\n", seed);
            try {
                app::LoadGame(Mutate(valid, static_cast<unsigned>(seed)));
            } catch (const Exception&) {
                // Refused, as a damaged file may be.
            }
            EXPECT_EQ(misuse, "") << "seed " << seed;
            misuse.clear();
        }
        SetMisuseObserver(nullptr);
        // A load that succeeds may grow a record table or make records in it, as the save of a later build does; the
        // intact save then loads over the tables as they were.
        for (const DataList& list : tables) {
            app::SetDataList(list.listId, list.records);
        }
        app::LoadGame(valid);
        EXPECT_TRUE(SaveAndRead().SameElements(valid));
    }));
}

/// The save with four bytes of one blob replaced by a big-endian int.
Bytes WithIntInBlob(const Bytes& save, int blob, int at, uint32_t value) {
    const Ref<Property> record = MakeDefaultSave();
    record->Load(save);
    const Bytes changed = record->bins[blob].Clone();
    for (int byte = 0; byte < 4; byte++) {
        changed[at + byte] = static_cast<uint8_t>(value >> (24 - 8 * byte));
    }
    record->bins[blob] = changed;
    return record->ToByteArray();
}

uint32_t IntInBlob(const Bytes& save, int blob, int at) {
    const Ref<Property> record = MakeDefaultSave();
    record->Load(save);
    uint32_t value = 0;
    for (int byte = 0; byte < 4; byte++) {
        value = value << 8 | record->bins[blob][at + byte];
    }
    return value;
}

TEST(RoundTrip, ASaveThatNamesWhatCannotBeIsAFileError) {
    constexpr uint32_t NONE = 0xFFFFFFFF;
    constexpr uint32_t UNKNOWN_MODEL = 0x7FFF0000;
    constexpr int FIRST_CHIP = 3;  // After the width, the height and the first cell's count of chips.
    constexpr int FIRST_CHARACTER = 4;
    constexpr int FIRST_RECORD = 8;  // After the table's length and count.
    EXPECT_TRUE(test::PlayNewGame([] {
        const Bytes valid = PlayAndSave();
        EXPECT_THROW(app::LoadGame(WithIntInBlob(valid, SAVEB_MAP, FIRST_CHIP, UNKNOWN_MODEL)), IllegalFileException);
        // The first chip's own model, in a frame beyond its model's tables.
        const uint32_t firstChip = IntInBlob(valid, SAVEB_MAP, FIRST_CHIP);
        ASSERT_NE(firstChip >> 16, 0xFFFFu);
        EXPECT_THROW(app::LoadGame(WithIntInBlob(valid, SAVEB_MAP, FIRST_CHIP, (firstChip & 0xFFFF0000) | 0xFFFF)),
                     IllegalFileException);
        app::LoadGame(valid);
        EXPECT_THROW(app::LoadGame(WithIntInBlob(valid, SAVEB_CHARAS, FIRST_CHARACTER, NONE)), IllegalFileException);
        EXPECT_THROW(app::LoadGame(WithIntInBlob(valid, SAVEB_ITEMS, FIRST_RECORD, NONE)), IllegalFileException);

        // A length or a character that no record id can reach is damage; and a load that fails puts back a table that
        // it grew.
        const int items = App().itemData_.Length();
        EXPECT_THROW(app::LoadGame(WithIntInBlob(valid, SAVEB_ITEMS, 0, 0x10001)), IOException);
        EXPECT_THROW(app::LoadGame(WithIntInBlob(valid, SAVEB_CHARAS, FIRST_CHARACTER, 0x7FFFFFFE)), IOException);
        const Bytes grown = WithIntInBlob(valid, SAVEB_ITEMS, 0, items + 5);
        EXPECT_THROW(app::LoadGame(WithIntInBlob(grown, SAVEB_ITEMS, FIRST_RECORD, NONE)), IllegalFileException);
        EXPECT_EQ(App().itemData_.Length(), items);

        // A list of the people on the base saved as absent is refused where it is read, before anything walks it.
        Config::DEBUG = true;
        Config::PRINT = true;
        testing::internal::CaptureStderr();
        EXPECT_THROW(app::LoadGame(WithIntInBlob(valid, SAVEB_HUMANS, 0, NONE)), IllegalFileException);
        const std::string log = testing::internal::GetCapturedStderr();
        Config::DEBUG = false;
        Config::PRINT = false;
        EXPECT_NE(log.find("load err=7\n"), std::string::npos) << log;
        EXPECT_NO_THROW(app::LoadGame(valid));
    }));
}

/// A record beyond the tables is only skipped, even when it claims more bytes than its block has left.
TEST(RoundTrip, ARecordBeyondTheTablesIsSkippedUpToTheEndOfItsBlock) {
    constexpr int COUNT = 4;
    constexpr int FIRST_INDEX = 8;
    constexpr int FIRST_SIZE = 12;
    EXPECT_TRUE(test::PlayNewGame([] {
        const Bytes valid = PlayAndSave();
        const int items = App().itemData_.Length();
        // The block's one record lies beyond the table and claims every byte that a block could hold.
        const Bytes alone = WithIntInBlob(valid, SAVEB_ITEMS, COUNT, 1);
        const Bytes beyond = WithIntInBlob(alone, SAVEB_ITEMS, FIRST_INDEX, static_cast<uint32_t>(items));
        EXPECT_NO_THROW(app::LoadGame(WithIntInBlob(beyond, SAVEB_ITEMS, FIRST_SIZE, 0x7FFFFFFF)));
        EXPECT_EQ(App().itemData_.Length(), items);
    }));
}

/// The state bytes of the record at `index` in the blob of a record table, or an empty string when it has none.
std::string SavedRecord(const Bytes& save, int blob, int index) {
    const Ref<Property> record = MakeDefaultSave();
    record->Load(save);
    const Bytes block = record->bins[blob];
    const auto intAt = [&](int at) {
        return static_cast<int>(uint32_t{block[at]} << 24 | uint32_t{block[at + 1]} << 16 |
                                uint32_t{block[at + 2]} << 8 | uint32_t{block[at + 3]});
    };
    int at = 8;  // After the table's length and count.
    for (int count = intAt(4); count > 0; count--) {
        const int size = intAt(at + 4);
        if (intAt(at) == index) return {block.begin() + at + 8, block.begin() + at + 8 + size};
        at += 8 + size;
    }
    return {};
}

/// A save of a later build may hold a record beyond today's tables: the table grows to the saved length and the
/// record is made from its id, whatever its class, and saved again. Some classes take part of their saved state from
/// their table lines (a chip model's stock, an orb bonus's slots, an entry's racers, a team's crew), so a record made
/// from its id alone saves what it has; a limited lottery without a name is dropped after the load.
TEST(RoundTrip, ARecordBeyondTheTablesIsMadeFromItsIdAndSavedAgain) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const Bytes valid = PlayAndSave();
        const std::vector<DataList> tables = app::GetDataList();
        std::string misuse;
        SetMisuseObserver([&misuse](const Exception& error) { misuse = error.ToString().Utf8(); });
        for (const DataList& list : tables) {
            if (list.blockId == DataList::NOT_SAVED) continue;
            const int length = list.records.Length();
            if (IntInBlob(valid, list.blockId, 4) == 0) continue;  // Nothing saved to move.
            const int first = static_cast<int>(IntInBlob(valid, list.blockId, 8));
            const std::string state = SavedRecord(valid, list.blockId, first);
            const Bytes longer = WithIntInBlob(valid, list.blockId, 0, static_cast<uint32_t>(length + 1));
            app::LoadGame(WithIntInBlob(longer, list.blockId, 8, static_cast<uint32_t>(length)));

            const Table<BaseData> grown = app::GetDataList()[list.listId].records;
            ASSERT_EQ(grown.Length(), length + 1) << list.listId;
            if (list.blockId == SAVEB_LIMITED_LOTTERY) {
                EXPECT_FALSE(grown[length]);
            } else {
                ASSERT_TRUE(grown[length]) << list.listId;
                EXPECT_EQ(grown[length]->id_, length) << list.listId;
                const std::string again = SavedRecord(SaveAndRead(), list.blockId, length);
                if (std::set{SAVEB_CHIP_MODELS, SAVEB_AUB_BONUS, SAVEB_ENTRIES, SAVEB_TEAMS}.contains(list.blockId)) {
                    EXPECT_NE(again, "") << list.listId;
                } else {
                    EXPECT_EQ(again, state) << list.listId;
                }
            }
            // The next load starts a new game over the grown table, the made record included.
            app::LoadGame(valid);
            EXPECT_EQ(misuse, "") << list.listId;
            misuse.clear();
            for (const DataList& before : tables) {
                app::SetDataList(before.listId, before.records);
            }
        }
        SetMisuseObserver(nullptr);
    }));
}

/// A tuning's result is applied as its window opens, and the game on disk holds it before the window is confirmed:
/// a background save may wait for the window and be given up when the game quits meanwhile.
TEST(RoundTrip, ATuningResultIsOnDiskAsItsWindowOpens) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        ASSERT_TRUE(HireA(Character::FLAG_MECHANIC));
        Ref<CarData> body;
        for (const Ref<CarData>& candidate : App().carData_) {
            if (candidate && !candidate->CheckNotFind()) body = candidate;
        }
        ASSERT_TRUE(body);
        App().SaveGame(false, true);
        Group& crew = *App().groups_[0];
        crew.mecWork_ = Group::MECWORK_TUNECAR;
        crew.mecCar_ = body->id_;
        crew.mecCarTune_ = CarData::TUNE_ACCEL;
        const int tuned = body->tuneCount_[CarData::TUNE_ACCEL] + 1;
        crew.CompleteWork();
        ASSERT_EQ(body->tuneCount_[CarData::TUNE_ACCEL], tuned);

        app::LoadGame(RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE));
        EXPECT_EQ(App().carData_[body->id_]->tuneCount_[CarData::TUNE_ACCEL], tuned);
        EXPECT_EQ(App().groups_[0]->mecWork_, Group::MECWORK_NOTHING);
    }));
}

}  // namespace
}  // namespace game
