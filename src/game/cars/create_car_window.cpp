// The start of a new car: the choice of a body or a kit, and then of a drive.
#include <algorithm>

#include "framework/render/resource_manager.h"
#include "framework/text/text_layout.h"
#include "game/cars/composition.h"
#include "game/cars/garage.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/character.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/soft_labels.h"
#include "game/core/util.h"
#include "game/core/util_drawing.h"
#include "game/screen/car_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/fukidashi.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/measurement.h"
#include "game/screen/number_drawing.h"
#include "game/screen/swipe_box.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

// `mode_`
constexpr int LIST_BODIES = 0;
// Both list numbers also index `selected` and `lists` in NewCar, so they must stay 0 and 1.
constexpr int LIST_DRIVES = 1;

// The sheets that `scrollValue_` turns.
constexpr int SHEET_SPECKS = 0;
constexpr int SHEET_COUNT = 2;

// The lists are set up with this height and the window reserves room for it when drawing them, so
// both follow from this one value.
constexpr int ITEM_HEIGHT = 60;

/// What the window built when it opened, kept here in place of the window's fields: `bodies` and `drives` stand for
/// the two tables of `dataTable_` (the car choices and the drive choices), `references` for `cars_` (a sample car
/// per car choice), `selected` for `list1_` (the selected index in each table), `lists` for `swipeBox_` and
/// `object_` (the list that `mode_` names is the active one), `introduces` for `switch1_` and `explainsFeature` for
/// `value1_`.
struct NewCar {
    std::vector<Ref<DataPack>> bodies;  ///< Kits, then the bodies that are on sale.
    // Those in STATE_FINDED, ordered by id.
    std::vector<Ref<DriveData>> drives;
    // Runs parallel to `bodies`, so that one index serves both.
    std::vector<Ref<Car>> references;  ///< Each of `bodies` without a drive.
    // By `mode_`.
    std::array<int, 2> selected{};
    std::array<Ref<SwipeBox>, 2> lists;
    bool introduces = false;  ///< The event that opens this list has still to run.
    bool explainsFeature = false;

    // Needs a non-empty `bodies`, as Drive() needs a non-empty `drives`; the window's update and
    // draw test HasChoice before they get here.
    const Ref<DataPack>& Entry() const { return At(bodies, selected[LIST_BODIES]); }
    const Ref<DriveData>& Drive() const { return At(drives, selected[LIST_DRIVES]); }
    // Null when the entry is a body on sale; the drawing code tells kits and bodies apart by this.
    Ref<CarKit> Kit() const { return Entry()->Get<CarKit>(); }
    Ref<CarData> Body() const { return Kit() ? Kit()->GetData() : Entry()->Get<CarData>(); }
};

// In this mode the body is taken without asking, no event introduces it, and going back from the
// drive list closes the window.
bool IsForOneKit(const SubForm& form) {
    return form.arg1_ == 1;
}

std::vector<Ref<DataPack>> ListBodies() {
    std::vector<Ref<DataPack>> entries = GroupKits().List();
    for (const Ref<CarData>& body : App().carData_) {
        if (body && body->shopSale_) entries.push_back(Make<DataPack>(body));
    }
    // Kits sort by model and then by grade, and the 10000 puts the bodies after them: with a sort_
    // of 5, a kit of grade 2 gets 52 and a body gets 10050. This holds while grades stay below 10
    // and the sort_ of kits below 1000.
    const auto key = [](const Ref<DataPack>& pack) {
        if (const Ref<CarKit> kit = pack->Get<CarKit>()) return kit->grade_ + kit->GetData()->sort_ * 10;
        return pack->Get<CarData>()->sort_ * 10 + 10000;
    };
    std::ranges::stable_sort(entries, {}, key);
    return entries;
}

Ref<SwipeBox> MakeList(int itemWidth, size_t count) {
    constexpr int LIGHT = 64;
    const auto list = Make<SwipeBox>();
    list->Init(itemWidth, ITEM_HEIGHT, static_cast<int>(count), 2, true);
    list->focusScale_ = false;
    list->markerEnable_ = true;
    list->SetMarker(0);
    list->SetLightRender([](Graphics& g, int x, int y, int width, int height, SwipeBox::SwipeItem&) {
        const ScopedRenderMode lightened(g, Graphics::OP_ADD, LIGHT, 255);
        g.FillRect(x, y, width, height, Graphics::WHITE);
    });
    return list;
}

void ShowList(SubForm& form, int mode) {
    NewCar& choice = form.State<NewCar>();
    // The list being left loses its marker before `swipeBox_` is replaced. On the first call, from
    // Init, there is no such list yet.
    if (form.swipeBox_) form.swipeBox_->ResetMarker();
    form.mode_ = mode;
    form.swipeBox_ = choice.lists[mode];
    // Each list keeps its own selection, so a player who comes back from the drives finds the same
    // body selected.
    form.swipeBox_->SetMarker(choice.selected[mode]);
}

void TYPE_CREATE_CAR_Init(SubForm& form) {
    app::ClearTouchGuide(TGUIDE_GARAGE);
    NewCar& choice = form.State<NewCar>();
    // A kit handed over by the opener becomes the single entry, and the garage is not consulted.
    choice.bodies = form.kit_ ? std::vector{Make<DataPack>(form.kit_)} : ListBodies();
    for (const Ref<DriveData>& drive : App().driveData_) {
        if (drive->state_ == DriveData::STATE_FINDED) choice.drives.push_back(drive);
    }
    std::ranges::stable_sort(choice.drives, {}, [](const Ref<DriveData>& drive) { return drive->id_; });
    for (const Ref<DataPack>& entry : choice.bodies) {
        // Has to run after the entries are in their final order, since the samples are found by
        // the same index.
        choice.references.push_back(app::MakeSampleCar(*entry, nullptr));
    }
    choice.lists = {MakeList(50, choice.bodies.size()), MakeList(36, choice.drives.size())};
    choice.lists[LIST_DRIVES]->scrollEnable_ = false;
    choice.introduces = !IsForOneKit(form);
    // Comes last, because it takes the list and its selection from the state filled above.
    ShowList(form, LIST_BODIES);
}

// Without an entry or a drive, Entry() or Drive() would index an empty vector. The window then
// draws only its frame and responds only to back.
bool HasChoice(const NewCar& choice) {
    return !choice.bodies.empty() && !choice.drives.empty();
}

void IntroduceBodies(const NewCar& choice) {
    // Either first-time event counts as the introduction, so a player who began with a single body
    // does not get the other one when more bodies appear.
    if (app::CheckAlreadyEvent(EVENT_DEVCAR_ONLY_BODY) || app::CheckAlreadyEvent(EVENT_DEVCAR_BODY_FIRST)) {
        app::ExecEvent(EVENT_DEVCAR_BODY);
    } else if (choice.bodies.size() == 1) {
        app::ExecEvent(EVENT_DEVCAR_ONLY_BODY, choice.Entry()->GetName());
    } else {
        app::ExecEvent(EVENT_DEVCAR_BODY_FIRST);
    }
}

void IntroduceDrives(const NewCar& choice) {
    if (!app::CheckAlreadyEvent(EVENT_DEVCAR_DRIVE_FIRST)) {
        app::ExecEvent(EVENT_DEVCAR_DRIVE_FIRST);
    } else if (choice.Body()->devcnt_ == 0) {
        app::ExecEvent(EVENT_DEVCAR_NEW_DRIVE, choice.Entry()->GetName());
    } else {
        app::ExecEvent(EVENT_DEVCAR_DRIVE);
    }
}

/// Follows the list and the keys; true when the player has decided on the selected entry.
bool Browse(SubForm& form, NewCar& choice) {
    SwipeBox& list = *form.swipeBox_;
    int& selected = choice.selected[form.mode_];
    if (const int decided = list.GetDecide(); decided != SwipeBox::NONE) {
        // The decision is cleared as it is read; otherwise a later frame could find it again and
        // decide a second time.
        list.CancelDecide();
        selected = decided;
        return true;
    }
    // While the list reports no selection of its own, the left and right keys move the current
    // one.
    selected = list.GetSelect() == SwipeBox::NONE ? StepLeftRight(selected, list.ItemNum) : list.GetSelect();
    return false;
}

void OpenCrewChoice(SubForm& form, const NewCar& choice) {
    if (app::CheckAlreadyEvent(EVENT_DEVCAR_DECIDED_FIRST)) {
        app::ExecEvent(EVENT_DEVCAR_DECIDED, choice.Entry()->GetName());
    } else {
        app::ExecEvent(EVENT_DEVCAR_DECIDED_FIRST);
    }
    // With no speaker the event is not run, so it remains available for the next car.
    if (const int speaker = App().groups_[0]->GetMainTalkChara(); speaker != -1) {
        ExecEventOnce(EVENT_DEVCAR_CREW_FIRST, LT(App().characters_[speaker]->name_));
    }
    SubForm& crews = OpenChild(form, TYPE_DEVCAR_GROUP);
    // The crew window gets the kit beside its model; `kit_` is null here when a body on sale was
    // chosen.
    crews.kit_ = choice.Kit();
    crews.carData_ = choice.Body();
    crews.drive_ = choice.Drive();
    crews.data_ = choice.Entry();
}

void Decide(SubForm& form, NewCar& choice) {
    // Two prices are possible. When a drive is still to be chosen, -1 stands in for its id, which
    // gives the same figure that colours the body's tag; the price with the chosen drive is
    // checked when that is decided. In the drive list, or with a single drive, the selected
    // drive's id is used at once.
    const bool choosesDriveNext = form.mode_ == LIST_BODIES && choice.drives.size() > 1;
    // With a single drive the body's decision goes on to the crew at once, so the money is checked against the price
    // with that drive: the design phase pays it without asking, and would otherwise run the team into debt.
    const int64_t cost = app::GetDevelopCarCost(*choice.Entry(), choosesDriveNext ? -1 : choice.Drive()->id_);
    if (!app::CheckMoney(cost)) {
        // Kept as the child, since a window for one kit would decide again at once, and ask without end.
        form.dialog_ = SubForm::MakeDialog(LT("お金が足りません"), ItemData::ID_MONEY, cost);
        form.Push(form.dialog_);
    } else if (choosesDriveNext) {
        ShowList(form, LIST_DRIVES);
        // Makes the next update run IntroduceDrives before the new list can take a decision.
        choice.introduces = true;
    } else {
        OpenCrewChoice(form, choice);
    }
}

/// True when that has closed this window too.
bool TakeResult(SubForm& form, const SubForm& child) {
    // A child closed without a result normally leaves the player on the current list. With one kit
    // on the body list, the same update would go on to decide again, so this window closes too. On
    // the drive list even a one-kit window stays open, and another drive can be chosen.
    if (child.result_ == SubForm::NO_RESULT) {
        if (IsForOneKit(form) && form.mode_ == LIST_BODIES) form.Pop();
        return IsForOneKit(form) && form.mode_ == LIST_BODIES;
    }
    // Other children, even with a result, start no car, and the update carries on as usual.
    if (child.type_ != TYPE_DEVCAR_GROUP && child.type_ != TYPE_DESIGNER_SELECT) return false;
    // The crew is copied over before this form closes, while the child that holds it is still at
    // hand.
    form.group_ = child.group_;
    ExecEventOnce(EVENT_DEVCAR_STARTED);
    form.Pop(0);
    return true;
}

bool TYPE_CREATE_CAR_Update(SubForm& form) {
    // A finished child is handled first, since it may close this window; the update must then stop
    // without going on to the lists.
    if (const Ref<SubForm> child = TakeChild(form); child && TakeResult(form, *child)) return true;
    NewCar& choice = form.State<NewCar>();
    const bool onBodies = form.mode_ == LIST_BODIES;
    // Must come before anything that reads the selected entry or drive. The window stays open
    // until back is pressed.
    if (!HasChoice(choice)) return !IsBackPressed() || form.Pop();

    // The frame that introduces a list decides nothing, but still takes the back label and the feature label.
    bool decided = false;
    // The flag is cleared as it is read, so setting it once runs one introduction and not one per
    // frame.
    if (std::exchange(choice.introduces, false)) {
        (onBodies ? IntroduceBodies : IntroduceDrives)(choice);
    } else {
        // One kit is decided without reading the list, so its body list lasts only until the first
        // update that gets here. If the money suffices, that update moves on to the drives or the
        // crew.
        decided = (onBodies && IsForOneKit(form)) || Browse(form, choice);
    }
    if (decided) {
        Decide(form, choice);
    } else if (IsBackPressed()) {
        // With one kit, a return to the body list would be decided again at once and lead straight
        // back here, so the window closes instead. Otherwise ShowList alone is enough:
        // `introduces` stays false and no event is repeated.
        if (onBodies || IsForOneKit(form)) return form.Pop();
        ShowList(form, LIST_BODIES);
    } else if (app::IsPushSoftLabel(SOFT_FEATURE)) {
        choice.explainsFeature = !choice.explainsFeature;
    }
    return true;
}

/// The car as it would be built, beside the same car without a drive.
struct Comparison {
    // On the body list both members are the same car, so each difference is 0 and no arrow
    // appears.
    Ref<Car> car;
    Ref<Car> reference;

    int Value(int id) const { return car->GetSpeck2(id, true, true); }
    int Difference(int id) const { return Value(id) - reference->GetSpeck2(id, true, true); }
};

void DrawArrow(Graphics& g, int difference, int x, int y) {
    constexpr int ARROW_FRAME = 11;
    if (difference != 0) DrawCom(g, difference > 0 ? RESCOM_NUM18 : RESCOM_NUM19, ARROW_FRAME, x, y);
}

void DrawHeading(Graphics& g, const WindowRect& wnd, const NewCar& choice) {
    const Ref<CarData> body = choice.Body();
    const Ref<CarKit> kit = choice.Kit();
    const int y = wnd.boxTop + 8;
    DrawFitted(g, body->GetBodyStyle()->name_, wnd.boxLeft + 10, y, 52, LABEL);
    constexpr int DIFFICULTY_WIDTH = 40;
    constexpr int GAP = 3;
    // The right-aligned label is placed first and the name gets what is left. With boxLeft 0 and
    // boxRight 200, the label spans 135 to 175, and the name may take 175 - 40 - 3 - 86 = 46 from
    // its left edge.
    const int difficultyRight = wnd.boxRight - 25;
    const int nameLeft = wnd.boxLeft + 86;
    DrawFitted(g, choice.Entry()->GetName(), nameLeft, y, difficultyRight - DIFFICULTY_WIDTH - GAP - nameLeft, INK);
    DrawFitted(g, "製造難度", difficultyRight, y, DIFFICULTY_WIDTH, LABEL, RIGHT);
    DrawCom(g, RESCOM_RANK, body->GetRank(), wnd.boxRight - 10, y, RIGHT);
    // The zoom is centred where the body stands, which is why the body is drawn at 0, 0. It holds
    // until the end of the scope, so anything at normal size has to be drawn before it.
    const ScopedZoom half(g, wnd.boxLeft + 76, wnd.boxTop + 16, 0.5f);
    DrawBody(g, body, kit ? kit->color_ : PaintCar::TEAM_COLOR, kit ? kit->grade_ : 0, nullptr, 0, 0);
}

int RowY(const WindowRect& wnd, int row) {
    // Row 0 lies 26 below the top of the box and row 3 lies 68 below it, so four rows fit above
    // the rule at 82.
    return wnd.boxTop + 26 + 14 * row;
}

void DrawMainSpecks(Graphics& g, const WindowRect& wnd, const Comparison& cars) {
    constexpr int HIGHER = app::Opaque(0, 0, 200);
    constexpr int LOWER = app::Opaque(200, 0, 0);
    int row = 0;
    for (int id : CarData::MAINSPECKS) {
        const int y = RowY(wnd, row++);
        const int difference = cars.Difference(id);
        // Used only when there is a difference; an equal value is drawn in plain ink.
        const int changed = difference > 0 ? HIGHER : LOWER;
        DrawFitted(g, CarData::SPECKNAMES[id], wnd.boxLeft + 10, y, 28, LABEL);
        DrawText(g, String::Of(cars.Value(id)), wnd.boxLeft + 56, y, difference == 0 ? INK : changed, RIGHT);
        DrawArrow(g, difference, wnd.boxLeft + 57, y);
    }
}

/// In the player's measures, with its unit.
String FormatAmount(int id, int value) {
    // Road specks have a text of their own and skip the conversion below.
    if (CarData::HasSpeckFlag(id, CarData::SPECKFLAG_ROAD)) return CarData::GetSpeckText(id, value, true, true);
    String unit = CarData::GetSpeckUnit(id);
    // The conversion may replace `unit` along with the amount, so the unit is appended only after
    // this call.
    const auto amount = static_cast<int>(app::ChangeMeasurementSystem(value, CarData::GetSpeckUnit(id), unit));
    // Weight is tested before the decimal flag, so its own format applies whether or not it
    // carries that flag.
    if (id == CarData::SPECK_WEIGHT) return Util::GetDecimalInt(amount, 2, 0) + LT(unit);
    if (CarData::HasSpeckFlag(id, CarData::SPECKFLAG_DECIMAL)) return Util::GetDecimalInt(amount, 2, 2) + LT(unit);
    return Unit(amount, CarData::HasSpeckFlag(id, CarData::SPECKFLAG_COMMA)) + LT(unit);
}

void DrawFeatureBalloon(Graphics& g, const SkillData& feature, int tailX, int y) {
    constexpr int KEEP_CLEAR = 30;
    // Tags are removed before measuring, or the balloon would be sized for characters that are not
    // shown.
    const String text = TextLayout::RemoveTag(LT(feature.explain_));
    const int viewWidth = GameView::GetInstance().GetGameWidth();
    // The margin of 30 is meant from the edge of the view, but drawing is relative to the current
    // origin, so the origin is subtracted: at an origin of 50 the limit is -20. The width leaves
    // the same margin on the other side.
    const Rect inside = app::DrawFukidashiWindow(g, tailX, y, g.StringWidth(text), true, KEEP_CLEAR - g.GetOriginX(),
                                                 viewWidth - 2 * KEEP_CLEAR, tailX);
    DrawText(g, text, inside.X + inside.Width / 2, inside.Y, INK, CENTER);
}

void DrawFurtherSpecks(SubForm& form, Graphics& g, const WindowRect& wnd, const Comparison& cars) {
    constexpr std::array AMOUNTS{CarData::SPECK_NITRO_CAP, CarData::SPECK_MILEAGE, CarData::SPECK_WEIGHT};
    // Both columns share the space to the right of the upright rule, which stands at boxLeft + 60.
    const auto columnAt = [&](int index) {
        return app::GetEvenlyDivisionArea(wnd.boxLeft + 68, wnd.boxRight - 8, 8, index, 2, true);
    };
    const auto drawColumn = [&](const app::Slot& column, std::span<const int> ids) {
        int row = 0;
        for (int id : ids) {
            const int y = RowY(wnd, row++);
            DrawFitted(g, CarData::SPECKNAMES2[id], column.left, y, 26, LABEL);
            // The drive list shows only the direction of each change against the car without a
            // drive; the body list shows the amounts themselves.
            if (form.mode_ == LIST_DRIVES) {
                DrawArrow(g, cars.Difference(id), column.right - 15, y);
            } else {
                DrawText(g, FormatAmount(id, cars.Value(id)), column.right, y, ColorOfChange(cars.Difference(id)),
                         RIGHT);
            }
        }
    };
    drawColumn(columnAt(0), AMOUNTS);
    drawColumn(columnAt(1), CarData::ROADSPECKS);

    const app::Slot left = columnAt(0);
    // The feature takes the first row below the amounts, so it moves down if an amount is added.
    const int y = RowY(wnd, AMOUNTS.size());
    DrawFitted(g, "特性", left.left, y, 22, LABEL);
    const Ref<SkillData> feature = cars.car->GetFeature();
    if (!feature) return;
    DrawFitted(g, feature->name_, left.right, y, 36, INK, RIGHT);
    // The flag is not reset on a change of list, so a balloon opened on the body list stays open
    // on the drives.
    if (form.State<NewCar>().explainsFeature) DrawFeatureBalloon(g, *feature, left.right - 15, y);
}

void DrawSpecks(SubForm& form, Graphics& g, const WindowRect& wnd, const NewCar& choice) {
    const Ref<Car> reference = At(choice.references, choice.selected[LIST_BODIES]);
    const bool hasDrive = form.mode_ == LIST_DRIVES;
    // The body list reuses the sample built on opening. On the drive list a car with the selected
    // drive is made anew for each draw, so it follows the selection without any cached state.
    const Comparison cars{hasDrive ? app::MakeSampleCar(*choice.Entry(), choice.Drive()) : reference, reference};
    const ScopedFont small(g, 10);
    DrawLine(g, wnd.boxLeft + 60, wnd.boxTop + 21, wnd.boxLeft + 60, wnd.boxTop + 81, app::COLOR_RULED_LINE);
    DrawLine(g, wnd.boxLeft + 2, wnd.boxTop + 21, wnd.boxRight - 3, wnd.boxTop + 21, app::COLOR_RULED_LINE);
    DrawHeading(g, wnd, choice);
    DrawMainSpecks(g, wnd, cars);
    DrawFurtherSpecks(form, g, wnd, cars);
}

void DrawDescription(SubForm& form, Graphics& g, const WindowRect& wnd, const NewCar& choice) {
    const ScopedFont tiny(g, 8);
    const auto describe = [&](const String& first, const String& second, const String& explanation) {
        DrawText(g, first, wnd.boxLeft + 10, wnd.boxTop + 10, LABEL);
        DrawText(g, second, wnd.boxLeft + 10, wnd.boxTop + 22, LABEL);
        DrawParagraph(g, explanation, wnd.boxLeft + 10, wnd.boxTop + 40, wnd.boxWidth - 20, 40, LABEL);
    };
    if (form.mode_ == LIST_DRIVES) {
        const DriveData& drive = *choice.Drive();
        describe(LT("ｴﾝｼﾞﾝ  : <0>", drive.engine_), LT("ﾄﾞﾗｲﾌﾞ : <0>", drive.drive_), drive.explain_);
        // The drive sheet is text only; the picture of the body below belongs to the body list.
        return;
    }
    const Ref<CarData> body = choice.Body();
    const Ref<CarKit> kit = choice.Kit();
    describe(LT("車種      : <0>", choice.Entry()->GetName()), LT("ﾎﾞﾃﾞｨｽﾀｲﾙ : <0>", body->GetBodyStyle()->name_),
             body->GetExplain());
    // A kit is drawn in its own colour and grade and stands 32 further right than a body on sale,
    // which takes the team colour and grade 0.
    DrawBody(g, body, kit ? kit->color_ : PaintCar::TEAM_COLOR, kit ? kit->grade_ : 0, GetFirstCrewDriver(),
             wnd.boxLeft + (kit ? 162 : 130), wnd.boxTop + 30);
}

/// On the selected item the shadowed name takes the selection's text colour.
void DrawTag(Graphics& g, const Rect& item, const String& name, const String& price, int64_t cost, bool selected) {
    constexpr int NAME_COLOR = app::Opaque(60, 200, 100);
    const ScopedFont tiny(g, 8);
    const int bottom = item.Y + item.Height;
    // Set before the call because DrawTextShadow gets only the shadow's colour as an argument and
    // takes that of the name from the graphics.
    g.SetColor(selected ? app::COLOR_SELECT_TEXT : NAME_COLOR);
    Util::DrawTextShadow(g, name, item.X, bottom - 18, item.Width, INK, CENTER);
    DrawFitted(g, price, item.X + item.Width / 2, bottom - 9, item.Width, ColorOfPrice(cost), CENTER);
}

/// How far above the item's bottom a model's car and a kit stand.
constexpr int CAR_ABOVE_BOTTOM = 26;
constexpr int KIT_ABOVE_BOTTOM = 24;

void DrawBodyItem(SubForm& form, Graphics& g, const Rect& item, const DataPack& entry, bool selected) {
    const int middle = item.X + item.Width / 2;
    const int bottom = item.Y + item.Height;
    if (const Ref<CarKit> kit = entry.Get<CarKit>()) {
        app::DrawKit(g, middle, bottom - KIT_ABOVE_BOTTOM, kit, 0.84f, true, true);
        // `opt_` may be absent, and a number of 1 is left out, so only higher ones are written on
        // the kit.
        if (entry.opt_ && entry.opt_[0] > 1) {
            app::DrawNumImage(g, RESCOM_NUM_STATUS, ":", entry.opt_[0], "", item.X, item.Y + 14, 0, UNANCHORED);
        }
        if (app::CheckWorkEvolution(*kit)) app::DrawWorkEvolutionMark(g, item.X, item.Y, kit, UNANCHORED);
    } else {
        PaintCar car(entry.Get<CarData>(), SHOW_DIR, PaintCar::TEAM_COLOR, 0, false, 0, 0, 0, 0);
        app::DrawCar(g, middle, bottom - CAR_ABOVE_BOTTOM, car.SetLoop(form.loopCounter_), 0, app::ALL_LAYERS);
    }
    // The cost is asked for without a drive, as none has been chosen yet; it only colours the
    // price text.
    DrawTag(g, item, entry.GetName(), GetLowestPriceText(entry), app::GetDevelopCarCost(entry, -1), selected);
}

void CreateCarRender(SubForm& form, Graphics& g, const Rect& item, int index) {
    const NewCar& choice = form.State<NewCar>();
    const bool selected = index == choice.selected[form.mode_];
    LightRow(g, item, selected);
    // The same index means a body or a drive depending on the mode, so the mode has to be settled
    // before either table is read.
    if (form.mode_ == LIST_BODIES) {
        DrawBodyItem(form, g, item, *At(choice.bodies, index), selected);
        return;
    }
    const DriveData& drive = *At(choice.drives, index);
    // The price belongs to the pair of body and drive, so the same drive can show another price
    // after a different body is chosen.
    const int64_t cost = app::GetDevelopCarCost(*choice.Entry(), drive.id_);
    DrawGame(g, RESGAME_DRIVE_ICON, drive.id_, item.X + item.Width / 2, item.Y + item.Height - 18, CENTER_BOTTOM);
    DrawTag(g, item, drive.name_, YEN(cost), cost, selected);
}

void TYPE_CREATE_CAR_Draw(SubForm& form, Graphics& g) {
    const NewCar& choice = form.State<NewCar>();
    const char* title = form.mode_ == LIST_BODIES ? "車種の選択" : "駆動方式の選択";
    const WindowRect wnd = form.DrawWindow(g, 218, 186, title, 8, 8, 8, WNDFLAG_BOX);
    // The frame and title appear even with nothing to choose, but everything below needs an entry
    // and a drive.
    if (!HasChoice(choice)) return;
    DrawLine(g, wnd.boxLeft + 2, wnd.boxTop + 82, wnd.boxRight - 3, wnd.boxTop + 82, app::COLOR_RULED_LINE);
    (form.scrollValue_ == SHEET_SPECKS ? DrawSpecks : DrawDescription)(form, g, wnd, choice);
    // The sheets fill only the part above the rule, so DrawScroll gets a copy of the window's
    // rectangle that ends there and `wnd` stays whole for the list.
    WindowRect panel = wnd;
    panel.boxBottom = wnd.boxTop + 82;
    DrawScroll(form, g, panel, SHEET_COUNT, 1, 0, -1);

    // Set after the sheets and the scroll marks are drawn, so that it confines only the list,
    // whose items may reach past the sides of the box.
    const ScopedClip inside(g, wnd.boxLeft + 2, wnd.boxTop, wnd.boxWidth - 4, wnd.boxHeight);
    form.swipeBox_->Draw(g, wnd.boxLeft + 2, wnd.boxBottom - ITEM_HEIGHT - 12, wnd.boxWidth - 5, ITEM_HEIGHT + 12,
                         [&](Graphics& itemG, int x, int y, int width, int height, SwipeBox::SwipeItem& item) {
                             CreateCarRender(form, itemG, {x, y, width, height}, item.index_);
                         });
}

void TYPE_CREATE_CAR_SoftLabels(SubForm& form, SoftLabels& labels) {
    // Mode 0 is the body list, so the balloon can be switched only there.
    if (form.mode_ == 0) labels.left = SOFT_FEATURE;
}

}  // namespace

void RegisterCreateCarWindows(WindowRegistry& windows) {
    windows.Add(TYPE_CREATE_CAR,
                {.init = TYPE_CREATE_CAR_Init, .draw = TYPE_CREATE_CAR_Draw, .update = TYPE_CREATE_CAR_Update});
    windows.AddSoftLabels({TYPE_CREATE_CAR}, TYPE_CREATE_CAR_SoftLabels);
}

}  // namespace game
