#include "framework/app/action_replay.h"

#include <gtest/gtest.h>

#include "framework/base/byte_array_output_stream.h"
#include "framework/io/stream_util.h"
#include "host/files.h"
#include "support/config_scope.h"
#include "support/scratch_folders.h"

namespace quorvel {
namespace {

using Names = std::vector<std::string>;

class Replay : public testing::Test {
protected:
    Replay() {
        ActionReplay::Create();
        host::CreateFolders(folders.Path("rs"));
        host::WriteFile(folders.Path("rs/0001"), own);
    }

    /// A replay without frames that carries one save.
    static Bytes Carrying(const String& name, const Bytes& content = Bytes{7, 7}) {
        ByteArrayOutputStream out;
        for (const int versionFramesFiles : {1, 0, 1}) {
            StreamUtil::WriteInt(out, versionFramesFiles);
        }
        StreamUtil::WriteString(out, name);
        StreamUtil::Write(out, content, true);
        return out.ToByteArray();
    }

    Names Saves() const { return host::ListFiles(folders.Path("rs")); }
    bool HasOwnSave() const { return Saves() == Names{"0001"} && host::ReadFile(folders.Path("rs/0001")) == own; }

    test::ConfigScope config;
    test::ScratchFolders folders;
    const std::vector<uint8_t> own = {1, 2, 3};
};

TEST_F(Replay, ARecordingComesBackWithItsFramesAndSaves) {
    ActionReplay::Push(false);
    ActionReplay::Push(true);
    const Bytes recording = ActionReplay::Save();
    host::DeleteFile(folders.Path("rs/0001"));

    ActionReplay::Load(recording);
    EXPECT_TRUE(HasOwnSave());
    EXPECT_FALSE(ActionReplay::Pop()->capture_);
    EXPECT_TRUE(ActionReplay::Pop()->capture_);
    EXPECT_TRUE(ActionReplay::IsPlayedOut());
    ActionReplay::Restore();
    EXPECT_EQ(Saves(), Names());
}

TEST_F(Replay, TheSavesOfAKilledReplayReturnAtTheNextStart) {
    ActionReplay::Load(Carrying("0002"));
    ActionReplay::Load(Carrying("0003"));
    EXPECT_EQ(Saves(), Names{"0003"});
    ActionReplay::Create();
    ActionReplay::Init();
    EXPECT_TRUE(HasOwnSave());
}

TEST_F(Replay, ABadReplayTouchesNoSave) {
    for (const String& name : {String(), String(""), String("."), String(".."), String("../x"), String("a\\b")}) {
        EXPECT_THROW(ActionReplay::Load(Carrying(name)), Exception) << name;
    }
    EXPECT_THROW(ActionReplay::Load(Carrying("0002", nullptr)), IOException);
    const Bytes whole = Carrying("0002");
    for (int length = 0; length < whole.Length(); ++length) {
        EXPECT_THROW(ActionReplay::Load(Bytes::From(whole.Span(0, length))), Exception) << length;
    }
    EXPECT_TRUE(HasOwnSave());
}

TEST_F(Replay, AnOldFileHoldsOnlyFramesOfTheLeftButton) {
    constexpr int FRAMES = 12;
    constexpr int FRAME_BYTES = 23;
    const Bytes file(4 + FRAMES * FRAME_BYTES);
    file[3] = FRAMES;
    file[file.Length() - 3] = 1;
    ActionReplay::Load(file);
    for (int frame = 1; frame <= FRAMES; ++frame) {
        EXPECT_EQ(ActionReplay::Pop()->button_[0], frame == FRAMES);
    }
    EXPECT_TRUE(HasOwnSave());

    host::DeleteFolder(folders.Path("rs"));
    ActionReplay::Load(file);
    EXPECT_TRUE(host::FolderExists(folders.Path("rs")));
}

}  // namespace
}  // namespace quorvel
