// The developer tool that records the input of a run and plays it back.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class FormBase;
}

namespace quorvel::ActionReplay {

enum class Modes { None = 0, Record = 1, Play = 2 };

/// Unless this is `None`, `Storage` writes no files.
inline Modes mode_ = Modes::None;

void Create();
bool CheckReplayFile();
void Init();
void Start(const Ref<FormBase>& form);
Bytes Save();
void Restore();

/// The folder of the replay files.
String GetFolder();

}  // namespace quorvel::ActionReplay
