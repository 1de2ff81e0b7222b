#include "game/core/save_recovery.h"

#include <fstream>

#include "framework/base/exceptions.h"
#include "framework/io/record_store.h"
#include "game/core/save_defaults.h"
#include "game/core/save_records.h"
#include "game/online/server_data.h"
#include "support/config_scope.h"
#include "support/game_state.h"
#include "support/scratch_folders.h"

namespace game {
namespace {

class SaveRecovery : public test::GameState {
protected:
    SaveRecovery() { RecordStore::Setup(); }

    static Bytes Game(int year) {
        const Ref<Property> save = MakeDefaultSave();
        save->ints[SAVEI_YEAR] = year;
        return save->ToByteArray();
    }

    static Bytes System(int musicLevel) {
        const Ref<Property> save = MakeDefaultSystemSave();
        save->ints[SYSSAVEI_BGM_LEVEL] = musicLevel;
        return save->ToByteArray();
    }

    static void Put(int record, const Bytes& data) { RecordStore::WriteRecord(RS_SYSTEM, record, data); }
    static bool Holds(int record, const Bytes& data) {
        return RecordStore::ReadRecord(RS_SYSTEM, record).SameElements(data);
    }

    void Damage(int record) {
        std::ofstream(folders.Path("rs/" + RecordStore::GetFileName(RS_SYSTEM, record).Utf8()))
            << "not a record at all";
        ASSERT_THROW(RecordStore::ReadRecord(RS_SYSTEM, record), IllegalFileException);
    }

    /// Whether it was the first start.
    static bool Start(const std::function<void()>& readParts) {
        bool firstBoot = false;
        LoadOrRepairSystemSave(readParts, firstBoot);
        return firstBoot;
    }

    static int LoadYear() {
        const Ref<Property> save = MakeDefaultSave();
        LoadGameOrMirror([&](const Bytes& data) { save->Load(data); });
        return save->ints[SAVEI_YEAR];
    }

    test::ConfigScope config;
    test::ScratchFolders folders;
};

/// The first start makes the six records and writes the defaults; a set-up that fails after the store was made
/// still counts as the first start.
TEST_F(SaveRecovery, TheFirstStartMakesTheRecords) {
    EXPECT_TRUE(Start([] {}));
    EXPECT_EQ(RecordStore::OpenRecordStore(RS_SYSTEM)->GetNumRecords(), 6);
    EXPECT_GT(RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SYSSAVE).Length(), 0);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_BGM_LEVEL), MakeDefaultSystemSave()->ints[SYSSAVEI_BGM_LEVEL]);
    EXPECT_FALSE(HasGameSave());
    EXPECT_FALSE(Start([] {}));

    RecordStore::OpenRecordStore(RS_SYSTEM)->RemoveAllRecord();
    bool firstBoot = false;
    EXPECT_THROW(
        LoadOrRepairSystemSave([] { throw InvalidOperationException("The service's blob does not read"); }, firstBoot),
        InvalidOperationException);
    EXPECT_TRUE(firstBoot);
}

TEST_F(SaveRecovery, SystemSaveComesFromItsMirrorThenFromItsBackup) {
    Put(RSSYS_SYSSAVE_MIRROR, System(1));
    Put(RSSYS_SYSSAVE_BACKUP, System(2));
    Damage(RSSYS_SYSSAVE);
    EXPECT_FALSE(Start([] {}));
    EXPECT_EQ(SysSaveInt(SYSSAVEI_BGM_LEVEL), 1);
    EXPECT_TRUE(Holds(RSSYS_SYSSAVE, System(1)));

    Damage(RSSYS_SYSSAVE);
    Put(RSSYS_SYSSAVE_MIRROR, Bytes{1, 2, 3});
    Start([] {});
    EXPECT_EQ(SysSaveInt(SYSSAVEI_BGM_LEVEL), 2);
    EXPECT_FALSE(HasGameSave());
}

TEST_F(SaveRecovery, SystemSaveWhoseBlobsDoNotReadIsDamagedThoughItsChecksumHolds) {
    // A game save, whose blobs are not what the system save keeps there, in the system save's place.
    const Ref<Property> game = MakeDefaultSave();
    game->bins[SYSSAVEB_SERVER_DATA] = Bytes{0, 0, 0, 40, 1};
    const auto readParts = [] { ServerData::GetInstance().Read(App().sysSave_->bins[SYSSAVEB_SERVER_DATA]); };
    Put(RSSYS_SYSSAVE, game->ToByteArray());
    Put(RSSYS_SYSSAVE_BACKUP, System(2));
    Put(RSSYS_SYSSAVE_MIRROR, game->ToByteArray());
    Start(readParts);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_BGM_LEVEL), 2);
    EXPECT_TRUE(Holds(RSSYS_SYSSAVE, System(2)));
    EXPECT_TRUE(Holds(RSSYS_SYSSAVE_BACKUP, System(2)));

    // With no copy left that reads, the defaults.
    Put(RSSYS_SYSSAVE, game->ToByteArray());
    Put(RSSYS_SYSSAVE_BACKUP, game->ToByteArray());
    Start(readParts);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_BGM_LEVEL), MakeDefaultSystemSave()->ints[SYSSAVEI_BGM_LEVEL]);
    EXPECT_FALSE(Holds(RSSYS_SYSSAVE, game->ToByteArray()));
}

TEST_F(SaveRecovery, AnyCopyOfAGameKeepsANewOneFromStartingOverIt) {
    for (const int copy : {RSSYS_SAVE_MIRROR, RSSYS_SAVE_BACKUP, RSSYS_SAVE}) {
        Put(RSSYS_SYSSAVE, System(1));
        Damage(RSSYS_SAVE);
        Put(copy, Game(3));
        Start([] {});
        EXPECT_TRUE(HasGameSave()) << copy;
        Put(copy, Bytes(0));
    }
}

TEST_F(SaveRecovery, DamagedGameContinuesFromItsMirrorThenOffersItsBackup) {
    Put(RSSYS_SAVE_MIRROR, Game(5));
    Put(RSSYS_SAVE_BACKUP, Game(4));
    Damage(RSSYS_SAVE);
    EXPECT_EQ(LoadYear(), 5);
    EXPECT_TRUE(Holds(RSSYS_SAVE, Game(5)));

    Damage(RSSYS_SAVE);
    Damage(RSSYS_SAVE_MIRROR);
    EXPECT_THROW(LoadYear(), IllegalFileException);
    ASSERT_TRUE(HasOtherGameBackup());
    SwapGameSaveAndBackup();
    EXPECT_EQ(LoadYear(), 4);
    EXPECT_FALSE(HasOtherGameBackup());

    // With no backup, or a damaged one, there is nothing to go back to.
    Damage(RSSYS_SAVE);
    Put(RSSYS_SAVE_BACKUP, Bytes(0));
    EXPECT_FALSE(HasOtherGameBackup());
    Damage(RSSYS_SAVE_BACKUP);
    EXPECT_FALSE(HasOtherGameBackup());
    // A save that reads whole is not the same as an empty backup, so going back is offered.
    Put(RSSYS_SAVE, Game(5));
    Put(RSSYS_SAVE_BACKUP, Bytes(0));
    EXPECT_TRUE(HasOtherGameBackup());
}

/// Going back with no backup leaves the save where it is and keeps it as the backup too, so that its next failure
/// does not ask again to go back to a copy that is not there.
TEST_F(SaveRecovery, GoingBackWithoutABackupMakesTheSaveItsOwnBackup) {
    const Bytes unloadable = {1, 2, 3};
    Put(RSSYS_SAVE, unloadable);
    EXPECT_THROW(LoadYear(), Exception);
    for (const bool damaged : {false, true}) {
        if (damaged) {
            Damage(RSSYS_SAVE_BACKUP);
        } else {
            Put(RSSYS_SAVE_BACKUP, Bytes(0));
        }
        ASSERT_TRUE(HasOtherGameBackup()) << damaged;
        SwapGameSaveAndBackup();
        EXPECT_TRUE(Holds(RSSYS_SAVE, unloadable)) << damaged;
        EXPECT_TRUE(Holds(RSSYS_SAVE_BACKUP, unloadable)) << damaged;
        EXPECT_FALSE(HasOtherGameBackup()) << damaged;
    }

    // A damaged save is not kept as the backup that replaces it.
    Put(RSSYS_SAVE_BACKUP, Game(4));
    Damage(RSSYS_SAVE);
    SwapGameSaveAndBackup();
    EXPECT_TRUE(Holds(RSSYS_SAVE, Game(4)));
    EXPECT_TRUE(Holds(RSSYS_SAVE_BACKUP, Game(4)));
}

/// Only the mirror stands in for a damaged save, even where the backup has come further: going back to the backup is
/// left to the player. When the mirror fails too, the save's own failure goes on.
TEST_F(SaveRecovery, DamagedGameContinuesOnlyFromItsMirror) {
    Put(RSSYS_SAVE_MIRROR, Game(4));
    Put(RSSYS_SAVE_BACKUP, Game(5));
    Damage(RSSYS_SAVE);
    EXPECT_EQ(LoadYear(), 4);
    EXPECT_TRUE(Holds(RSSYS_SAVE, Game(4)));
    EXPECT_TRUE(Holds(RSSYS_SAVE_BACKUP, Game(5)));

    Damage(RSSYS_SAVE);
    Damage(RSSYS_SAVE_BACKUP);
    EXPECT_EQ(LoadYear(), 4);

    // A save that does not parse, and a mirror that fails its checksum.
    Put(RSSYS_SAVE, Bytes{1, 2, 3});
    Put(RSSYS_SAVE_BACKUP, Game(5));
    Damage(RSSYS_SAVE_MIRROR);
    try {
        LoadYear();
        ADD_FAILURE() << "loaded";
    } catch (const IllegalFileException&) {
        ADD_FAILURE() << "the mirror's failure";
    } catch (const Exception&) {
        // The save's own.
    }
    EXPECT_TRUE(Holds(RSSYS_SAVE, Bytes{1, 2, 3}));
    EXPECT_TRUE(Holds(RSSYS_SAVE_BACKUP, Game(5)));
}

TEST_F(SaveRecovery, OnlyAWholeBundleIsAccepted) {
    const Bytes whole = SaveBundle{System(1), Game(7)}.ToByteArray();
    const Bytes junk = {9, 9, 9, 9, 9};
    for (const Bytes& bad : {Bytes(0), Bytes::From(whole.Span(0, 4 + System(1).Length())),
                             Bytes::From(whole.Span(0, whole.Length() - 1)), SaveBundle{junk, Game(7)}.ToByteArray(),
                             SaveBundle{System(1), junk}.ToByteArray(), SaveBundle{Bytes(0), Game(7)}.ToByteArray()}) {
        EXPECT_THROW(SaveBundle::Parse(bad), Exception) << bad.Length();
    }
    EXPECT_NO_THROW(SaveBundle::Parse(SaveBundle{System(1), Bytes(0)}.ToByteArray()));

    Put(RSSYS_SAVE_MIRROR, Game(1));
    SaveBundle::Parse(whole).WriteRecords();
    EXPECT_TRUE(SaveBundle::ReadRecords().ToByteArray().SameElements(whole));
    EXPECT_TRUE(Holds(RSSYS_SAVE_MIRROR, Game(7)));
}

}  // namespace
}  // namespace game
