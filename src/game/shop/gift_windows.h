// What the windows that hand over goods share: the count of a gift, and its delivery to the team.
#pragma once

#include <functional>

#include "runtime/runtime.h"

namespace game {

class DataPack;
class ItemData;
class SubForm;

/// The first option of a gift; 1 when it has none.
int GetGiftCount(const DataPack& gift);

/// Puts a part, a kit or items into the warehouse, or their facilities into stock; a research subject becomes known.
void HandOver(const DataPack& gift);

/// The spoils window's text: a line per prize of `form`, with its name and count, and the closing words.
String GetSpoilsText(const SubForm& form);

/// Pours `amount` of fuel, nitro or grain into the team's tanks through `pour`, and says in a toast how much of it
/// found no room there, so that a gift announced while the tanks are full is not lost without a word. Any other good
/// is only put in.
void PourIntoTanks(const ItemData& good, int amount, const std::function<void()>& pour);

}  // namespace game
