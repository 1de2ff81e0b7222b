// The animation of the screen that lists the maker's other games.
#pragma once

namespace game {

inline constexpr int RESLINEUPLAY_SEB_BG = 0;  ///< A strip about 77 high.

}  // namespace game
