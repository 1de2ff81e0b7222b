/*
 * Checks how Storage maps names to files on its writable media, which names it refuses and how the
 * package settings affect it. The same calls run against the data folder, the heap and the record
 * store, while host::FileExists looks past Storage at the real paths. The other tests cover save
 * locations of other platforms, action replays and the keys of PlayerPrefs.
 */
#include "framework/io/storage.h"

#include "framework/app/action_replay.h"
#include "framework/base/config.h"
#include "framework/io/io_fixture.h"
#include "framework/io/platform_saves.h"
#include "framework/io/player_prefs.h"
#include "host/files.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using StorageTest = IoTest;

TEST(PlatformSaves, OtherPlatformsSaveLocationsStayEmpty) {
    // The write is accepted without an error but keeps nothing, so each query answers as for a
    // missing slot.
    XGameSaveManager::Write("slot", Bytes{1, 2});
    EXPECT_TRUE(XGameSaveManager::Read("slot").IsNull());
    EXPECT_FALSE(XGameSaveManager::Exists("slot"));
    EXPECT_EQ(XGameSaveManager::GetSize("slot", "data"), -1);
    EXPECT_TRUE(XGameSaveManager::GetFiles().IsNull());
    EXPECT_TRUE(iOSsupport::RecordUtil::GetOldSave("old").IsNull());
}

TEST_F(StorageTest, EveryWritableMediumKeepsFilesByName) {
    for (const int media : {Storage::MEDIA_DATAFOLDER, Storage::MEDIA_HEAP, Storage::MEDIA_RECORDSTORE}) {
        SCOPED_TRACE(media);
        const Ref<Storage> storage = Storage::Open(media, false);
        storage->Write("a.gif", FromText("old"));
        storage->Write("sub/empty", nullptr);
        // A .gif name is converted to .png, so this overwrites the first file: the list shows one
        // name, and reading a.gif gives "newer".
        storage->Write("a.png", FromText("newer"));
        EXPECT_THAT(storage->GetFiles(), ElementsAre("a.png", "sub/empty"));
        EXPECT_EQ(ToText(storage->Read("a.gif")), "newer");
        EXPECT_EQ(storage->GetSize("sub/empty"), 0);
        // An empty file reads as an array of length 0 and has size 0, while a missing one gives
        // null and -1.
        EXPECT_FALSE(storage->Read("sub/empty").IsNull());
        EXPECT_EQ(storage->Read("sub/empty").Length(), 0);

        storage->Delete("a.png");
        storage->Delete("sub/empty");
        EXPECT_FALSE(storage->Exists("a.png"));
        EXPECT_TRUE(storage->Read("a.png").IsNull());
        EXPECT_EQ(storage->GetSize("a.png"), -1);
    }
}

TEST_F(StorageTest, TheHeapIsSearchedByTheConvertedName) {
    const Ref<Storage> heap = Storage::Open(Storage::MEDIA_HEAP, false);
    heap->Write("first", FromText("1"));
    heap->Write("b.gif", FromText("2"));
    // The later positions are compared with this one rather than with fixed numbers, so files
    // already in the heap do not matter.
    const int first = heap->_SearchHeapFile("first");
    EXPECT_NE(first, -1);
    EXPECT_EQ(heap->_SearchHeapFile("b.gif"), first + 1);
    EXPECT_EQ(heap->_SearchHeapFile("b.png"), first + 1);
    EXPECT_EQ(heap->_SearchHeapFile("c.png"), -1);
    // The search covers the heap alone, so a storage on another medium finds nothing even though
    // the heap holds the name.
    EXPECT_EQ(Storage::Open(Storage::MEDIA_DATAFOLDER, false)->_SearchHeapFile("first"), -1);
    heap->Delete("first");
    heap->Delete("b.gif");
}

TEST_F(StorageTest, AFinalSlashNamesAFolder) {
    Config::ROOT_FOLDER = "hosted/app/";
    const Ref<Storage> storage = Storage::Open(Storage::MEDIA_DATAFOLDER, false);
    storage->Write("new/", nullptr);
    storage->Write("full/deep/file", nullptr);
    EXPECT_TRUE(storage->Exists("new/"));
    // Without the final slash the name means a file, so the folder and its content stay. "full/"
    // below deletes both.
    storage->Delete("full");
    storage->Delete("");
    // The slashes of ROOT_FOLDER are dropped, so "hosted/app/" becomes the single folder
    // hostedapp.
    EXPECT_TRUE(host::FileExists(folders_.Path("files/hostedapp/full/deep/file")));
    storage->Delete("full/");
    EXPECT_FALSE(storage->Exists("full/"));
}

TEST_F(StorageTest, NamesCannotLeadOutOfTheFolder) {
    const Ref<Storage> storage = Storage::Open(Storage::MEDIA_DATAFOLDER, false);
    // Besides steps upwards, names with a colon are refused. The last one hides a zero byte behind
    // the dots, where a C function would stop reading and see just "..".
    for (const String& name :
         Array<String>{"../rs/0001", "a/../../x", "..", "c:x", "/tmp:x", std::string("..\0/", 4)}) {
        EXPECT_THROW(storage->Write(name, nullptr), IOException) << name;
        EXPECT_THROW(storage->Read(name), IOException) << name;
        EXPECT_THROW(storage->Delete(name), IOException) << name;
    }
    // Two dots within a longer name are no step upwards, and a leading slash below still ends up
    // inside the folder.
    EXPECT_NO_THROW(storage->Write("two..dots", nullptr));
    storage->Write("/tmp/x", FromText("inside"));
    EXPECT_TRUE(host::FileExists(folders_.Path("files/tmp/x")));
}

TEST_F(StorageTest, AStorageMadeDirectlyKeepsItsFolderAsGiven) {
    Config::ROOT_FOLDER = "app";
    Storage storage(folders_.Path("files"), Storage::MEDIA_DATAFOLDER, false, "other");
    storage.Write("x", FromText("here"));
    // The constructor takes the folder as it stands, so "app" is not added to the path as it is
    // for a storage from Open.
    EXPECT_TRUE(host::FileExists(folders_.Path("files/x")));
}

TEST_F(StorageTest, AnActionReplayWritesNoFiles) {
    ActionReplay::mode_ = ActionReplay::Modes::Play;
    Storage::Write(Storage::MEDIA_RECORDSTORE, true, "0001", FromText("replayed"));
    // The mode is static and would otherwise stop the writes of later tests too.
    ActionReplay::mode_ = ActionReplay::Modes::None;
    EXPECT_FALSE(Storage::Exists(Storage::MEDIA_RECORDSTORE, "0001"));
}

TEST_F(StorageTest, PackagesDoNotSharePreferences) {
    // Restores the static flag even when the test ends early by an exception.
    const Finally restore([] { Config::MULTIPLE_PACKAGE = false; });
    Config::MULTIPLE_PACKAGE = true;
    EXPECT_EQ(PlayerPrefs::GetKey("volume"), "root_volume");
    Config::ROOT_FOLDER = "hosted/app/";
    // Here the slashes turn into underscores, so the prefix is hosted_app_ and each package has
    // its own key for "volume".
    EXPECT_EQ(PlayerPrefs::GetKey("volume"), "hosted_app_volume");
    EXPECT_THROW(PlayerPrefs::DeleteAll(), Exception);
}

}  // namespace
}  // namespace quorvel
