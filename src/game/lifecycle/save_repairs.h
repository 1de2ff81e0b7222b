// Bringing a game that has just been loaded up to the current rules.
#pragma once

namespace game::app {

/// Migrates an older format, pays what is owed once, and mends what earlier versions could leave inconsistent.
void RepairLoadedGame();

}  // namespace game::app
