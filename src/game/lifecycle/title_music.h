// The title's music, which follows its introduction.
#pragma once

namespace game {

/// Waits until the title's introduction has played, then starts the title's music unless other music has been asked
/// for meanwhile (a quick player is in the game by now, and hears its music). Runs on a thread of its own.
void FollowIntroduction();

}  // namespace game
