// The animations of the event scenes. Each kind of scene has a list of its own; a picture is about 180 x 79.
#pragma once

namespace game {

// The happy and the unhappy scene.
inline constexpr int RESHAPPY_SEB_BG = 0;
inline constexpr int RESHAPPY_SEB_CHARA = 1;  ///< 3 jumping figures.
inline constexpr int RESHAPPY_SEB_MINI = 2;   ///< The small figures at the sides.

// The stage on which gifts are handed over.
inline constexpr int RESSPECIAL_SEB_BG = 0;      ///< The frame, with an opening of 177 x 78.
inline constexpr int RESSPECIAL_SEB_WINDOW = 1;  ///< The stage; centred.
inline constexpr int RESSPECIAL_SEB_MINI_HAPPY = 2;
inline constexpr int RESSPECIAL_SEB_SHADOW = 3;
inline constexpr int RESSPECIAL_SEB_MINI_SAD = 4;

// The match race, by day and by night.
inline constexpr int RESBATTLE_BG = 0;
inline constexpr int RESBATTLE_NAMEBAR = 1;
inline constexpr int RESBATTLE_RESULT = 2;  ///< Loss, win.

// The hall of fame.
inline constexpr int RESFAME_BG = 0;
inline constexpr int RESFAME_FLASH = 1;
inline constexpr int RESFAME_STR = 2;  ///< The title in Japanese and in other languages.

}  // namespace game
