// How a tool from the stock works on one person: the effects that a use starts, and how they play out frame by frame.
#pragma once

#include "runtime/runtime.h"

namespace game {

class Character;
class ItemData;
class SubForm;

// The kinds of an effect row that are not a status.
inline constexpr int TOOLEFFECT_ENERGY = -1;
inline constexpr int TOOLEFFECT_AURA = -2;
inline constexpr int TOOLEFFECT_EXP = -3;
inline constexpr int TOOLEFFECT_TENSION = -4;

// The columns of an effect row.
inline constexpr int TOOLEFFECT_KIND = 0;
inline constexpr int TOOLEFFECT_REMAINING = 1;
inline constexpr int TOOLEFFECT_TOTAL = 2;

/// The rows that one use of a person tool starts, from the first row of its use script. An effect that would change
/// nothing, such as energy below one point or an aura at its highest level, makes no row.
Array<Array<int>> MakeToolEffects(const ItemData& item, Character& person);

/// What a frame of the use brought about.
struct ToolStep {
    bool levelUp = false;   ///< The person gained a level on this frame.
    bool finished = false;  ///< Every row is used up.
};

/// Plays frame `frame` (counted from the use) of the form's `qlist1_` on the person. Nothing acts before frame 14.
ToolStep ApplyToolEffects(SubForm& form, Character& person, int frame);

/// Ends a personnel transfer that the conch started: the conch is spent only when the transfer was confirmed.
void FinishTransfer(SubForm& form, int transferResult);

}  // namespace game
