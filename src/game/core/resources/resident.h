// The poses of a resident. Texture 0 stands for the resident's own image.
#pragma once

namespace game {

inline constexpr int RESRESIDENT_TALK = 0;
inline constexpr int RESRESIDENT_BUSTUP = 1;  ///< 4 frames.
inline constexpr int RESRESIDENT_TALK_R = 2;

}  // namespace game
