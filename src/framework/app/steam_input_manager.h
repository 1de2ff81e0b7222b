// The controllers of the desktop store build.
#pragma once

namespace quorvel::SteamInputManager {

inline void Update() {}

}  // namespace quorvel::SteamInputManager
