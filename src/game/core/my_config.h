// MyConfig: the game's build settings.
#pragma once

namespace quorvel {
class TypeInfo;
}

/// Only what `Config` lacks is read from here; the rest is copied over `Config` at start-up. A class of only statics,
/// and so a namespace: its settings for `Config` are the type that `GetType` describes, which stands for the fields
/// that a class derived from `Config` would hold.
namespace game::MyConfig {

/// The application's version, read where the game state's `APPLI_VERSION` is named.
inline constexpr int APPLI_VERSION = 268;

/// The screen that centred windows are placed in.
inline constexpr int SCREEN_WIDTH = 240;
inline constexpr int SCREEN_HEIGHT = 240;

/// The game view.
inline constexpr int GAMESCREEN_WIDTH = 240;
inline constexpr int GAMESCREEN_HEIGHT = 240;

inline constinit bool AUTOSAVE_DISABLE = false;
/// The main screen counts its starts towards a review prompt.
inline constinit bool REVIEW_ENABLE = false;
inline constinit bool RACESKIP_ENABLE = false;
/// A team that was just attacked may be attacked again.
inline constinit bool DEFENSE_DISABLE = false;

/// True only in the developers' program, which turns `Config::DEBUG` on and so opens the debug menu.
bool IsDeveloperBuild();

/// The settings to hand to `Config::Create`.
const quorvel::TypeInfo& GetType();

}  // namespace game::MyConfig
