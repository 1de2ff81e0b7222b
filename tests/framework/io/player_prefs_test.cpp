/*
 * Puts obstacles where PlayerPrefs keeps its settings file and checks that the game goes on
 * without an exception. Each test opens preferences.toml through host::preferences, works through
 * the static PlayerPrefs calls, and then takes the trouble text, which names the path concerned.
 */
#include "framework/io/player_prefs.h"

#include <sys/stat.h>
#include <unistd.h>

#include "framework/io/io_fixture.h"
#include "host/files.h"
#include "host/preferences.h"

namespace quorvel {
namespace {

class PlayerPrefsTest : public IoTest {
protected:
    std::string PrefsPath() const { return folders_.Path("preferences.toml"); }
};

/// A folder, a pipe, a device or a loop of links where the file belongs: the game plays on with what it holds.
TEST_F(PlayerPrefsTest, ASaveThatFailsKeepsTheValuesAndIsToldOnce) {
    host::CreateFolders(folders_.Path(""));
    const std::string path = PrefsPath();
    const std::vector<std::function<void()>> entries = {
        [&] { host::CreateFolders(path + "/inside"); },
        [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
        [&] { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); },
        [&] { ASSERT_EQ(symlink("preferences.toml", path.c_str()), 0); },
    };
    for (size_t kind = 0; kind < entries.size(); kind++) {
        SCOPED_TRACE(kind);
        // The round before left either a folder or a pipe or link, so both removals run. An entry
        // still there would make mkfifo and symlink fail with EEXIST.
        host::DeleteFolder(path);
        unlink(path.c_str());
        entries[kind]();
        host::preferences::Open(path);
        PlayerPrefs::SetInt("volume", 3);
        EXPECT_NO_THROW(PlayerPrefs::Save());
        // Two saves fail in a row but leave one text: the first TakeTroubleText below hands it
        // out, the second returns null.
        EXPECT_NO_THROW(PlayerPrefs::Save());
        EXPECT_EQ(PlayerPrefs::GetInt("volume"), 3);
        const String told = PlayerPrefs::TakeTroubleText();
        ASSERT_FALSE(told.IsNull());
        EXPECT_TRUE(told.Contains(String(path)));
        EXPECT_TRUE(PlayerPrefs::TakeTroubleText().IsNull());
    }
    host::preferences::Open("");
}

TEST_F(PlayerPrefsTest, DamagedSettingsThatCannotBeSetAsideGiveTheDefaults) {
    const std::string path = PrefsPath();
    host::WriteFile(path, std::vector<uint8_t>{'=', '=', '['});
    // A file cannot be renamed over a folder, so this one blocks the name the damaged settings
    // would move to.
    host::CreateFolders(path + ".damaged/inside");
    EXPECT_NO_THROW(host::preferences::Open(path));
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    const String told = PlayerPrefs::TakeTroubleText();
    ASSERT_FALSE(told.IsNull());
    EXPECT_TRUE(told.Contains(String(path + ".damaged")));
    // The damaged file gives way to good settings.
    PlayerPrefs::SetInt("volume", 2);
    PlayerPrefs::Save();
    host::preferences::Open(path);
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 2);
    host::preferences::Open("");
}

}  // namespace
}  // namespace quorvel
