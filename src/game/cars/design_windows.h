// The phases of a car's development, as the windows that choose a member for them and play them see them.
#pragma once

namespace game {

class SubForm;

/// The `Group::PHASE_` of a member choice or a phase play; -1 for any other window.
int GetDevCarPhase(const SubForm& form);

}  // namespace game
