/*
 * Draws the short line that describes a part or a bare model, and reads the grade of whatever a
 * data pack holds. The drawing functions take both a part and a model and settle through Subject
 * which one supplies the numbers. DrawPartsInfo adds the type tag and the explanation around
 * DrawPartsSpeckInfo, which places up to three performances and the fuel cost. Grip performances
 * share one gauge, drawn by the same template for a part and for a model.
 */
#include "game/cars/parts_info.h"

#include <cstdlib>

#include "framework/text/text_layout.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/screen/command_drawing.h"
#include "game/screen/measurement.h"
#include "game/screen/sprite_pieces.h"

namespace game {
namespace {

using namespace car_windows;

constexpr int COLUMNS = 3;

/// A part, or only its model.
struct Subject {
    // The part wins when both are given, and its own model replaces the one passed in. With
    // neither, model is null, and callers must test for that before they use the methods below.
    Subject(const Ref<Parts>& instance, const Ref<PartsData>& data)
        : parts(instance), model(instance ? instance->GetData() : data) {}

    int Performance(int id) const { return parts ? parts->GetPerformance(id) : model->GetPerformance(id); }
    String PerformanceText(int id) const {
        return parts ? parts->GetPerformanceText(id) : model->GetPerformanceText(id);
    }
    int FuelCost() const { return parts ? parts->GetFuelCost(-1) : model->GetFuelCost(1); }

    Ref<const Parts> parts;
    Ref<PartsData> model;
};

/// The first two are a little wider than the last, which shares its room with the fuel cost.
app::Slot GetColumn(int x, int width, int padding, int index) {
    constexpr int SHIFT = 3;
    app::Slot column = app::GetEvenlyDivisionArea(x, x + width, padding, index, COLUMNS, true);
    // Moves both inner borders to the right: the first column gains 3, the second shifts by 3 and
    // gains 3, and the last loses 6 on its left. The outer edges stay where they were.
    column.left += SHIFT * index;
    if (index < COLUMNS - 1) column.right += SHIFT * (index + 1);
    return column;
}

/// They bob in the direction in which they point.
void DrawGripArrows(Graphics& g, int grip, float x, int y) {
    constexpr int POINTS_PER_ARROW = 10;
    // Rounds up, so a grip of 1 to 10 gives one arrow and 11 gives two. At 0 there is none.
    const int arrows = (std::abs(grip) + POINTS_PER_ARROW - 1) / POINTS_PER_ARROW;
    const int bob = app::GetLoopCounter() / 10 % 2;
    for (int arrow = 0; arrow < arrows; arrow++) {
        // Arrows stand 4 apart and are spread evenly around x: three of them sit at -4, 0 and +4.
        DrawCom(g, RESCOM_SKILL_UP_MARK, grip < 0 ? 1 : 0, x - 2 * (arrows - 1) + 4 * arrow,
                grip < 0 ? y + bob : y - bob, RIGHT);
    }
}

template <class GetGrip>
void DrawGrip(Graphics& g, int x, int y, const PartsData& model, GetGrip getGrip, int margin, int anchor, float scale) {
    std::vector<int> kinds;
    for (const Array<int>& row : model.performance_) {
        if (IsGripPerformance(row[PartsData::PERELEM_ID])) kinds.push_back(row[PartsData::PERELEM_ID]);
    }
    // The added 0.1 keeps a float product just under a whole number from losing a pixel. The small
    // scale gives 12 with an inset of 0, and full scale gives 14 with an inset of 1.
    const int size = ToInt(scale * 14.0f + 0.1f);
    const int inset = (size - 12) / 2;
    // Starts far enough left that the last icon ends at x. Three icons of 12 with a margin of 2
    // start at x - 40.
    int left = (anchor & RIGHT) != 0 ? x + margin - (margin + size) * static_cast<int>(kinds.size()) : x;
    for (int id : kinds) {
        // The icon's frame is the distance from the first road id, so the ids must stay in the
        // order of the frames.
        DrawCom(g, RESCOM_ROAD_ICON, id - PartsData::PERID_ONROAD, left, y, UNANCHORED, scale);
        DrawGripArrows(g, getGrip(id), left + inset + 9.5f, y + inset + 1);
        left += margin + size;
    }
}

template <class Thing>
GradeInfo GradeOf(const Thing& thing) {
    return {thing.grade_, thing.GetGradeLimit(), thing.GetEvolutionCost()};
}

}  // namespace

// Relies on the road ids being consecutive, with no other performance between the two ends.
bool IsGripPerformance(int perId) {
    return perId >= PartsData::PERID_ONROAD && perId <= PartsData::PERID_FROZEN;
}

void DrawPartsInfo(Graphics& g, int x, int y, int width, const Ref<Parts>& parts, const Ref<PartsData>& data,
                   bool explain, int padding) {
    constexpr int TAG_COLOR = app::Opaque(30, 150, 80);
    constexpr int TAG_WIDTH = 32;
    const Ref<PartsData> model = Subject(parts, data).model;
    if (!model) return;
    const ScopedFont small(g, 10);
    g.FillRect(x, y - 0.5f, TAG_WIDTH, 11, TAG_COLOR);
    DrawFitted(g, model->GetPartsType()->name_, x + TAG_WIDTH / 2, y, TAG_WIDTH, COLOR_WHITE_TEXT, CENTER);
    DrawPartsSpeckInfo(g, x + 39, y, width - 43, parts, model, padding);
    if (explain) DrawParagraph(g, parts ? parts->GetExplain() : model->explain_, x, y + 16, width, 12, LABEL, CENTER);
}

void DrawPartsSpeckInfo(Graphics& g, int x, int y, int width, const Ref<Parts>& parts, const Ref<PartsData>& data,
                        int padding) {
    const Subject subject(parts, data);
    if (!subject.model) return;
    // These are positions in performance_, which the function called below expects, not
    // performance ids.
    const Array<int>& shown = subject.model->displayPerformances_;
    for (int index = 0; index < std::min(shown.Length(), COLUMNS); index++) {
        const app::Slot column = GetColumn(x, width, padding, index);
        // The gauge already shows every kind of grip, so the columns after it must stay empty.
        if (!DrawPartsPerfomanceInfo(g, column.left, y, column.right - column.left, shown[index], parts, data)) break;
    }
    // The fuel cost is tied to the last column's right edge, even when fewer performances are
    // drawn.
    const int right = GetColumn(x, width, padding, COLUMNS - 1).right;
    const int64_t fuel = app::ChangeMeasurementSystem(subject.FuelCost(), App().itemData_[ItemData::ID_FUEL]->unit_);
    g.FillRect(right - 36, y, 2, 10, app::COLOR_LINE);
    DrawText(g, Comma(fuel), right, y, INK, RIGHT);
}

// Expects a part or a model; unlike its callers, it does not test for neither.
bool DrawPartsPerfomanceInfo(Graphics& g, int x, int y, int width, int index, const Ref<Parts>& parts,
                             const Ref<PartsData>& data) {
    constexpr int ROWS_FOR_GAUGE = 3;
    const Subject subject(parts, data);
    const int id = subject.model->performance_[index][PartsData::PERELEM_ID];
    // The model's full row count decides here, hidden rows included. With fewer than three rows, a
    // grip is written as text like any other performance.
    if (subject.model->performance_.Length() >= ROWS_FOR_GAUGE && IsGripPerformance(id)) {
        const auto getGrip = [&](int kind) { return subject.Performance(kind); };
        DrawGrip(g, x + width + 2, y - 1, *subject.model, getGrip, 0, RIGHT, GRIP_SCALE_SMALL);
        return false;
    }
    const bool moreIsBetter = PartsData::GetPerformanceParam(id, PartsData::PERPARAM_GOOD) == 1;
    // True when the sign goes against the performance: -5 where more is better, or +5 where less
    // is better.
    const bool harms = moreIsBetter == (subject.Performance(id) < 0);
    const String value = subject.PerformanceText(id);
    DrawText(g, PartsData::PERNAMES[id], x, y, LABEL);
    DrawText(g, value, x + width, y, harms ? WORSE : INK, RIGHT);
    return true;
}

void DrawPartsGrip(Graphics& g, int x, int y, const Parts& parts, int margin, int anchor, float scale) {
    const auto getGrip = [&](int kind) { return parts.GetPerformance(kind); };
    DrawGrip(g, x, y, *parts.GetData(), getGrip, margin, anchor, scale);
}

// Takes the first match of part, car and kit. A pack that holds none of them gives the default -1
// values.
GradeInfo GetGrade(const DataPack& data) {
    if (const Ref<Parts> parts = data.Get<Parts>()) return GradeOf(*parts);
    if (const Ref<Car> car = data.Get<Car>()) return GradeOf(*car);
    if (const Ref<CarKit> kit = data.Get<CarKit>()) return GradeOf(*kit);
    return {};
}

}  // namespace game
