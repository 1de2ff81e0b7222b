// How the page of one car looks, in the garage and in every window that chooses or shows a car.
#include <algorithm>
#include <optional>

#include "framework/base/graph.h"
#include "framework/base/jsystem.h"
#include "framework/render/resource_manager.h"
#include "framework/text/text_layout.h"
#include "game/cars/commands.h"
#include "game/cars/entry_estimate.h"
#include "game/cars/garage.h"
#include "game/cars/garage_window.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/game_flags.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/resources/body.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/fukidashi.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/measurement.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/time_text.h"
#include "game/staff/group.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_drawing.h"

namespace game {
namespace {

using namespace car_windows;

// The sheets that `scrollValue_` turns.
constexpr int SHEET_MAIN = 0;
constexpr int SHEET_DETAILS = 1;
constexpr int SHEET_DESCRIPTION = 2;
// `DrawSheet` treats a value at or above `SHEET_DESCRIPTION` as the description, so a sheet added
// after it needs a branch there as well as a higher count.
constexpr int SHEET_COUNT = 3;

constexpr int LINE_HEIGHT = 15;
constexpr int LABEL_WIDTH = 24;
// The step in pixels from one nitro tank to the next. The button's face, its touch area and the
// tanks themselves are all laid out from it, so they stay aligned when it changes.
constexpr int TANK_PITCH = 11;

/// All that the page is drawn from.
struct Page {
    // The references are borrowed for one draw call. The form stays writable through a const
    // `Page`, which the nitro button relies on to end its animation while drawing.
    SubForm& form;
    Graphics& g;
    WindowRect wnd;
    Ref<Car> car;

    /// It shows a body of the catalogue, not a car of the team.
    bool IsModel() const { return form.type_ == TYPE_MODELCAR_INFO; }
    bool IsWreck() const { return car->state_ == Car::STATE_DESTROY; }
    // A wreck counts as empty here whatever `durability_` still holds, so the ring and the figure
    // under the picture agree.
    int Durability() const { return IsWreck() ? 0 : car->durability_; }
    int LineY(int line) const { return wnd.boxTop + 9 + LINE_HEIGHT * line; }
};

const char* GetTitle(int type) {
    switch (type) {
        case TYPE_GARAGE:
            return "ガレージ";
        case TYPE_REPAIR_CAR:
            return "修理するマシン";
        case TYPE_MODELCAR_INFO:
            return "車種情報";
        case TYPE_PARKING_SELECT:
            return "展示車の選択";
        // The race choice and the Hall of Fame choice both end up here.
        default:
            return "出場するマシン";
    }
}

// For the catalogue `list1_` holds ids of bodies, where the garage's own pages hold positions in
// the garage. The sample car is kept in `form.car_`, so redrawing the same page reuses it.
Ref<Car> GetSampleCar(SubForm& form) {
    const int body = form.list1_[form.page_];
    // Turning to a page with another body makes `base_` differ, and that replaces the sample.
    if (!form.car_ || form.car_->base_ != body) {
        form.car_ = Make<Car>(0, -1, body, -1);
        form.car_->sample_ = true;
    }
    return form.car_;
}

// The 64-bit arguments leave room for the multiplication by 100. The result is cut, not rounded: 2
// of 3 gives 66%. A maximum of zero gives 0% in place of a division by zero.
String Percent(int64_t value, int64_t max) {
    return Concat(max == 0 ? 0 : value * 100 / max, "%");
}

// Ties a touch area to a key, so a tap reaches the window's update as a key press: `KEY_USER2`
// renames the car and `KEY_USER1` opens a parts slot.
Ref<TouchOption> Pressing(int key) {
    return TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT)->Keys(key);
}

void DrawHeader(const Page& page) {
    const auto& [form, g, wnd, car] = page;
    const int y = GetBoxHeaderY(wnd.boxTop);
    app::DrawGrade(g, wnd.boxLeft - 5, y + 1, *car->GetData(), car->grade_, UNANCHORED);
    if (car->lock_) app::DrawLock(g, wnd.boxLeft - 7, wnd.boxTop - 3, UNANCHORED);
    if (car->IsFameEntry()) {
        // The zoom already carries the position, so the icon is drawn at 0, 0. The scope ends
        // before the style's name is drawn, which must keep its normal size.
        const ScopedZoom zoom(g, wnd.boxLeft - 7, wnd.boxTop + 7, 0.67f);
        app::DrawIcon(g, 0, 0, *App().entryData_[EntryData::ID_FAME_GP]);
    }
    DrawFitted(g, car->GetBodyStyle()->name_, wnd.boxLeft + 5, y, 62, LABEL);

    constexpr int NAME_WIDTH = 74;
    // A body of the catalogue shows its model name and rank without a touch area, because there is
    // no car to rename. The rest of the function is for cars of the team.
    if (page.IsModel()) {
        DrawFitted(g, car->GetData()->GetName(car->grade_), WINDOW_MIDDLE, y, NAME_WIDTH, INK, CENTER);
        DrawGame(g, RESGAME_RANK_STR, 0, wnd.boxRight - 18, y + 2, RIGHT);
        DrawCom(g, RESCOM_RANK, car->GetData()->GetRank(), wnd.boxRight - 5, y, RIGHT);
        return;
    }
    g.SetColor(INK);
    // `DrawSelect` is given the left edge of the name's field, 37 pixels left of the middle, and
    // returns the rectangle that then becomes the touch area for renaming.
    const Rect name = DrawSelect(form, g, car->name_, WINDOW_MIDDLE - NAME_WIDTH / 2, y, NAME_WIDTH,
                                 CENTER | Graphics::ANCHOR_TOP, true, false);
    AddTouchRect(g, GameView::ID_DLGSEL, name, 0, Pressing(Canvas::KEY_USER2));
    app::DrawSebLevel(g, wnd.boxRight - 35, y + 1, car->GetRare(), RIGHT);
    app::DrawLevel(g, wnd.boxRight - 15, y + 1, *car, app::OWN_LEVEL, RIGHT);
    DrawCom(g, RESCOM_RANK, car->GetRank(), wnd.boxRight, y + 1, RIGHT);
}

String GetFeatureName(const Car& car) {
    return car.GetFeature() ? car.GetFeature()->name_ : "";
}

void DrawDescription(const Page& page) {
    const auto& [form, g, wnd, car] = page;
    const Ref<CarData> body = car->GetData();
    const int x = wnd.boxLeft + 7;
    const int width = wnd.boxRight - wnd.boxLeft - 10;
    const int height = wnd.boxBottom - wnd.boxTop;
    DrawText(g, LT("車種      : <0>", body->name_), x, wnd.boxTop + 12, LABEL);
    DrawText(g, LT("ﾎﾞﾃﾞｨｽﾀｲﾙ : <0>", body->GetBodyStyle()->name_), x, wnd.boxTop + 24, LABEL);
    DrawParagraph(g, body->GetExplain(), x, wnd.boxTop + 43, width, height - 43, LABEL);
    DrawBody(g, body, car->color_, car->grade_, GetFirstDriver(), wnd.boxLeft + 140, wnd.boxTop + 32);
    // A body without a feature shows the label alone.
    const String featureLine =
        car->GetFeature() ? LT("特性 : <0>", GetFeatureName(*car)) : LT("特性 : <0>").Replace("<0>", "");
    DrawText(g, featureLine, x, wnd.boxTop + 100, LABEL);
    // The explanation takes the height that is left below its offset of 112, and is left out for a
    // car without a feature.
    if (const Ref<SkillData> feature = car->GetFeature()) {
        DrawParagraph(g, TextLayout::RemovePositionTag(LT(feature->explain_)), x, wnd.boxTop + 112, width, height - 112,
                      LABEL);
    }
}

/// The twelve details fill two columns, the left one first.
class DetailsTable {
public:
    // Keeps a reference to the page, so the table must not outlive it.
    explicit DetailsTable(const Page& page) : page_(page) {}

    /// Draws the next label, and returns where its value ends.
    Point Next(const String& label) {
        constexpr int ROWS = 6;
        // The column must be chosen before `count_` is advanced on the next line. The seventh
        // label finds `count_` at 6, so it goes to the right column, and 6 % 6 puts it in row 0. A
        // thirteenth label would land on the seventh.
        const bool isLeft = count_ < ROWS;
        const int y = page_.LineY(count_++ % ROWS);
        // Only outside Japanese is a detail's label fitted.
        const int x = page_.wnd.boxLeft + (isLeft ? 77 : 134);
        if (Jp()) {
            DrawText(page_.g, label, x, y, LABEL);
        } else {
            DrawFitted(page_.g, label, x, y, LABEL_WIDTH, LABEL);
        }
        return Point(isLeft ? page_.wnd.boxLeft + 123 : page_.wnd.boxRight - 10, y, 0);
    }

    // `Next` has to run once for each entry, since it both draws the label and moves on to the
    // following cell.
    void AddText(const String& label, const String& value) {
        constexpr int VALUE_WIDTH = 44;
        const Point end = Next(label);
        DrawFitted(page_.g, value, end.X, end.Y, VALUE_WIDTH, INK, RIGHT);
    }

    void AddSpeck(int id) {
        const Point end = Next(CarData::SPECKNAMES2[id]);
        const int value = page_.car->GetSpeck2(id, true, true);
        // A ratio is neutral at 100, so its colour comes from the distance to that: a value of 110
        // is coloured as a change of +10. Other values keep the plain ink.
        const int color = CarData::HasSpeckFlag(id, CarData::SPECKFLAG_RATIO) ? ColorOfChange(value - 100) : INK;
        const String unit = CarData::GetSpeckUnit(id);
        // A value without a unit is drawn in one piece up to the cell's end. Otherwise the unit
        // starts 10 pixels before the end and the number stops at 14, which leaves a gap of 4
        // between them.
        if (unit.IsNullOrEmpty()) {
            DrawText(page_.g, CarData::GetSpeckText(id, value, false, true), end.X, end.Y, color, RIGHT);
            return;
        }
        DrawText(page_.g, app::ChangeMeasurementSystem(unit, nullptr), end.X - 10, end.Y, color);
        DrawText(page_.g, CarData::GetSpeckText(id, value, false, false), end.X - 14, end.Y, color, RIGHT);
    }

private:
    const Page& page_;
    // The number of labels placed so far, from which both the column and the row follow.
    int count_ = 0;
};

// The order of the calls is the layout: the first six entries fill the left column. Eight entries
// are fixed here, so `ROADSPECKS` may hold four at most before the table overflows.
void DrawDetails(const Page& page) {
    const Car& car = *page.car;
    DetailsTable table(page);
    for (int road : CarData::ROADSPECKS) {
        table.AddSpeck(road);
    }
    table.AddText("KERS", Percent(car.kers_, car.GetKersCapacity()));
    table.AddText("改良", Concat(car.GetData()->GetTuneRatio(), "%"));
    // The grade is a picture, not text, so it takes its cell through `Next` directly and draws
    // into it by itself.
    const Point grade = table.Next("ｸﾞﾚｰﾄﾞ");
    app::DrawGrade(page.g, grade.X, grade.Y - 1, *car.GetData(), car.grade_, RIGHT);
    table.AddText("ｽﾀｲﾙ", car.GetBodyStyle()->name_);
    table.AddText("特性", GetFeatureName(car));
    for (int id : {CarData::SPECK_NITRO_CAP, CarData::SPECK_MILEAGE, CarData::SPECK_WEIGHT}) {
        table.AddSpeck(id);
    }
}

void DrawMainSpecks(const Page& page) {
    const auto& [form, g, wnd, car] = page;
    int line = 0;
    for (int id : {CarData::SPECK_SPEED, CarData::SPECK_ACCEL, CarData::SPECK_CURVE, CarData::SPECK_DOWNFORCE,
                   CarData::SPECK_BOOST}) {
        const int y = page.LineY(line++);
        const int value = car->GetSpeck(id, true, true);
        DrawFitted(g, CarData::SPECKNAMES[id], wnd.boxLeft + 77, y, 34, LABEL);
        DrawDigits(g, RESCOM_NUM11, value, wnd.boxLeft + 132, y + 1, RIGHT, SMALL);
        // The gauge starts 137 pixels from the left edge and its width is the box less 147, so it
        // stops 10 pixels short of the right edge.
        app::DrawCarGauge(g, wnd.boxLeft + 137, y, wnd.boxRight - wnd.boxLeft - 147, id, value, 0);
    }
    DrawText(g, "ｸﾞﾘｯﾌﾟ", wnd.boxLeft + 77, page.LineY(line), LABEL);
    DrawRoadMarks(g, *car, wnd.boxRight - 10, page.LineY(line) - 1, 16, 1.0f);
}

/// One of the two lines under the car's picture.
void DrawFact(const Page& page, int line, const String& label, const String& value, int color = INK) {
    constexpr int VALUE_RIGHT = 67;
    const int y = page.LineY(4 + line);
    // The first label is held to 24 pixels, which leaves 36 before the value's right edge for long
    // values such as "120/120". The second may take 36 and leaves 24.
    DrawFitted(page.g, label, page.wnd.boxLeft + 7, y, line == 0 ? LABEL_WIDTH : 36, LABEL);
    DrawText(page.g, value, page.wnd.boxLeft + VALUE_RIGHT, y, color, RIGHT);
}

/// By the crew that has the car, else by the quickest.
std::optional<int64_t> EstimateRepairTime(const Ref<Car>& car) {
    const int missing = car->GetDurabilityMax() - car->durability_;
    std::optional<int64_t> quickest;
    // Nothing is missing, so there is no time to show; the caller draws dashes for an empty
    // result.
    if (missing <= 0) return quickest;
    for (const Ref<Group>& crew : App().groups_) {
        const int64_t time = crew->GetRepairTime(*car, static_cast<float>(missing));
        // The crew that has the car or is repairing it settles the answer at once, even if an
        // earlier crew was quicker. With times of 40, 30 and 60, the result is 60 if the third
        // crew has the car, and 30 if none has.
        if (crew->car_ == car || crew->repair_ == car) return time;
        quickest = std::min(quickest.value_or(time), time);
    }
    // Still empty if there are no crews.
    return quickest;
}

void DrawNitroAndRepair(const Page& page) {
    const Car& car = *page.car;
    // A body of the catalogue has no nitro filled in to compare, so its full capacity is shown as
    // a number instead of a percentage.
    DrawFact(page, 0, "ﾅｲﾄﾛ", page.IsModel() ? Comma(car.GetNitroMax()) : Percent(car.nitro_, car.GetNitroMax()));
    // A catalogue body and an undamaged car both give an empty time, and share the grey dashes
    // below.
    if (const std::optional<int64_t> time = page.IsModel() ? std::nullopt : EstimateRepairTime(page.car)) {
        DrawFact(page, 1, "修理", app::GetTimeTextUnit(*time, true, 1, false, u' '));
    } else {
        DrawFact(page, 1, "修理", "------", GREY);
    }
}

// Downforce raises cornering by its percentage, and cornering then counts half. Speed 120,
// acceleration 90, curve 100 and downforce 50 give a cornering of 150, then (120 + 90 + 75) / 3 =
// 95. It reads the stored `speck_` values, not those of `GetSpeck`. Each division cuts the
// remainder.
int GetPotential(const Car& car) {
    const Array<int>& speck = car.speck_;
    const int cornering =
        speck[CarData::SPECK_CURVE] + speck[CarData::SPECK_CURVE] * speck[CarData::SPECK_DOWNFORCE] / 100;
    return (speck[CarData::SPECK_SPEED] + speck[CarData::SPECK_ACCEL] + cornering / 2) / 3;
}

void DrawFuelNeeded(const Page& page) {
    const auto& [form, g, wnd, car] = page;
    ItemData& fuel = *App().itemData_[ItemData::ID_FUEL];
    DrawCom(g, RESCOM_ICON, fuel.icon_, wnd.boxLeft + 7, wnd.boxTop + 82, UNANCHORED, 0.86f);
    const int cost = GetFuelNeeded(form, *car);
    app::DrawNumFuel(g, cost, wnd.boxLeft + 67, page.LineY(5), fuel, RIGHT);
}

void DrawDurabilityAndPotential(const Page& page) {
    const int full = page.car->GetDurabilityMax();
    DrawFact(page, 0, "耐久",
             page.IsModel() ? String::Of(full) : Concat(page.Durability(), "/", SubForm::Format(full, 2)));
    // When choosing a car for a race, the cost in fuel takes the line that otherwise shows the
    // potential.
    if (page.form.type_ == TYPE_RACE_MACHINE) {
        DrawFuelNeeded(page);
    } else {
        DrawFact(page, 1, "ﾎﾟﾃﾝｼｬﾙ", String::Of(GetPotential(*page.car)));
    }
}

void DrawWreckStamp(Graphics& g, int right, int y) {
    // The small font must be in force before the text is measured, or the frame would not fit it.
    const ScopedFont small(g, 8);
    const int width = g.StringWidth("廃車");
    // The frame stands 1.5 pixels off the text at the left and the right, hence the 3 added to the
    // width.
    g.DrawRect(right - width - 1.5f, y - 1.5f, width + 3, 11, WORSE);
    DrawText(g, "廃車", right - width, y, WORSE);
}

void DrawPortrait(const Page& page) {
    const auto& [form, g, wnd, car] = page;
    // The ring of durability is left out for a body of the catalogue and for a car still in
    // development.
    if (!page.IsModel() && !car->IsDevelop()) {
        app::DrawDuraCircle(g, wnd.boxLeft + 35, wnd.boxTop + 52, page.Durability(), car->GetDurabilityMax(), 1.0f);
    }
    DrawShownCar(g, car, wnd.boxLeft + 35, wnd.boxTop + 52, form.loopCounter_);
    if (page.IsModel()) return;

    // This also registers the button's touch area, so it must come after the return for catalogue
    // bodies, which are not in the garage.
    DrawNitroButton(form, g, wnd.boxLeft + 7, wnd.boxTop + 6, car);
    // The stamp and the KERS gauge share the corner at the top right of the picture, so a wreck
    // shows the stamp alone.
    if (page.IsWreck()) {
        DrawWreckStamp(g, wnd.boxLeft + 67, wnd.boxTop + 9);
    } else if (app::Check(app::FLAG_KERS)) {
        app::DrawCarKers(g, wnd.boxLeft + 57, wnd.boxTop + 7, *car, car->kers_, 0.0f, UNANCHORED, 0.5f, 0);
    }
}

/// It hides what is under it, so it makes way for any finger but one that turns the page.
void DrawEstimate(const Page& page) {
    const auto& [form, g, wnd, car] = page;
    const GameView& view = GameView::GetInstance();
    if (view.IsTouch() && !view.CheckTouch(GameView::ID_DLGPAGE)) return;
    // The drawer is fetched through a hook and may be unset, in which case the estimate is left
    // out.
    if (const EntryEstimateDrawer drawEntryEstimate = GetEntryEstimateDrawer())
        drawEntryEstimate(g, wnd.boxLeft + 35, wnd.boxTop + 27, form.entry_, form.team_, form.group_, car, true, true);
}

/// The frame of `RESGAME_SLOT_CATEGORY` for a parts type, or -1.
int GetSlotMark(int partsType) {
    constexpr std::array MARKS{1, 0, 2, -1, 4};
    // The range is tested before the table is read, so an unknown type counts as having no mark,
    // as type 3 does. Type 0 gives frame 1 and type 1 gives frame 0.
    return partsType >= 0 && partsType < std::ssize(MARKS) ? MARKS[partsType] : -1;
}

void DrawSlotContents(Graphics& g, const Ref<Parts>& parts, int partsType, bool usable, int x, int y) {
    constexpr int SLOT_SCALE = 75;
    constexpr float LEVEL_SCALE = 0.67f;
    {
        // The braces limit the grey to the icon; the level and the category mark are drawn in
        // their normal colours.
        const ScopedGrey grey(g, !usable);
        app::DrawIcon(g, x, y, parts, true, false, SLOT_SCALE);
    }
    if (parts && parts->HasLevel()) {
        DrawCom(g, RESCOM_ICON_LEVEL, parts->GetRare(), x, y + 17, UNANCHORED, LEVEL_SCALE);
        DrawDigits(g, RESCOM_NUM_ICON_LEVEL, parts->level_, x + 7, y + 18, UNANCHORED, LEVEL_SCALE);
    }
    // The category mark appears in empty slots alone, where it shows what kind of part belongs
    // there.
    if (!parts && GetSlotMark(partsType) != -1) DrawGame(g, RESGAME_SLOT_CATEGORY, GetSlotMark(partsType), x, y);
}

void DrawSlots(const Page& page) {
    constexpr int SLOT_SIZE = 24;
    constexpr int CLOSED_FRAME = 2;
    constexpr int GUIDE_DOWN = 2;
    const auto& [form, g, wnd, car] = page;
    const bool usable = !page.IsWreck() && !car->IsDevelop();
    // Slots are 25 pixels apart and start 100 left of the box's middle, so slot 4 begins exactly
    // at the middle.
    const auto slotX = [&](int slot) { return wnd.boxLeft + wnd.boxWidth / 2 - 100 + (SLOT_SIZE + 1) * slot; };
    const int y = wnd.boxBottom - 30;
    bool guided = false;

    for (int slot = 0; slot < Car::PARTS_MAX; slot++) {
        // Slots beyond what this car offers are drawn closed and get no touch area.
        if (slot >= car->GetPartsMax()) {
            DrawCom(g, RESCOM_PARTS_BG, CLOSED_FRAME, slotX(slot), y, UNANCHORED, 0.75f);
            continue;
        }
        const Ref<Parts> parts = car->parts_[slot];
        DrawSlotContents(g, parts, car->GetEquipCategory()[slot], usable, slotX(slot), y);
        // A catalogue body has no slot to open. On a wreck or a car in development, just the slots
        // that hold a part can still be tapped.
        if (page.IsModel() || (!usable && !parts)) continue;
        if (!parts && car->IsPartsChangePossible(slot)) {
            // The marker moves up and down by one pixel, changing every 20 counts of
            // `loopCounter_`.
            DrawGame(g, RESGAME_SLOT_MARKER, 0, slotX(slot) + 1, y + 21 + form.loopCounter_ / 20 % 2);
            if (!guided && app::IsTouchGuideVisible(TGUIDE_PARTS)) {
                app::DrawTouchGuide(g, slotX(slot) + SLOT_SIZE / 2, y + 5, GUIDE_DOWN);
            }
            // Set at the first empty slot that can be filled, whether or not the guide is visible,
            // so later slots never show a second one.
            guided = true;
        }
        // The value joins the slot's number to `VALUE_SELECT2`; the update then opens the slot it
        // finds in `select2_`. Empty slots without a fitting part are registered too, because
        // tapping one brings a message that says so.
        GameView::AddTouch(g, GameView::ID_DLGSEL, slotX(slot), y, SLOT_SIZE, SLOT_SIZE, GameView::VALUE_SELECT2 | slot,
                           Pressing(Canvas::KEY_USER1));
    }
}

void DrawBalloon(Graphics& g, const String& text, int y, bool tail, int color) {
    // The balloon is sized by the text's width in the current font, and returns its inner area,
    // from which the text takes its height.
    const Rect inside = app::DrawFukidashiWindow(g, WINDOW_MIDDLE, y, g.StringWidth(text), tail);
    DrawText(g, text, WINDOW_MIDDLE, inside.Y, color, CENTER);
}

// Needs `entry_`, so it is called just for the two windows that choose a car for a race.
void DrawEligibility(const Page& page) {
    const EntryData& race = *page.form.entry_;
    if (race.CheckQualification(*page.car)) return;
    // The Hall of Fame message needs both a race of that kind and a body that already has its
    // record there. Any other refusal gets the general message.
    const bool isInHall = race.Check(EntryData::FLAG_FAME) && page.car->GetData()->fameRecord_;
    DrawBalloon(page.g, isInHall ? "この車種は殿堂入り済みです" : "出場資格を満たしていません", page.wnd.boxTop + 16,
                false, WORSE);
}

void DrawSheet(const Page& page) {
    const SubForm& form = page.form;
    const ScopedFont small(page.g, 10);
    // The description takes the whole box. Returning here also leaves out the nitro button and the
    // slots, so their touch areas are not registered on this sheet.
    if (form.scrollValue_ >= SHEET_DESCRIPTION) {
        DrawDescription(page);
        return;
    }
    if (form.scrollValue_ == SHEET_DETAILS) {
        DrawDetails(page);
        DrawNitroAndRepair(page);
    } else if (form.scrollValue_ == SHEET_MAIN) {
        DrawMainSpecks(page);
        DrawDurabilityAndPotential(page);
    }
    // The order matters from here on: the estimate lies over the picture, and the balloon about
    // eligibility comes last so that nothing of the sheet covers it.
    DrawPortrait(page);
    if (form.type_ == TYPE_RACE_MACHINE) DrawEstimate(page);
    DrawSlots(page);
    if (form.type_ == TYPE_RACE_MACHINE || form.type_ == TYPE_FAME_CAR_SELECT) DrawEligibility(page);
}

void DrawDevelopmentProgress(const Page& page) {
    const Group& crew = *App().groups_[app::GetCarGroup(page.car)];
    // A job without a duration shows 0 instead of dividing by zero. 30 of 40 gives 75.
    const int percent = crew.mecMaxTime_ == 0 ? 0 : crew.mecTime_ * 100 / crew.mecMaxTime_;
    DrawText(page.g, LT("開発中 <0>%", percent), WINDOW_MIDDLE, page.wnd.boxBottom + 14, INK, CENTER);
}

void DrawWorkButtons(const Page& page, const Group& crew) {
    constexpr int FINISH = 0;
    constexpr int CANCEL = 1;
    constexpr int MARGIN = 10;
    const auto& [form, g, wnd, car] = page;
    const auto middleOf = [&](int button) {
        return app::GetEvenlyDivisionArea(wnd.boxLeft + 10, wnd.boxRight - 10, 10, button, 2, true).center;
    };
    const int y = wnd.boxBottom + 24;
    g.SetColor(INK);
    const Rect finish = DrawCommandMedal(form, g, middleOf(FINISH), y, crew.GetMecWorkSkipMedal(), "で完了", MARGIN,
                                         CENTER, form.value3_ == FINISH);
    // The button's number travels in the touch value and comes back as `value3_`, which decides
    // the focus here and the action in the update. `CANCEL` must therefore stay equal to
    // `WORK_BUTTON_CANCEL` in the window's logic.
    AddTouchRect(g, GameView::ID_DLGCMD, finish, GameView::VALUE_VAL_3 | FINISH);
    g.SetColor(INK);
    const bool cancels = form.value3_ == CANCEL;
    const Rect cancel = form.DrawCommand(g, "中止する", middleOf(CANCEL), y, CENTER, cancels, MARGIN, cancels);
    AddTouchRect(g, GameView::ID_DLGCMD, cancel, GameView::VALUE_VAL_3 | CANCEL);
}

void DrawCrewAtWork(const Page& page) {
    constexpr int COLOR_WORK = app::Opaque(12, 69, 251);
    const auto& [form, g, wnd, car] = page;
    const int index = app::GetWorkCarGroup(car);
    // A car left in its work state by no crew (an old save) would otherwise read a crew before the first.
    if (index == -1) return;
    const Group& crew = *App().groups_[index];
    // A crew whose members have all left has no one to draw, where its speaker would lie outside the people.
    if (const int worker = crew.GetMainTalkChara(); worker != -1) {
        // The mechanic alternates between frames 4 and 5, changing every 8 counts of
        // `loopCounter_`.
        app::DrawChara(g, 125, wnd.boxBottom + 39, RESBODY_W_TUNE, 4 + form.loopCounter_ / 8 % 2,
                       *App().characters_[worker], 0, -1);
    }
    const bool isAnalysis = car->state_ == Car::STATE_ANALYSIS;
    // `mecProgress_` is measured against a different total for each kind of work: 3 of 12 shows
    // 25%, whichever kind it is.
    const int64_t total = isAnalysis ? car->GetAnalysisProgressMax() : car->GetEvolutionTime();
    const int percent = ToInt(crew.mecProgress_ * 100.0f / static_cast<float>(total));
    DrawBalloon(g, LT(isAnalysis ? "解析中 <0>%" : "進化中 <0>%", percent), wnd.boxBottom + 16, true, COLOR_WORK);
    DrawWorkButtons(page, crew);
}

void DrawOnlyCommand(const Page& page, const String& text, int y) {
    page.g.SetColor(INK);
    // The rectangle that drawing returns becomes the touch area, so the area follows the length of
    // the text.
    AddTouchRect(page.g, GameView::ID_DLGCMD,
                 page.form.DrawCommand(page.g, text, WINDOW_MIDDLE, y, CENTER, true, 10, true));
}

void DrawCommandStrip(const Page& page) {
    const WindowRect& wnd = page.wnd;
    // The swipe box calls back for each command it shows, with the place where to draw it. The
    // strip fills the window's full width below the box, not just the box's own.
    page.form.swipeBox_->Draw(page.g, wnd.left, wnd.boxBottom, wnd.width + 1, wnd.bottom - wnd.boxBottom - 1,
                              [&](Graphics& g, int x, int y, int, int, SwipeBox::SwipeItem& item) {
                                  GarageCommandRender(page.form, g, item, x, y, *page.car);
                              });
}

// The first match wins, so the order sets the priority. A car in development shows its progress in
// any window. The choice of a display car comes before the test for work, so a car under analysis
// can still be put on display. In the repair window such a car shows its crew instead of the
// repair command.
void DrawBottom(const Page& page) {
    const int state = page.car->state_;
    if (page.car->IsDevelop()) {
        DrawDevelopmentProgress(page);
    } else if (page.form.type_ == TYPE_PARKING_SELECT) {
        DrawOnlyCommand(page, "展示する", page.wnd.boxBottom + 14);
    } else if (state == Car::STATE_ANALYSIS || state == Car::STATE_EVOLUTION) {
        DrawCrewAtWork(page);
    } else if (page.form.type_ == TYPE_REPAIR_CAR) {
        DrawOnlyCommand(page, "修理する", page.wnd.boxBottom + 4);
    } else if (!page.IsModel()) {
        DrawCommandStrip(page);
    }
}

/// After a tap the gauge moves from its old amount to the car's.
int GetShownNitro(SubForm& form, const Ref<Car>& car) {
    constexpr int DURATION = 500;
    // Any car but the one being animated shows its real amount.
    if (form.nitroAnimCar_ != car) return car->nitro_;
    // The clamp keeps the elapsed time within 0 to 500 milliseconds, so a clock set back or a long
    // pause cannot carry the gauge past either end.
    const auto elapsed =
        static_cast<int>(std::clamp<int64_t>(JSystem::CurrentTimeMillis() - form.nitroAnimationTime_, 0, DURATION));
    const int shown = Graph::Easing(form.nitroAnimValue_, car->nitro_, DURATION, elapsed, 80);
    // Reaching the final amount ends the animation, so later draws take the short way out above.
    if (shown == car->nitro_) form.nitroAnimCar_ = nullptr;
    return shown;
}

/// Its pictures are twice as large as they are shown.
void DrawNitroButtonFace(Graphics& g, int x, int y, int tanks, bool pressed) {
    constexpr int CAP = 20;
    // Frames 0 to 2 are the left end, the middle and the right end of the button; 3 to 5 are the
    // same when pressed.
    const int first = pressed ? 3 : 0;
    // Measured in the doubled size. Three tanks give 66: the middle runs from 20 to 66 and the
    // right end stops at 86. Halved, that is 43, the width of the touch area that
    // `DrawNitroButton` computes.
    const int tanksWidth = 2 * TANK_PITCH * tanks;
    const ScopedZoom half(g, x, y, 0.5f);
    DrawCom(g, RESCOM_WIDE_BUTTON, first, 0, 0);
    app::DrawSebRepeat(g, *App().resCom_, CAP, 0, RESCOM_WIDE_BUTTON, first + 1, tanksWidth - CAP);
    DrawCom(g, RESCOM_WIDE_BUTTON, first + 2, tanksWidth + CAP, 0, RIGHT);
}

}  // namespace

void TYPE_GARAGE_Draw(SubForm& form, Graphics& g) {
    const bool isModel = form.type_ == TYPE_MODELCAR_INFO;
    // The catalogue's window is shorter and keeps a margin of 8 below the box instead of 43, as it
    // has no commands there.
    const WindowRect wnd = form.DrawWindow(g, 230, isModel ? 179 : 214, GetTitle(form.type_), 8, 24, isModel ? 8 : 43,
                                           WNDFLAG_BOX, form.page_, form.list1_.Length());
    const Page page{form, g, wnd, isModel ? GetSampleCar(form) : GetShownCar(form)};
    DrawHeader(page);
    DrawSheet(page);
    // The choices of a car get no control for turning the sheets.
    if (isModel || form.type_ == TYPE_GARAGE) DrawScroll(form, g, wnd, SHEET_COUNT, 1, 0, -1);
    DrawBottom(page);
}

int GetFuelNeeded(const SubForm& form, const Car& car) {
    // The race preparation keeps its row in `arg1_` and reads it back, so the entry's next circuit is priced here.
    return form.entry_->GetFuelCost(EntryData::NEXT_ROUND, car);
}

int DrawNitroButton(SubForm& form, Graphics& g, int x, int y, const Ref<Car>& car) {
    // The position in the garage tells the buttons of several cars apart: it is registered with
    // the touch area and compared again to see which one is held.
    const int position = app::SearchGarage(car);
    const bool pressed = GameView::GetInstance().CheckTouch(GameView::ID_NITRO_BUTTON, position);
    // Reaches 5 pixels beyond the tanks on both sides: three tanks take 33, so the area is 43
    // wide.
    const Rect area(x - 5, y - 4, TANK_PITCH * car->GetNitroTankNum() + 10, 25);
    DrawNitroButtonFace(g, area.X, area.Y, car->GetNitroTankNum(), pressed);
    app::DrawNitroTank(g, x, y + (pressed ? 1 : 0), *car, 1, GetShownNitro(form, car), UNANCHORED, TANK_PITCH);
    // The highest priority lets the button win over other touch areas that lie in the same place.
    AddTouchRect(g, GameView::ID_NITRO_BUTTON, area, position, TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY));
    // The right edge lets a caller place something beside the button, whose width varies with the
    // number of tanks.
    return area.X + area.Width;
}

}  // namespace game
