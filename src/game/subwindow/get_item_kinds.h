// What a TYPE_GETITEM window announces: its `list1_` is one of these kinds, and the thing.
#pragma once

namespace game {

inline constexpr int GETITEM_CAR = 0;       ///< A body's id.
inline constexpr int GETITEM_DRIVE = 1;     ///< A drive's id.
inline constexpr int GETITEM_PARTS = 2;     ///< A part's element code.
inline constexpr int GETITEM_SPONSOR = 3;   ///< A sponsor's id.
inline constexpr int GETITEM_FACILITY = 4;  ///< A chip model's id.
inline constexpr int GETITEM_TRAINING = 5;  ///< A training's id.

}  // namespace game
