#include "framework/app/action_replay.h"

#include <deque>
#include <filesystem>

#include "framework/app/form_base.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/io/player_prefs.h"
#include "framework/io/storage.h"
#include "framework/io/stream_util.h"
#include "host/files.h"
#include "host/input.h"
#include "host/settings.h"

namespace quorvel::ActionReplay {
namespace {

constexpr int VERSION = 1;
/// The oldest files have no version, and start with their frame count.
constexpr int FIRST_FRAME_COUNT = 11;
constexpr int UNVERSIONED = -1;

struct SaveFile {
    String name;
    Bytes content;
};

struct Replay {
    int version = UNVERSIONED;
    std::deque<Record> frames;
    std::vector<SaveFile> files;
};

/// The tool's static fields that no other file reads; the frame lists are double-ended, as frames leave at the front.
struct State {
    String devcmdReplayRecord_ = "off";
    bool checkReplayFile_ = false;
    Modes reserveMode_ = Modes::None;
    bool start_ = false;
    bool oldVersion_ = false;
    std::vector<Record> records_;
    std::deque<Record> replay_;
    std::deque<Record> oldReplay_;  ///< An old file's frames, until the title screen has been left.
} state;

bool IsOn(const char* preference) {
    return PlayerPrefs::GetString(preference, "off") == "on";
}

/// Joined with a slash: on this host a backslash is a character of the file's name, not the end of a folder's.
std::string GetReplayPath() {
    return Concat(GetFolder(), "/", PlayerPrefs::GetString(DEVCMD_REPLAY_PLAY), ".bin").Utf8();
}

std::string GetSaveFolder() {
    return Storage::GetFolder(Storage::MEDIA_RECORDSTORE).Utf8();
}

/// Where the player's own saves wait during a replay. The folder takes the place of copies held in memory (`backup_`;
/// whether it exists is `backupExist_`), so that a run killed during a replay still leaves them to be put back.
std::string GetAsideFolder() {
    return GetSaveFolder() + ".aside";
}

/// All at once, so that the saves are whole in one place or the other whenever the program is killed.
void MoveFolder(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) throw IOException(Concat("cannot move ", from, ": ", error.message()));
}

/// Each folder directly in `from`, whole, into `to`.
void MoveFoldersWithin(const std::string& from, const std::string& to) {
    for (const std::string& name : host::ListFolder(from).folders) {
        MoveFolder(from + "/" + name, to + "/" + name);
    }
}

bool IsPlainFileName(const String& name) {
    if (name.IsNullOrEmpty() || name == "." || name == "..") return false;
    return !name.Contains(u'/') && !name.Contains(u'\\') && !name.Contains(u'\0');
}

Record ReadFrame(InputStream& in, int version) {
    Record frame;
    for (float* value :
         {&frame.scrollDelta_.x, &frame.scrollDelta_.y, &frame.position_.x, &frame.position_.y, &frame.position_.z}) {
        *value = StreamUtil::ReadFloat(in);
    }
    if (version != UNVERSIONED) frame.wheel_ = StreamUtil::ReadFloat(in);
    if (version > 0) frame.capture_ = StreamUtil::ReadBoolean(in);
    const size_t buttons = version == UNVERSIONED ? 1 : frame.button_.size();
    for (size_t i = 0; i < buttons; ++i) {
        frame.button_[i] = StreamUtil::ReadBoolean(in);
        frame.buttonDown_[i] = StreamUtil::ReadBoolean(in);
        frame.buttonUp_[i] = StreamUtil::ReadBoolean(in);
    }
    return frame;
}

void WriteFrame(OutputStream& out, const Record& frame) {
    for (const float value : {frame.scrollDelta_.x, frame.scrollDelta_.y, frame.position_.x, frame.position_.y,
                              frame.position_.z, frame.wheel_}) {
        StreamUtil::WriteFloat(out, value);
    }
    StreamUtil::WriteBoolean(out, frame.capture_);
    for (size_t i = 0; i < frame.button_.size(); ++i) {
        StreamUtil::WriteBoolean(out, frame.button_[i]);
        StreamUtil::WriteBoolean(out, frame.buttonDown_[i]);
        StreamUtil::WriteBoolean(out, frame.buttonUp_[i]);
    }
}

Replay Parse(const Bytes& data) {
    ByteArrayInputStream in(data);
    Replay replay;
    int frameCount = StreamUtil::ReadInt(in);
    if (frameCount < FIRST_FRAME_COUNT) {
        replay.version = std::max(frameCount, 0);
        frameCount = StreamUtil::ReadInt(in);
    }
    for (int i = 0; i < frameCount; ++i) {
        replay.frames.push_back(ReadFrame(in, replay.version));
    }
    const int fileCount = replay.version == UNVERSIONED ? 0 : StreamUtil::ReadInt(in);
    for (int i = 0; i < fileCount; ++i) {
        const String name = StreamUtil::ReadString(in);
        // A name with a folder in it would write outside the save folder.
        if (!IsPlainFileName(name)) throw IOException("bad file name in replay: " + name);
        const Bytes content = StreamUtil::Read(in, true);
        // A save without content would stop the install after the player's saves were set aside; refuse it here.
        if (!content) throw IOException("no content for " + name + " in replay");
        replay.files.push_back({name, content});
    }
    return replay;
}

void InstallSaves(const std::vector<SaveFile>& files) {
    // Guards against lost saves: a second install would otherwise set the first replay's saves aside in place of the
    // player's own.
    Restore();
    const std::string folder = GetSaveFolder();
    host::CreateFolders(folder);
    MoveFolder(folder, GetAsideFolder());
    host::CreateFolders(folder);
    // Only the saves wait aside: the folders below them stay where they are.
    MoveFoldersWithin(GetAsideFolder(), folder);
    for (const SaveFile& file : files) {
        host::WriteFile(folder + "/" + file.name.Utf8(), file.content.Span());
    }
}

std::vector<SaveFile> ReadSaves() {
    const std::string folder = GetSaveFolder();
    std::vector<SaveFile> files;
    if (!host::FolderExists(folder)) return files;
    for (const std::string& name : host::ListFiles(folder)) {
        // The files of the folder itself: the host's list also holds those of the folders below.
        if (!IsPlainFileName(name)) continue;
        const std::optional<std::vector<uint8_t>> content = host::ReadFile(folder + "/" + name);
        if (!content) throw IOException(Concat("cannot read ", folder, "/", name));
        files.push_back({name, Bytes::From(*content)});
    }
    return files;
}

}  // namespace

Modes Mode() {
    if (state.devcmdReplayRecord_ == "on") return Modes::Record;
    return state.checkReplayFile_ ? Modes::Play : Modes::None;
}

String GetFolder() {
    return host::settings::GetString("replay.folder", "replays");
}

bool CheckReplayFile() {
    return !PlayerPrefs::GetString(DEVCMD_REPLAY_PLAY).IsNullOrEmpty() && host::FileExists(GetReplayPath());
}

void Create() {
    state.devcmdReplayRecord_ = PlayerPrefs::GetString(DEVCMD_REPLAY_RECORD, "off");
    state.checkReplayFile_ = CheckReplayFile();
}

void Discard() {
    state = {};
    mode_ = Modes::None;
    captureEnable_ = false;
}

void Init() {
    // Guards against lost saves: those that a replay killed before its quit left aside come back first.
    Restore();
    if (Mode() != Modes::None) Config::SHOW_DEBUG = Config::SHOW_FPS = Config::SHOW_MEM = Config::DEBUG = false;

    state.reserveMode_ = Modes::None;
    if (CheckReplayFile()) {
        const std::optional<std::vector<uint8_t>> file = host::ReadFile(GetReplayPath());
        if (!file) throw IOException("The replay file cannot be read: " + String(GetReplayPath()));
        Load(Bytes::From(*file));
        state.reserveMode_ = Modes::Play;
    }
    if (IsOn(DEVCMD_REPLAY_RECORD)) {
        state.reserveMode_ = Modes::Record;
        if (!state.oldVersion_) state.replay_.clear();
    }
    if (IsOn(DEVCMD_REPLAY_CAPTURE)) captureEnable_ = true;
    if (state.oldVersion_ && state.reserveMode_ != Modes::None) state.oldReplay_ = std::exchange(state.replay_, {});
}

void Start(const Ref<FormBase>& form) {
    if (!state.oldReplay_.empty()) {
        const String type = form->GetTypeName();
        if (!type.Contains("Boot") && !type.Contains("Title")) state.replay_ = std::exchange(state.oldReplay_, {});
    }
    if (!std::exchange(state.start_, true)) mode_ = state.reserveMode_;
}

void Load(const Bytes& data) {
    host::CreateFolders(GetSaveFolder());
    state.replay_.clear();
    state.oldVersion_ = false;
    // Guards against lost saves: the whole file is read before the saves are set aside, so a bad one throws first.
    Replay replay = Parse(data);
    state.oldVersion_ = replay.version == UNVERSIONED;
    state.replay_ = std::move(replay.frames);
    if (!state.oldVersion_) InstallSaves(replay.files);
}

Bytes Save() {
    ByteArrayOutputStream out;
    StreamUtil::WriteInt(out, VERSION);
    StreamUtil::WriteInt(out, std::ssize(state.records_));
    for (const Record& frame : state.records_) {
        WriteFrame(out, frame);
    }
    const std::vector<SaveFile> files = ReadSaves();
    StreamUtil::WriteInt(out, std::ssize(files));
    for (const SaveFile& file : files) {
        StreamUtil::WriteString(out, file.name);
        StreamUtil::Write(out, file.content, true);
    }
    return out.ToByteArray();
}

void Restore() {
    if (!host::FolderExists(GetAsideFolder())) return;
    if (host::FolderExists(GetSaveFolder())) {
        // The folders below the saves stay, also those made during the replay; only the replay's saves go.
        MoveFoldersWithin(GetSaveFolder(), GetAsideFolder());
        host::DeleteFolder(GetSaveFolder());
    }
    MoveFolder(GetAsideFolder(), GetSaveFolder());
}

void Push(bool capture) {
    constexpr float NOTCHES_PER_TURN = 10;
    // An old replay becomes a new recording while it plays.
    if (state.oldVersion_ && !state.replay_.empty()) return state.records_.push_back(state.replay_.front());

    // The host tells only which buttons are held and how far the wheel turned: presses and releases are read against
    // the last recorded frame, and the scroll delta from the wheel's notches.
    const Record previous = state.records_.empty() ? Record() : state.records_.back();
    const host::Vector2 position = host::GetMousePosition();
    Record frame = {.scrollDelta_ = {0, host::GetMouseWheel() * NOTCHES_PER_TURN},
                    .position_ = {position.x, position.y, 0},
                    .wheel_ = host::GetMouseWheel(),
                    .capture_ = capture};
    for (int i = 0; i < std::ssize(frame.button_); ++i) {
        frame.button_[i] = host::GetMouseButton(i);
        frame.buttonDown_[i] = frame.button_[i] && !previous.button_[i];
        frame.buttonUp_[i] = !frame.button_[i] && previous.button_[i];
    }
    state.records_.push_back(frame);
}

std::optional<Record> Pop() {
    if (state.replay_.empty()) return std::nullopt;
    const Record frame = state.replay_.front();
    state.replay_.pop_front();
    return frame;
}

bool IsPlayedOut() {
    return state.replay_.empty() && state.oldReplay_.empty();
}

}  // namespace quorvel::ActionReplay
