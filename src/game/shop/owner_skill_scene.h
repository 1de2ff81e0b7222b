// The scene of the owner's skill in the gift window: the team around the owner, the success mark and the gains.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class SubForm;

/// Draws one frame of the scene; the skill's own update counts the frames.
void DrawOwnerSkillScene(SubForm& form, Graphics& g);

}  // namespace game
