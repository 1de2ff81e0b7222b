// ActionReplay: the developer tool that records the mouse of a run, with its saves, and plays it back.
#pragma once

#include <array>
#include <optional>

#include "host/draw_types.h"
#include "runtime/runtime.h"

namespace quorvel {

class FormBase;

namespace ActionReplay {

enum class Modes { None = 0, Record = 1, Play = 2 };

inline constexpr const char* DEVCMD_REPLAY_RECORD = "DEVCMD_REPLAY_RECORD";
inline constexpr const char* DEVCMD_REPLAY_PLAY = "DEVCMD_REPLAY_PLAY";
inline constexpr const char* DEVCMD_REPLAY_CAPTURE = "DEVCMD_REPLAY_CAPTURE";

/// The mouse in one frame, y upwards. The arrays hold the left and the right button.
struct Record {
    host::Vector2 scrollDelta_;
    host::Vector3 position_;
    std::array<bool, 2> button_{};
    std::array<bool, 2> buttonDown_{};
    std::array<bool, 2> buttonUp_{};
    float wheel_ = 0;
    bool capture_ = false;
};

/// The running mode, set by the first form change. Unless it is `None`, `Storage` writes no files.
inline Modes mode_ = Modes::None;
/// The recorded capture marks decide which frames are captured.
inline bool captureEnable_ = false;

/// The mode that the preferences ask for.
Modes Mode();
/// The setting "replay.folder".
String GetFolder();
/// Whether the preferences name a replay file that exists.
bool CheckReplayFile();

/// Reads the preferences; run first of all.
void Create();
/// Forgets the run, as at the program's start, for tests that start more than one application in one process.
void Discard();
/// Puts back the saves that an interrupted replay left aside, and prepares the chosen mode.
void Init();
/// Run at each form change.
void Start(const Ref<FormBase>& form);

/// Reads a replay and puts its saves in place of the player's. A bad file throws before any save is touched.
void Load(const Bytes& data);
/// The recorded frames and the present saves.
Bytes Save();
/// Brings the player's own saves back, if they were set aside.
void Restore();

/// Records the live mouse.
void Push(bool capture);
/// Takes the next frame to play.
std::optional<Record> Pop();
/// Nothing is left to play, nor held back for later.
bool IsPlayedOut();

}  // namespace ActionReplay
}  // namespace quorvel
