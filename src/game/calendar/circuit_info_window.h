// The window with the facts of one round of an event.
#pragma once

namespace game {

class SubForm;

/// The round that the opener has picked with `list1_` and `page_`, or else the next one.
int GetShownRound(const SubForm& form);

}  // namespace game
