// The top bar, the loading screen, the marks of saving and connecting, and information bars.
#pragma once

#include <array>

#include "game/screen/colors.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}  // namespace quorvel

namespace game::app {

inline constexpr int TOP_BAR_FULL = 0;
inline constexpr int TOP_BAR_COMPACT = 1;  ///< Only the medals.

inline constexpr int INFO_BAR_COLOR_BLUE = 0;
inline constexpr int INFO_BAR_COLOR_YELLOW = 1;
inline constexpr int INFO_BAR_COLOR_ORANGE = 2;
inline constexpr int INFO_BAR_COLOR_GREEN = 3;
inline constexpr int INFO_BAR_COLOR_BLUE2 = 4;
inline constexpr int INFO_BAR_COLOR_ORANGE2 = 5;
inline constexpr int INFO_BAR_COLOR_ORANGE3 = 6;
inline constexpr int INFO_BAR_COLOR_BLUE3 = 7;
inline constexpr int INFO_BAR_COLOR_YELLOW2 = 8;
inline constexpr int INFO_BAR_COLOR_ORANGE4 = 9;

// By `INFO_BAR_COLOR_`.
inline constexpr std::array<Rgb, 10> DEF_GRADATION_START_COLORS = {{
    {87, 176, 248},
    {253, 254, 86},
    {255, 180, 84},
    {177, 249, 99},
    {65, 178, 255},
    {255, 182, 36},
    {255, 199, 121},
    {84, 155, 255},
    {255, 227, 121},
    {190, 150, 50},
}};
inline constexpr std::array<Rgb, 10> DEF_GRADATION_END_COLORS = {{
    {31, 140, 220},
    {234, 230, 26},
    {255, 159, 50},
    {136, 237, 30},
    {186, 238, 255},
    {255, 228, 163},
    {255, 145, 20},
    {0, 115, 248},
    {255, 195, 20},
    {140, 100, 20},
}};
inline constexpr std::array<Rgb, 10> DEF_INFO_BAR_BORDER_COLORS = {{
    {33, 88, 110},
    {112, 99, 30},
    {124, 95, 55},
    {92, 136, 36},
    {3, 173, 245},
    {124, 95, 55},
    {73, 56, 51},
    {92, 136, 36},
    {41, 63, 71},
    {74, 60, 49},
}};

/// A negative `point` shows the team's research data. While `active`, the medals can be touched.
void DrawTopBar(Graphics& g, bool active, int point, int barType);
/// `deltaTime` is the milliseconds that it has been up; 0 chooses a new hint.
void DrawLoadingScreen(Graphics& g, int64_t deltaTime);
/// The board with a hint on it.
void DrawHintBoard(Graphics& g, int centerX, int centerY, const String& text);
/// Shows during a background save, and for at least a second.
void DrawAutoSave(Graphics& g);
/// `simple` leaves only the caption.
void DrawConnecting(Graphics& g, int x, int y, bool simple = false);

void DrawInfoBar(Graphics& g, int x, int y, int w, int h, int colorType);
/// `colorType` chooses only the border.
void DrawGradationBox(Graphics& g, int x, int y, int w, int h, int colorType, const Rgb& topColor,
                      const Rgb& bottomColor);
/// The frame of one row of a list of records.
void DrawRirekiBox(Graphics& g, int x, int y, int width);

}  // namespace game::app
