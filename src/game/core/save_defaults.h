// The two save records as they are before anything has been played.
#pragma once

#include "framework/io/property.h"

namespace game {

/// The format that every game save is written in.
inline constexpr int SAVEDATA_VERSION = 37;

/// A stored save is loaded over these, so the slots that an older one lacks keep their defaults. Each call builds the
/// five sections afresh, in place of the default arrays `defSaveP_`, `defSaveI_`, `defSaveL_`, `defSaveS_` and
/// `defSaveB_`, so no container shares, or can change, the defaults.
Ref<Property> MakeDefaultSave();

/// Builds the five sections afresh, in place of the default arrays `defSysSaveP_`, `defSysSaveI_`, `defSysSaveL_`,
/// `defSysSaveS_` and `defSysSaveB_`. Built on every call rather than once with `AppData`: the game is made before the
/// stored language choice is applied, and the language may change while it runs, so tables built once would give a
/// fresh system save the currency and display-speed defaults of a language that is no longer shown: a player of the
/// English game would start with the Japanese game's currency and speed settings.
Ref<Property> MakeDefaultSystemSave();

}  // namespace game
