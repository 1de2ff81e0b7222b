// The title's music, which follows its introduction.
#pragma once

namespace game {

/// Plays the title's introduction over any music that plays already, and has the title's music follow it.
void PlayIntroduction();

/// Waits until the title's introduction has played, then starts the title's music unless other music has been asked
/// for meanwhile (a quick player is in the game by now, and hears its music). Runs on a thread of its own; musicBefore
/// is the music asked for last when the introduction began.
void FollowIntroduction(int musicBefore);

}  // namespace game
