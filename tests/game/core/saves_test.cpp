/*
 * Drives save data from the state behind App() into the RS_SYSTEM records and back, and checks
 * what survives a short, damaged or oversized copy. The fixture gives each of its tests a fresh
 * AppData over scratch folders; tests change that state, pack or write it, then read the record or
 * load it again and compare. Record tests watch a save together with its mirror and backup, while
 * stream tests cut or alter the bytes between writing and reading. The Tables suite works on
 * values of its own and needs none of that state.
 */
#include <gtest/gtest.h>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/io/record_store.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/human.h"
#include "game/core/save_defaults.h"
#include "game/core/save_records.h"
#include "game/core/system_save.h"
#include "game/core/table_loading.h"
#include "game/core/take_data.h"
#include "game/online/quorvel_service.h"
#include "game/screen/popup_messages.h"
#include "support/config_scope.h"
#include "support/scratch_folders.h"

namespace game {
namespace {

/// A game state without tables or screens, over an empty data folder.
class Saves : public testing::Test {
protected:
    // The members are built before this body runs, so the scratch folders are already there when
    // Setup is called.
    Saves() {
        RecordStore::Setup();
        AppData::SetInstance(Make<AppData>());
    }
    // This body runs before the members are destroyed, so the instance goes while config_ and
    // folders_ still exist. It also drops an instance that a test put in place of the fixture's
    // own.
    ~Saves() override { AppData::SetInstance(nullptr); }

    // The amount serves as a label. Tests build the same bytes again from the same amount and
    // compare them with a record, so two calls with one amount must give identical bytes.
    static Bytes SaveWithMoney(int64_t money) {
        const Ref<Property> save = MakeDefaultSave();
        save->lngs[SAVEL_MONEY] = money;
        return save->ToByteArray();
    }

    static bool Holds(int record, const Bytes& data) {
        return RecordStore::ReadRecord(RS_SYSTEM, record).SameElements(data);
    }

    test::ConfigScope config_;
    test::ScratchFolders folders_;
};

TEST_F(Saves, TheBackupIsAlwaysTheLastSaveThatParsed) {
    // With no save written yet, BackUp must not create an empty backup record.
    GAME_SAVE_RECORDS.BackUp();
    EXPECT_FALSE(RecordStore::OpenRecordStore(RS_SYSTEM)->ExistRecord(RSSYS_SAVE_BACKUP));

    GAME_SAVE_RECORDS.Write(SaveWithMoney(1));
    // The order matters: BackUp copies the save as it stands, so it has to come before the Write
    // that replaces it. Here amount 1 moves to the backup, and amount 2 then goes to both the save
    // and its mirror.
    GAME_SAVE_RECORDS.BackUp();
    GAME_SAVE_RECORDS.Write(SaveWithMoney(2));
    EXPECT_TRUE(Holds(RSSYS_SAVE, SaveWithMoney(2)));
    EXPECT_TRUE(Holds(RSSYS_SAVE_MIRROR, SaveWithMoney(2)));
    EXPECT_TRUE(Holds(RSSYS_SAVE_BACKUP, SaveWithMoney(1)));

    // The first 100 bytes are stored as a complete record, so the store itself has no complaint
    // and it is the parsing that fails. BackUp must then leave amount 1 in place.
    RecordStore::WriteRecord(RS_SYSTEM, RSSYS_SAVE, Bytes::From(SaveWithMoney(3).Span(0, 100)));
    GAME_SAVE_RECORDS.BackUp();
    EXPECT_TRUE(Holds(RSSYS_SAVE_BACKUP, SaveWithMoney(1)));
}

TEST_F(Saves, AnOlderSystemSaveKeepsTheDefaultsOfWhatItLacks) {
    // With no system save stored, loading reports false and leaves sysSave_ null instead of
    // filling in defaults.
    EXPECT_FALSE(app::LoadSystem(nullptr));
    EXPECT_FALSE(App().sysSave_);

    Property old;
    // Only four ints and no strings are stored. The 5 comes back as the music level; 3 and -1 do
    // not occur in this list, so they can only be defaults for slots past its end.
    old.ints = {100, 0, 0, 5};
    SYSTEM_SAVE_RECORDS.Write(old.ToByteArray());
    ASSERT_TRUE(app::LoadSystem(nullptr));
    EXPECT_EQ(SysSaveInt(SYSSAVEI_BGM_LEVEL), 5);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_SE_LEVEL), 3);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_SAVE_DATE), -1);
    EXPECT_NE(SysSaveString(SYSSAVES_TIMEZONE), "");
}

/// Opens the system-save hook that the recorder runs.
struct SystemSaver : AppData {
    using AppData::OnSaveSystem;
};

TEST_F(Saves, ASystemSaveBeforeTheServiceStartsKeepsItsBlobAndADamagedCopyIsNoBackup) {
    const Ref<SystemSaver> state = Make<SystemSaver>();
    AppData::SetInstance(state);
    // The blob must pass through the save untouched because the service has not started and has
    // nothing of its own to write there. Were it already running, this test would prove nothing.
    ASSERT_FALSE(QuorvelService::GetInstance().IsInit());
    app::InitSystemSaveData();
    const Bytes service = Bytes::From(std::vector<uint8_t>{7, 8, 9});
    SysSaveString(SYSSAVES_SAVE_NAME) = "first";
    App().sysSave_->bins[SYSSAVEB_QUORVEL_SERVICE] = service;
    state->OnSaveSystem();
    const Bytes first = RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SYSSAVE);
    EXPECT_FALSE(RecordStore::OpenRecordStore(RS_SYSTEM)->ExistRecord(RSSYS_SYSSAVE_BACKUP)) << "nothing to back up";
    EXPECT_TRUE(Holds(RSSYS_SYSSAVE_MIRROR, first));

    SysSaveString(SYSSAVES_SAVE_NAME) = "second";
    // The hook backs up the stored record before overwriting it, so the backup now holds the first
    // save and not the second.
    state->OnSaveSystem();
    EXPECT_TRUE(Holds(RSSYS_SYSSAVE_BACKUP, first));
    ASSERT_TRUE(app::LoadSystem(nullptr));
    EXPECT_EQ(SysSaveString(SYSSAVES_SAVE_NAME), "second");
    EXPECT_TRUE(App().sysSave_->bins[SYSSAVEB_QUORVEL_SERVICE].SameElements(service));

    // Ten bytes do not parse as a save. The next save must skip the backup step yet still write
    // the record and mirror, so the backup stays at "first"; "second" never gets there.
    RecordStore::WriteRecord(RS_SYSTEM, RSSYS_SYSSAVE, Bytes::From(first.Span(0, 10)));
    SysSaveString(SYSSAVES_SAVE_NAME) = "third";
    state->OnSaveSystem();
    EXPECT_TRUE(Holds(RSSYS_SYSSAVE_BACKUP, first)) << "the damaged copy replaced the backup";
    ASSERT_TRUE(app::LoadSystem(nullptr));
    EXPECT_EQ(SysSaveString(SYSSAVES_SAVE_NAME), "third");
    EXPECT_TRUE(Holds(RSSYS_SYSSAVE_MIRROR, RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SYSSAVE)));
}

/// The game is made before the language is settled: a stored pack choice is applied later, and the player may switch
/// languages while it runs. So a fresh system save must take the two language defaults of the moment it is made.
TEST_F(Saves, AFreshSystemSaveTakesTheLanguageDefaultsOfItsMoment) {
    // The first entry names std::pair so that the element type can be deduced from it. Returning
    // to Japanese in the last round shows that the defaults are worked out anew and not kept from
    // the English round.
    for (const auto& [language, foreign] :
         {std::pair{Config::LANGUAGE_JAPANESE, 0}, {Config::LANGUAGE_ENGLISH, 1}, {Config::LANGUAGE_JAPANESE, 0}}) {
        Config::LANGUAGE = language;
        // This must follow the change of LANGUAGE and precede the new save, whose defaults depend
        // on the language set up here.
        Language::InitStaticFields();
        app::InitSystemSaveData();
        EXPECT_EQ(SysSaveInt(SYSSAVEI_CURRENCY), foreign) << language;
        EXPECT_EQ(SysSaveInt(SYSSAVEI_DISP_SPEED), foreign) << language;
    }
    Language::InitStaticFields();
}

TEST_F(Saves, TheErrorLogKeepsItsLast1024Characters) {
    app::InitSystemSaveData();
    const String older = String(std::u16string(999, u'a')) + "b";
    app::AddErrorLog(older);
    EXPECT_EQ(SysSaveString(SYSSAVES_ERROR), older);
    // The log would now be 1000 + 100 = 1100 characters, so the oldest 76 go. What is left of the
    // older text is 924 characters, which puts its closing "b" at index 923 and the new "d" at
    // 1023.
    app::AddErrorLog(String(std::u16string(99, u'c')) + "d");
    const String kept = SysSaveString(SYSSAVES_ERROR);
    EXPECT_EQ(kept.Length(), 1024);
    EXPECT_EQ(kept.Substring(922, 1), "a");
    EXPECT_EQ(kept.Substring(923, 1), "b");
    EXPECT_EQ(kept.Substring(1023), "d");
}

TEST_F(Saves, TheEventCountersAndTheVersionSurviveALoadOverTheDefaults) {
    App().save_ = MakeDefaultSave();
    App().eventNum_ = {0, 2, 1};
    SaveInt(SAVEI_SAVEDATA_VERSION) = 13;
    // Both steps have to run before ToByteArray, as they bring the event counters and the bins
    // into save_. The 13 set above must not survive them: the loaded save carries
    // SAVEDATA_VERSION.
    app::PrePackSave();
    app::PostPackSave(App().save_->bins);

    const Ref<Property> loaded = MakeDefaultSave();
    loaded->Load(App().save_->ToByteArray());
    EXPECT_TRUE(loaded->pros[SAVEP_EVENT_NUM]->ints.SameElements({0, 2, 1}));
    EXPECT_EQ(loaded->ints[SAVEI_SAVEDATA_VERSION], SAVEDATA_VERSION);
    EXPECT_TRUE(loaded->bins[SAVEB_STRTBLE].SameElements(Bytes(4)));
}

TEST_F(Saves, AListTooLongForItsCountFailsTheSave) {
    const Ref<PopupScript> popup = Make<PopupScript>();
    App().popupScriptBuffer_.Add(popup);
    popup->script = Array<int>(255);
    // Byte 4 holds the script's length, and 255 is the most one byte can take. At 256 it would
    // wrap to 0 and load as an empty script, so packing throws instead.
    EXPECT_EQ(app::PackSave(SAVEB_POPUP_BUFFER)[4], 255);
    popup->script = Array<int>(256);
    EXPECT_THROW(app::PackSave(SAVEB_POPUP_BUFFER), OverflowException);

    App().garage_.SetSize(256);
    EXPECT_THROW(app::PackSave(SAVEB_GARAGE), OverflowException);
    App().groups_ = Array<Ref<Group>>(256);
    EXPECT_THROW(app::PackSave(SAVEB_GROUPS), OverflowException);
}

TEST_F(Saves, ScriptListsComeBackAndADamagedLengthThrows) {
    ByteArrayOutputStream os;
    app::SerializeScripts(os, {Array<int>{1, -2}, Array<int>(0)});
    const Bytes data = os.ToByteArray();
    ByteArrayInputStream whole(data);
    const Vector<Array<int>> scripts = app::DeserializeScripts(whole);
    ASSERT_EQ(scripts.Size(), 2);
    EXPECT_TRUE(scripts[0].SameElements({1, -2}));

    // This byte belongs to the first script's length. The new value claims far more numbers than
    // the stream holds, so reading must fail and not return a partial list.
    data[4] = 0x7F;
    ByteArrayInputStream damaged(data);
    EXPECT_THROW(app::DeserializeScripts(damaged), Exception);
}

/// An absent list is its -1 alone; a damaged person ends the list there, and a count that no data follows makes none.
TEST_F(Saves, APeopleListKeepsThoseReadBeforeADamagedOne) {
    ByteArrayOutputStream absent;
    app::SerializeHumans(absent, nullptr);
    EXPECT_TRUE(absent.ToByteArray().SameElements({0xFF, 0xFF, 0xFF, 0xFF}));
    ByteArrayInputStream absentIn(absent.ToByteArray());
    EXPECT_FALSE(app::DeserializeHumans(absentIn));

    Vector<Ref<Human>> people;
    people.Add(Make<Human>(Human::TYPE_VEHICLE, 3));
    people.Add(Make<Human>(Human::TYPE_VEHICLE, 5));
    ByteArrayOutputStream os;
    app::SerializeHumans(os, people);
    const Bytes whole = os.ToByteArray();
    // The missing last byte belongs to the second person, so the one with index 3 is whole and is
    // the only one kept.
    ByteArrayInputStream cut(Bytes::From(whole.Span(0, whole.Length() - 1)));
    const Vector<Ref<Human>> read = app::DeserializeHumans(cut);
    ASSERT_EQ(read.Size(), 1);
    EXPECT_EQ(read[0]->characterIndex_, 3);

    // High byte first, this count is 2147483647 with nobody behind it. Memory must not be set
    // aside from the count alone, and the result is an empty list, which differs from the null of
    // an absent one.
    ByteArrayInputStream hollow(Bytes{0x7F, 0xFF, 0xFF, 0xFF});
    const Vector<Ref<Human>> none = app::DeserializeHumans(hollow);
    ASSERT_TRUE(none);
    EXPECT_EQ(none.Size(), 0);
}

TEST_F(Saves, TakeOverRowsAreSignedAndOfMixedWidth) {
    app::InitSystemSaveData();
    App().carData_ = Table<CarData>(3);
    App().partsData_ = Table<PartsData>(2);
    App().characters_ = Table<Character>(4);
    // A car row takes 14 bytes, a part row 13 and a character row 7, so the block is 42 + 26 + 28
    // = 96 bytes, with the rows in that order.
    const Bytes block(3 * 14 + 2 * 13 + 4 * 7);
    // Offset 7 of the second car row is the high byte of a two-byte durability, hence 256. The
    // 0xFF below ends the first part row and reads as a signed byte, -1.
    block[14 + 7] = 0x01;
    block[3 * 14 + 12] = 0xFF;
    block[block.Length() - 1] = 9;
    App().sysSave_->bins[SYSSAVEB_TAKEDATA] = block;

    app::LoadTakeData();
    EXPECT_EQ(App().takeCars_[1][TAKECAR_DURABILITY], 256);
    EXPECT_EQ(App().takeParts_[0][TAKEPARTS_LEVEL], -1);
    EXPECT_EQ(App().takeCharas_[3][TAKECHARA_ANALYSIS], 9);

    App().takeCars_[2][TAKECAR_SPEED] = -32768;
    App().takeCars_[2][TAKECAR_LEVEL] = 127;
    App().takeParts_[1][TAKEPARTS_BONUS5] = 32767;
    App().takeCharas_[0][TAKECHARA_TAKEOK] = 1;
    app::SaveTakeData();
    ASSERT_EQ(App().sysSave_->bins[SYSSAVEB_TAKEDATA].Length(), 96);
    // Clearing the cars makes sure that the values checked next come from the saved block and not
    // from the arrays set above.
    App().takeCars_ = nullptr;
    app::LoadTakeData();
    EXPECT_EQ(App().takeCars_[2][TAKECAR_SPEED], -32768);
    EXPECT_EQ(App().takeCars_[2][TAKECAR_LEVEL], 127);
    EXPECT_EQ(App().takeParts_[1][TAKEPARTS_BONUS5], 32767);
    EXPECT_EQ(App().takeCharas_[0][TAKECHARA_TAKEOK], 1);
    EXPECT_EQ(App().takeCharas_[3][TAKECHARA_ANALYSIS], 9);

    // A fifth character needs 103 bytes, but the block has 96. The load throws at the end of the
    // data, after the row arrays were made at full size, so the last row exists and stays 0.
    App().characters_ = Table<Character>(5);
    EXPECT_THROW(app::LoadTakeData(), Exception);
    EXPECT_EQ(App().takeCars_[1][TAKECAR_DURABILITY], 256) << "the rows read before the end keep their values";
    EXPECT_EQ(App().takeCharas_[4][TAKECHARA_TAKEOK], 0);
}

TEST(Tables, AreIndexedByIdAndTheLaterLineWins) {
    const Table<BaseData> lines = {Make<BaseData>(), Make<BaseData>(), Make<BaseData>()};
    lines[0]->id_ = 3;
    lines[2]->id_ = 3;
    // The highest id is 3, so the result has four slots. The middle line keeps id 0 and takes slot
    // 0, and the last line replaces the first in slot 3. An empty table still gives one slot.
    EXPECT_TRUE(app::AdjustDataList(lines).SameElements({lines[1], nullptr, nullptr, lines[2]}));
    EXPECT_EQ(app::AdjustDataList(Table<BaseData>(0)).Length(), 1);
}

/// `Check` asks for any of the bits, and a record that keeps the base slots is never visited and has no state.
TEST(Tables, RecordBase) {
    BaseData record;
    record.flag_ = 8;
    // Flag 8 shares a bit with 12 (8 + 4) but none with 4. A mask of 0 asks for no bits and so is
    // never met.
    EXPECT_FALSE(record.Check(0));
    EXPECT_TRUE(record.Check(12));
    EXPECT_FALSE(record.Check(4));
    EXPECT_EQ(record.GetTiming(), TIMING_NONE);
    EXPECT_FALSE(record.CheckNotFind());
    EXPECT_FALSE(record.CheckTerm());
    ByteArrayOutputStream os;
    record.Serialize(os);
    EXPECT_EQ(os.ToByteArray().Length(), 0);
    const Bytes bytes = {1, 2};
    ByteArrayInputStream stream(bytes);
    record.Deserialize(stream);
    EXPECT_EQ(stream.Available(), 2) << "the base reads nothing";
}

TEST_F(Saves, TablesAreVisitedInOrderWithTheirBlobs) {
    const std::vector<int> blobs = {
        DataList::NOT_SAVED, SAVEB_ITEMS,         SAVEB_PARTS_DATA,  SAVEB_PARTS_TYPE,     SAVEB_TRAININGS,
        SAVEB_DRIVES,        SAVEB_CAR_DATA,      SAVEB_SPONSORS,    SAVEB_ENTRIES,        SAVEB_CIRCUITS,
        SAVEB_TEAMS,         SAVEB_CHIP_MODELS,   SAVEB_SKILLS,      SAVEB_CAREERS,        SAVEB_TECHNOLOGY,
        SAVEB_LICENSES,      DataList::NOT_SAVED, SAVEB_BODY_STYLES, SAVEB_PARTS_FEATURES, SAVEB_RANK_BONUS,
        SAVEB_AUB_BONUS,     SAVEB_LOTTERIES,     SAVEB_HINT,        SAVEB_LIMITED_LOTTERY};
    std::vector<int> seen;
    for (const DataList& list : app::GetDataList()) {
        // Before the push, the size of seen is the position of this list, so each id must equal
        // its place in the order.
        EXPECT_EQ(list.listId, static_cast<int>(seen.size()));
        seen.push_back(list.blockId);
    }
    // The first two lists are both unsaved: one is added here and the other opens blobs.
    std::vector<int> expected = {DataList::NOT_SAVED};
    expected.insert(expected.end(), blobs.begin(), blobs.end());
    EXPECT_EQ(seen, expected);
}

TEST(Tables, ExperienceGrowsInBands) {
    const Array<int> table = MakeNextExpTable();
    // The steps are 10 up to 70 and 12 from there on. Between entries 99 and 100 the step is 7080.
    EXPECT_TRUE(Array<int>::From(table.Span(0, 8)).SameElements({30, 40, 50, 60, 70, 82, 94, 106}));
    EXPECT_EQ(table[99], 6710);
    EXPECT_EQ(table[100], 13790);
}

}  // namespace
}  // namespace game
