// The developer tool that records the input of a run and plays it back.
#pragma once

namespace quorvel::ActionReplay {

enum class Modes { None = 0, Record = 1, Play = 2 };

/// Unless this is `None`, `Storage` writes no files.
inline Modes mode_ = Modes::None;

}  // namespace quorvel::ActionReplay
