// The facts of a race as all of the calendar's windows show them: chart, road, weather, level and opponent.
#pragma once

#include <optional>

#include "framework/base/rect.h"
#include "framework/render/graphics.h"
#include "game/screen/colors.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class Image;
}  // namespace quorvel

namespace game {

class Car;
class Character;
class CircuitData;
class DataPack;
class EntryData;

inline constexpr int COLOR_PLUS = app::Opaque(0, 0, 255);
inline constexpr int COLOR_MINUS = app::Opaque(255, 0, 0);
/// The size at which road and weather icons fit a line of text.
inline constexpr float LINE_ICON_SCALE = 0.78f;
/// The heading of a car that is seen from the side.
inline constexpr int HEADING_LEFT = 5;
/// The price of every search for opponents but the first.
inline constexpr int MATCH_SEARCH_FEE = 500;

// A list of races holds found opponent k as `FIRST_OPPONENT_CODE` - k.
inline constexpr int FIRST_OPPONENT_CODE = -100;
constexpr bool IsOpponentCode(int code) {
    return code <= FIRST_OPPONENT_CODE;
}
constexpr int GetOpponentIndex(int code) {
    return FIRST_OPPONENT_CODE - code;
}

enum class Chance { Poor, Even, Good };
constexpr Chance RateChance(int winningPercent) {
    return winningPercent <= 30 ? Chance::Poor : winningPercent < 70 ? Chance::Even : Chance::Good;
}

/// The opponent in a rival race.
Ref<Character> GetRivalDriver(const EntryData& race);
/// The last day of an event that has a period of dates.
String GetDeadlineText(const EntryData& entry);
/// How many of the acquired car models are in the hall of fame, a tab, and how many there are.
String GetFameCounts();

// A translated blue label that fits `width`, and a value that ends at `right`. The value hangs from `y`; the label is
// centred on it unless `vertical` is `Graphics::ANCHOR_TOP`, which puts it on one line with a value.
void DrawFactLabel(Graphics& g, const String& text, int x, int y, int width, int vertical = Graphics::ANCHOR_MIDDLE);
void DrawFactValue(Graphics& g, const String& text, int right, int y, int color = app::COLOR_FONT_BLACK);

/// The part of the circuit's chart that shows the course; nothing when it is unknown.
std::optional<Rect> GetChartArea(const CircuitData& circuit);
/// That part, centred on (x, y). `chart` may be null.
void DrawChart(Graphics& g, const Ref<Image>& chart, const Rect& area, float x, float y, float scale);

/// With the road's share of the lap, where that is worth telling.
void DrawRoadIcon(Graphics& g, int x, int y, const CircuitData& circuit, int road, int weather);
int GetRoadColor(int road);
/// Nothing for a clear sky.
void DrawWeatherIcon(Graphics& g, int x, int y, int weather);
int GetTemperatureColor(int temperature);

/// The prize's icon and count, which end at `right`.
void DrawPrizeCount(Graphics& g, int right, int y, DataPack& prize);
/// The team's rank points, with what a win would add.
void DrawRankGain(Graphics& g, int x, int y, int width, const EntryData& entry);

/// At least five; each is worth two levels.
int CountLevelStars(int level);
void DrawLevelStar(Graphics& g, int x, int y, int level, int star);

/// From the side, with its wheels turning by `frame`. `driver` may be null.
void DrawRacer(Graphics& g, int x, int y, const Ref<Car>& car, const Ref<Character>& driver, int frame);

}  // namespace game
