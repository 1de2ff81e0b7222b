/*
 * Records, saves, loads and plays replays against a scratch folder whose "rs" subfolder holds the
 * saves. A replay brings saves of its own: loading one sets the present saves aside, and Restore,
 * or Init at the next start, puts them back. ActionReplay keeps its state in statics, so the
 * fixture discards it before and after each test. Tests of a replay chosen by preference go
 * through Create, Init and Start in that order, as a program start does.
 */
#include "framework/app/action_replay.h"

#include <gtest/gtest.h>

#include "framework/app/form_base.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/io/player_prefs.h"
#include "framework/io/stream_util.h"
#include "host/files.h"
#include "host/settings.h"
#include "support/config_scope.h"
#include "support/scratch_folders.h"

namespace quorvel {
namespace {

using Names = std::vector<std::string>;

class Replay : public testing::Test {
protected:
    static constexpr int OLD_FRAMES = 12;

    Replay() {
        // State left by an earlier test goes first; Create then begins from nothing.
        ActionReplay::Discard();
        ActionReplay::Create();
        host::CreateFolders(folders.Path("rs"));
        host::WriteFile(folders.Path("rs/0001"), own);
    }
    ~Replay() override { ActionReplay::Discard(); }

    /// A replay without frames that carries one save.
    static Bytes Carrying(const String& name, const Bytes& content = Bytes{7, 7}) {
        ByteArrayOutputStream out;
        // The header is three ints: version 1, 0 frames, 1 file. The name and the content of that
        // file follow.
        for (const int versionFramesFiles : {1, 0, 1}) {
            StreamUtil::WriteInt(out, versionFramesFiles);
        }
        StreamUtil::WriteString(out, name);
        StreamUtil::Write(out, content, true);
        return out.ToByteArray();
    }

    /// An old file: frames of the left button alone, the last one pressed.
    static Bytes OldFile() {
        constexpr int FRAME_BYTES = 23;
        const Bytes file(4 + OLD_FRAMES * FRAME_BYTES);
        // The count is a big-endian int, so 12 goes into its last byte. The file has 4 + 12 * 23 =
        // 280 bytes, the last frame starts at 257, and its byte 20, at 277, is the left button.
        file[3] = OLD_FRAMES;
        file[file.Length() - 3] = 1;
        return file;
    }

    Names Saves() const { return host::ListFiles(folders.Path("rs")); }
    // The whole list is compared, so a save left over from a replay fails this as surely as a
    // missing one.
    bool HasOwnSave() const { return Saves() == Names{"0001"} && host::ReadFile(folders.Path("rs/0001")) == own; }

    test::ConfigScope config;
    test::ScratchFolders folders;
    const std::vector<uint8_t> own = {1, 2, 3};
};

// The three forms differ in nothing but their type, which is what a waiting replay has to go by.
class BootForm : public FormBase {
public:
    BootForm() : FormBase(0) {}
};
class TitleForm : public FormBase {
public:
    TitleForm() : FormBase(0) {}
};
class GarageForm : public FormBase {
public:
    GarageForm() : FormBase(0) {}
};

/// The replay that the preferences name, played from the start of the program.
class ChosenReplay : public Replay {
protected:
    ChosenReplay() {
        host::settings::Parse("replay.folder = '" + folders.Path("replays") + "'");
        PlayerPrefs::SetString(ActionReplay::DEVCMD_REPLAY_PLAY, "run");
        // Switched on so that the test can see playing switch it off.
        Config::DEBUG = true;
    }
    ~ChosenReplay() override {
        // Preferences and settings are global and would choose a replay for later tests too.
        PlayerPrefs::DeleteAll();
        host::settings::Parse("");
    }

    void StartWith(const Bytes& file) const {
        host::WriteFile(folders.Path("replays/run.bin"), file.Span());
        // The file must exist before Init loads it, and Create must have read the preferences
        // before Init can know which file to load.
        ActionReplay::Create();
        ActionReplay::Init();
    }
};

TEST_F(ChosenReplay, PlaysTheChosenFileFromTheFirstFormOn) {
    StartWith(Carrying("0002"));
    EXPECT_EQ(ActionReplay::Mode(), ActionReplay::Modes::Play);
    EXPECT_FALSE(Config::DEBUG);
    EXPECT_EQ(Saves(), Names{"0002"});
    // Mode() tells what the preferences ask for, `mode_` what is running. The saves are in place
    // after Init, but nothing plays until Start is given a form.
    EXPECT_EQ(ActionReplay::mode_, ActionReplay::Modes::None);
    ActionReplay::Start(Make<BootForm>());
    EXPECT_EQ(ActionReplay::mode_, ActionReplay::Modes::Play);
}

// Reading the preferences again touches nothing else: the mode that runs and the frames left to play stay.
TEST_F(ChosenReplay, ReadingThePreferencesAgainLeavesTheRunAlone) {
    // A frame with the capture flag set, so that the frame popped at the end is recognisably this
    // one.
    ActionReplay::Push(true);
    StartWith(ActionReplay::Save());
    ActionReplay::Start(Make<GarageForm>());
    PlayerPrefs::SetString(ActionReplay::DEVCMD_REPLAY_RECORD, "on");
    ActionReplay::Create();
    EXPECT_EQ(ActionReplay::Mode(), ActionReplay::Modes::Record);
    EXPECT_EQ(ActionReplay::mode_, ActionReplay::Modes::Play);
    const std::optional<ActionReplay::Record> frame = ActionReplay::Pop();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->capture_);
}

// Recording wins over playing: the file's saves are installed all the same, its frames are not played.
TEST_F(ChosenReplay, RecordingWinsOverAPlayableFile) {
    // The file needs a frame of its own; without one, the empty Pop below would prove nothing.
    ActionReplay::Push(false);
    const Bytes recording = ActionReplay::Save();
    PlayerPrefs::SetString(ActionReplay::DEVCMD_REPLAY_RECORD, "on");
    // With the save deleted, finding it later shows that it came out of the recording.
    host::DeleteFile(folders.Path("rs/0001"));
    StartWith(recording);
    EXPECT_EQ(ActionReplay::Mode(), ActionReplay::Modes::Record);
    EXPECT_TRUE(HasOwnSave());
    EXPECT_FALSE(ActionReplay::Pop());
    ActionReplay::Start(Make<GarageForm>());
    EXPECT_EQ(ActionReplay::mode_, ActionReplay::Modes::Record);
}

// An old file's frames wait until the boot and title screens have been left.
TEST_F(ChosenReplay, AnOldFilesFramesWaitForTheGame) {
    StartWith(OldFile());
    for (const Ref<FormBase>& form : {Ref<FormBase>(Make<BootForm>()), Ref<FormBase>(Make<TitleForm>())}) {
        ActionReplay::Start(form);
        EXPECT_FALSE(ActionReplay::Pop()) << form->GetTypeName();
        // A waiting replay has no frame to give, yet it must not count as finished.
        EXPECT_FALSE(ActionReplay::IsPlayedOut());
    }
    ActionReplay::Start(Make<GarageForm>());
    EXPECT_TRUE(ActionReplay::Pop());
}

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
    // The save was deleted before Load, so an empty folder was set aside and an empty folder
    // returns.
    EXPECT_EQ(Saves(), Names());
}

TEST_F(Replay, TheSavesOfAKilledReplayReturnAtTheNextStart) {
    ActionReplay::Load(Carrying("0002"));
    // The second Load must not set 0002 aside as if it were the player's: the saves from before
    // the first replay are the ones to return.
    ActionReplay::Load(Carrying("0003"));
    EXPECT_EQ(Saves(), Names{"0003"});
    // The next start is a new program, which knows nothing of the replay but its saves set aside.
    ActionReplay::Discard();
    ActionReplay::Create();
    ActionReplay::Init();
    EXPECT_TRUE(HasOwnSave());
}

// Only the saves are set aside and put back: the folders below them, and what they hold, stay.
TEST_F(Replay, TheFoldersBelowTheSavesStayWhereTheyAre) {
    host::WriteFile(folders.Path("rs/kept/1"), own);
    ActionReplay::Load(Carrying("0002"));
    EXPECT_EQ(Saves(), (Names{"0002", "kept/1"}));
    host::WriteFile(folders.Path("rs/made/1"), own);
    ActionReplay::Restore();
    EXPECT_EQ(Saves(), (Names{"0001", "kept/1", "made/1"}));
}

TEST_F(Replay, ABadReplayTouchesNoSave) {
    // Loads frames first, so that the last check can tell whether a failed Load clears them.
    ActionReplay::Load(OldFile());
    // Null, empty, dots and anything with a separator: none is a plain file name inside the save
    // folder.
    for (const String& name : {String(), String(""), String("."), String(".."), String("../x"), String("a\\b")}) {
        EXPECT_THROW(ActionReplay::Load(Carrying(name)), Exception) << name;
    }
    EXPECT_THROW(ActionReplay::Load(Carrying("0002", nullptr)), IOException);
    const Bytes whole = Carrying("0002");
    // Cuts the file at every length short of the whole, so the end of the data falls once inside
    // each field.
    for (int length = 0; length < whole.Length(); ++length) {
        EXPECT_THROW(ActionReplay::Load(Bytes::From(whole.Span(0, length))), Exception) << length;
    }
    EXPECT_TRUE(HasOwnSave());
    EXPECT_FALSE(ActionReplay::Pop()) << "a file that failed leaves no frame to play";
}

TEST_F(Replay, AnOldFileHoldsOnlyFramesOfTheLeftButton) {
    const Bytes file = OldFile();
    ActionReplay::Load(file);
    for (int frame = 1; frame <= OLD_FRAMES; ++frame) {
        EXPECT_EQ(ActionReplay::Pop()->button_[0], frame == OLD_FRAMES);
    }
    EXPECT_TRUE(HasOwnSave());

    host::DeleteFolder(folders.Path("rs"));
    // Loading has to create the save folder when there is none, even for a file that brings no
    // saves.
    ActionReplay::Load(file);
    EXPECT_TRUE(host::FolderExists(folders.Path("rs")));
}

}  // namespace
}  // namespace quorvel
