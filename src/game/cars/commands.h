// The commands in the strip under a car or a part: which of them can be used, and how they look.
#pragma once

#include "game/screen/swipe_box.h"
#include "runtime/runtime.h"

namespace game {

class Car;
class EntryData;
class Parts;
class SubForm;

// These are also the frames of the buttons' faces and labels.
inline constexpr int CMD_NITRO = 0;
inline constexpr int CMD_REPAIR = 1;
inline constexpr int CMD_COMPOSE = 2;
inline constexpr int CMD_ANALYSIS = 3;
inline constexpr int CMD_KIT = 4;
inline constexpr int CMD_ENTRY = 5;
inline constexpr int CMD_EQUIP = 6;
inline constexpr int CMD_REMOVE = 7;
inline constexpr int CMD_PURCHASE = 8;  ///< The shop buys it: for the player, a sale.
inline constexpr int CMD_EVOLUTION = 9;

struct CommandInfo {
    int count = 0;        ///< What the button shows: a price, a percentage or a number of materials.
    bool tguide = false;  ///< The tutorial points at it.

    bool IsAvailable() const { return count > 0; }
};

/// `entry` is the race for which a car is being chosen; only `CMD_ENTRY` needs it. The command's number and its touch
/// guide come back together, in place of an int result beside an out flag `tguide`.
CommandInfo GetCommandInfo(const Car& car, int cmd, const Ref<EntryData>& entry);
/// The same for the commands of a part's window.
CommandInfo GetCommandInfo(const Parts& parts, int cmd);

/// Gives the window these commands, and a new strip for them.
void SetCommands(SubForm& form, const Array<int>& commands);

/// The command that the player has just touched, if it is available; else -1.
int TakeCommand(SubForm& form, const std::function<CommandInfo(int cmd)>& getInfo);

// The painters of a strip's items.
void GarageCommandRender(SubForm& form, Graphics& g, const SwipeBox::SwipeItem& item, int x, int y, Car& car);
void PartsCommandRender(SubForm& form, Graphics& g, const SwipeBox::SwipeItem& item, int x, int y, Parts& parts);

}  // namespace game
