// The animations of the licence ceremony. "img0.inf" lists the national pictures and "img1.inf" the international.
#pragma once

namespace game {

// The halls, 192 x 136 from their top left corner. The middle of the floor, from 60 to 132 across, is left free for the
// host and the owner, whose feet are 112 down.
inline constexpr int RESSOCIETY_BG_NATIONAL = 0;
inline constexpr int RESSOCIETY_BG_WORLD = 1;
// The first of three animated guests of each hall, with the origin at their feet.
inline constexpr int RESSOCIETY_GUEST_NATIONAL = 2;
inline constexpr int RESSOCIETY_GUEST_WORLD = 5;
// The title: centred on the origin, at double size and at most 360 x 44. The frame is the licence's id.
inline constexpr int RESSOCIETY_TITLE_NAME = 8;
inline constexpr int RESSOCIETY_TITLE_ACQUIRED = 9;  ///< The line beneath the name.

}  // namespace game
