// The icon of each kind of thing, about 16 pixels square and placed by its top left corner; parts at any size.
#pragma once

#include "game/screen/paint_records.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}  // namespace quorvel

namespace game {
class BodyStyleData;
class CircuitData;
class DataPack;
class EntryData;
class ItemData;
class Parts;
class PartsData;
class PartsTypeData;
class SkillData;
class SponsorData;
class TechnologyData;
class TrainingData;
}  // namespace game

namespace game::app {

// What `DrawParts` draws.
inline constexpr int DRAWPARTS_IMAGE = 1;
inline constexpr int DRAWPARTS_SHADOW = 2;
inline constexpr int DRAWPARTS_BG = 4;
inline constexpr int DRAWPARTS_GRADE = 8;
inline constexpr int DRAWPARTS_FEATURE = 16;

constexpr int GetDrawParts(bool bg, bool shadow, bool parts, bool grade, bool feature) {
    return (parts ? DRAWPARTS_IMAGE : 0) | (shadow ? DRAWPARTS_SHADOW : 0) | (bg ? DRAWPARTS_BG : 0) |
           (grade ? DRAWPARTS_GRADE : 0) | (feature ? DRAWPARTS_FEATURE : 0);
}

void DrawIcon(Graphics& g, float x, float y, ItemData& item, bool bg, bool large);
void DrawIcon(Graphics& g, float x, float y, EntryData& entry);
void DrawIcon(Graphics& g, float x, float y, TechnologyData& tech);
void DrawIcon(Graphics& g, float x, float y, TrainingData& training);
void DrawIcon(Graphics& g, float x, float y, SkillData& skill);
void DrawIcon(Graphics& g, float x, float y, SponsorData& sponsor);
void DrawIcon(Graphics& g, float x, float y, BodyStyleData& style);
void DrawIcon(Graphics& g, float x, float y, PartsTypeData& partsType);
/// `scale` is in percent, and 50 is the usual size. A null part shows the empty background.
void DrawIcon(Graphics& g, float x, float y, const Ref<Parts>& parts, bool bg, bool level, int scale);
void DrawIcon(Graphics& g, float x, float y, PartsData& parts, int grade, bool bg);
void DrawIcon(Graphics& g, float x, float y, Car& car, bool level);
void DrawIcon(Graphics& g, float x, float y, CarData& car, bool level);
void DrawIcon(Graphics& g, float x, float y, const PaintCar& car, bool level);
void DrawIcon(Graphics& g, float x, float y, CarKit& kit, bool level);
void DrawIcon(Graphics& g, float x, float y, DataPack& data, int anchor);

// 32 pixels square at a `scaleRatio` of 100. A null part shows only the empty background. They return nothing, in place
// of the `DrawParts_Result` that was handed back without being filled.
void DrawParts(Graphics& g, float x, float y, const Ref<Parts>& parts, int scaleRatio, int drawFlag, bool center,
               bool isIcon);
void DrawParts(Graphics& g, float x, float y, const Ref<PartsData>& parts, int grade, int scaleRatio, int drawFlag,
               bool center, bool isIcon, int feature);
/// `isIocn` has no effect: a shadow takes neither the icon's nor the image's offsets.
void DrawPartsShadow(Graphics& g, float x, float y, const Ref<Parts>& parts, int scaleRatio, bool center, int isIocn);

/// With `name`, followed by the circuit's place, or by its country in a world series.
void DrawCircuitIcon(Graphics& g, int x, int y, const Ref<EntryData>& entry, CircuitData& circuit, bool name);
float GetCircuitIconWidth(Graphics& g, const Ref<EntryData>& entry, CircuitData& circuit, bool name);

void DrawMedal(Graphics& g, float x, float y, float scale);
/// `obj`, the thing being evolved, has no effect: every such thing shows the same mark.
void DrawWorkEvolutionMark(Graphics& g, int x, int y, const Ref<Object>& obj, int anchor);

}  // namespace game::app
