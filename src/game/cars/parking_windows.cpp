// Three small windows about one car: the order to repair it, its place on show, and the nitro in its tanks.
#include <algorithm>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "game/cars/car_record.h"
#include "game/cars/garage.h"
#include "game/cars/garage_window.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/numbers.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/soft_labels.h"
#include "game/core/util.h"
#include "game/screen/car_drawing.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/measurement.h"
#include "game/screen/popup_messages.h"
#include "game/screen/sprite_pieces.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/subwindow/base_calls.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

// ---- The repair order, for the crew `arg1_` ----

void TYPE_REPAIR_CAR_Init(SubForm& form) {
    // Collects garage positions, not cars, of the damaged cars in normal state. The vector is a
    // handle, so even a const one can be filled.
    const Vector<int> damaged;
    for (int position = 0; position < App().garage_.Size(); position++) {
        const Car& car = *App().garage_[position];
        if (car.state_ == Car::STATE_NORMAL && car.durability_ < car.GetDurabilityMax()) damaged.Add(position);
    }
    form.list1_ = damaged.ToArray();
}

// Gives the repair of `car` to `crew` alone, and shows a message about it.
void OrderRepair(Group& crew, const Ref<Car>& car) {
    constexpr int POPUP_KEY_REPAIR = 100;
    constexpr int POPUP_START = 3;
    for (const Ref<Group>& other : App().groups_) {
        // A car is under repair by one crew at most, so the order is taken from whoever had it.
        // This may clear `crew` as well, whose order is set again below.
        if (other->repair_ == car) other->repair_ = nullptr;
    }
    // A crew that was repairing already starts anew: time spent under its earlier order does not
    // count towards this one.
    if (crew.mecWork_ == Group::MECWORK_REPAIR) crew.mecTime_ = 0;
    crew.repair_ = car;
    crew.SetCar(car);
    crew.SetMechanicWork(Group::MECWORK_REPAIR, 0, true);
    app::ResetRoomObjects(crew.id_);
    // Takes away the message of an earlier order first, so that orders in quick succession show
    // only the latest.
    app::RemovePopupMessages(POPUP_KEY_REPAIR);
    app::AddPopupMessage(POPUP_CHARA, LT("<co=000080><0></co>の修理を指示しました", car->name_), POPUP_KEY_REPAIR,
                         POPUP_START, POPUP_LENGTH, 0);
}

// Ends with GARAGE_RESULT_REMOVE when the order is withdrawn, with 0 when one is given, and with
// no value of its own on the back key.
bool TYPE_REPAIR_CAR_Update(SubForm& form) {
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    Group& crew = *App().groups_[form.arg1_];
    if (app::IsPushSoftLabel(SOFT_KAIZYO)) {
        // Withdrawing touches only the crew's `repair_`. The opener learns of it from the result.
        crew.repair_ = nullptr;
        return form.Pop(GARAGE_RESULT_REMOVE);
    }
    if (IsDecidePressed()) {
        OrderRepair(crew, GetShownCar(form));
        return form.Pop(0);
    }
    return !IsBackPressed() || form.Pop();
}

// ---- The car on show at `building_` ----

/// The champion's statue keeps a likeness of a car, not the car itself.
bool IsStatue(const SubForm& form) {
    return form.building_->model_->id_ == ChipModel::ID_QUORVEL_STATUE;
}

// A statue can show any car of the garage that is past development, while other buildings offer
// what `GetParkingCarList` finds for them.
Vector<Ref<Car>> ListExhibits(const SubForm& form) {
    if (!IsStatue(form)) return app::GetParkingCarList(form.building_);
    const Vector<Ref<Car>> cars = App().garage_.Clone();
    // Erases from the clone. On `garage_` itself this would remove the cars in development from
    // the garage.
    std::erase_if(cars.List(), [](const Ref<Car>& car) { return car->state_ == Car::STATE_DEVELOP; });
    return cars;
}

// Lists the exhibits as garage positions, the form in which the shared garage page and
// `GetShownCar` read them.
void TYPE_PARKING_SELECT_Init(SubForm& form) {
    const Vector<Ref<Car>> cars = ListExhibits(form);
    form.list1_ = Array<int>(cars.Size());
    for (int index = 0; index < cars.Size(); index++) {
        form.list1_[index] = app::SearchGarage(cars[index]);
        // Begins a record on every listed car, as the player can leaf to any of them.
        // `EndEquipPreviews`, registered as the finish step, is its counterpart.
        cars[index]->BeginEquip();
    }
    // `IndexOf` gives -1 when the building's car is not in the list, and the window then opens on
    // the first page.
    form.page_ = std::max(cars.IndexOf(form.building_->car_), 0);
}

bool TYPE_PARKING_SELECT_Update(SubForm& form) {
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    // Everything below this line is the confirmed choice.
    if (!IsDecidePressed()) return !IsBackPressed() || form.Pop();
    // For the statue a new record of the shown car and the first driver replaces the winning
    // record of the ID_MASTER_GP entry, and the building's `car_` is not set. Elsewhere the car
    // itself is put on show.
    if (IsStatue(form)) {
        App().entryData_[EntryData::ID_MASTER_GP]->winningRecord_ =
            Make<CarRecord>(CarRecord::Type::Entry, *GetShownCar(form), GetFirstDriver());
    } else {
        form.building_->car_ = GetShownCar(form);
    }
    return form.Pop(1);
}

// ---- The nitro of `car_`. `value1_` is the amount chosen, and `list1_` holds its bounds. ----

constexpr int LOWEST = 0;
// These are positions in `list1_`, not amounts.
constexpr int HIGHEST = 1;

// `select_`
constexpr int FOCUS_GAUGE = 0;
// The touch areas drawn below carry the same focus numbers joined to VALUE_SELECT, so both must
// change together.
constexpr int FOCUS_CONFIRM = 1;

// This window would take the fills from frames 1 and 2 of `RESGAME_TIMEBAR`, whose frame 1 a facility's
// construction-time bar draws whole as its backdrop, lying across, where a column's fill stands up: one picture cannot
// be both, so the bar keeps it and the fills are frames 1 and 2 of the column's own picture, `RESGAME_NITRO_COLUMN`.
constexpr int FILL_STOCK = 1;
constexpr int FILL_CAR = 2;

void TYPE_NITRO_CHARGE_Init(SubForm& form) {
    const int total = app::GetNitro() + form.car_->nitro_;
    form.value1_ = form.car_->nitro_;
    // Car and stock share one total, and neither may overflow. With 90 of 100 in stock and 40 of
    // 60 in the car the total is 130: the car must keep 30, since the stock takes no more than
    // 100, and can hold 60. With 10 in stock and 20 in the car the bounds are 0 and 30.
    form.list1_ = {std::max(total - app::GetNitroMax(), 0), std::min(total, form.car_->GetNitroMax())};
}

// Moves no nitro itself. The result is the change for the car: from 20 to a chosen 50 gives 30, a
// lower choice gives a negative number, and the back key gives 0.
bool TYPE_NITRO_CHARGE_Update(SubForm& form) {
    constexpr int STEPS = 10;
    if (form.select_ == FOCUS_CONFIRM && IsDecidePressed()) return form.Pop(form.value1_ - form.car_->nitro_);
    if (form.select_ == FOCUS_GAUGE) {
        const auto moveBy = [&](int change) {
            // The bounds cut the last step short: 57 plus a step of 6 stops at a highest amount of
            // 60.
            form.value1_ = app::Clamp(form.value1_ + change, form.list1_[LOWEST], form.list1_[HIGHEST]);
        };
        // A step is a tenth of the car's maximum, rounded down. A maximum of 65 gives steps of 6,
        // so from empty to full takes eleven presses, the last one shortened.
        const int step = form.car_->GetNitroMax() / STEPS;
        if (IsKeyRepeated(Canvas::KEY_RIGHT)) {
            moveBy(step);
        } else if (IsKeyRepeated(Canvas::KEY_LEFT)) {
            moveBy(-step);
        }
    }
    return !IsBackPressed() || form.Pop(0);
}

// Draws one upright gauge with its number above it. `bottom` is the lower edge of the window's
// box, from which both are placed.
void DrawColumn(Graphics& g, int x, int bottom, int fill, int amount, int max, float digitScale) {
    ResourceManager& art = *App().resGame_;
    const int y = bottom - 92;
    art.DrawSeb(g, x, y, RESGAME_NITRO_COLUMN, 0);
    // An empty column gets no fill, which also keeps `amount - 1` below from going negative.
    if (amount > 0) {
        const Sprite level = app::GetSprite(*art.seb[RESGAME_NITRO_COLUMN], fill);
        // Counting from one makes an amount of 1 the start, at height 1, and an amount of `max`
        // the end, at the sprite's full height.
        app::DrawFromBottom(g, art, x, y, level, Graph::Easing(1, level.H(), max - 1, amount - 1, 0));
    }
    // Only the number follows the measurement system. The fill is worked out from the raw amount.
    const int64_t shown = app::ChangeMeasurementSystem(amount, App().itemData_[ItemData::ID_NITRO]->unit_);
    DrawDigits(g, RESCOM_NUM_NITRO, shown, x - 0.5f, bottom - 119.5f, CENTER, digitScale);
}

void DrawStation(SubForm& form, Graphics& g, int middle, int bottom) {
    constexpr int CAR_DIR = 3;
    constexpr float ROOM_FOR_DIGITS = 50.0f;
    constexpr int DIGIT_WIDTH = 14;
    Car& car = *form.car_;
    // The stock as it will be after the change: with 20 in the car, 30 in stock and 45 chosen, 5
    // remain. The bounds set in Init keep this between 0 and the stock's maximum.
    const int stock = car.nitro_ + app::GetNitro() - form.value1_;
    const int stockMax = app::GetNitroMax();

    DrawGame(g, RESGAME_NITRO_STATION, 0, middle, bottom - 55, CENTER_BOTTOM);
    const int gaugeWidth = App().resGame_->seb[RESGAME_NITRO_TANK_BOUNDS]->GetBRect().Width;
    app::DrawTankGauge(g, middle - gaugeWidth / 2 - 3, bottom - 83, stock, stockMax, app::CHIP_NITRO_TANK);
    app::DrawCar(g, middle + 35, bottom - 70, PaintCar(form.car_, CAR_DIR, 0, 0, 0), 0, app::ALL_LAYERS);
    app::DrawNitroTank(g, 122, bottom - 65, car, 1, form.value1_, CENTER, 11);

    const int digits = Util::GetNumFigures(std::max(stockMax, car.GetNitroMax()));
    // Both columns share one scale, taken from the larger maximum, so the digits keep their size
    // while the amount changes. Three digits need 42 of the 50 pixels and stay at full size; four
    // need 56 and shrink to about 0.89.
    const float scale = std::min(1.0f, ROOM_FOR_DIGITS / static_cast<float>(DIGIT_WIDTH * digits));
    DrawColumn(g, middle - 35, bottom, FILL_STOCK, stock, stockMax, scale);
    DrawColumn(g, middle + 35, bottom, FILL_CAR, form.value1_, car.GetNitroMax(), scale);
}

void DrawAmountControls(Graphics& g, const Car& car, int middle, int y) {
    constexpr int HEIGHT = 24;
    constexpr int BAR_WIDTH = 90;
    const auto addButton = [&](int id, int x, int keyId) {
        GameView::AddTouch(g, id, x, y, 30, HEIGHT, GameView::VALUE_SELECT | FOCUS_GAUGE,
                           TouchOption::Create()->ExtendValues(GameView::VALUE_KEY | keyId));
    };
    // The buttons carry the ids of the left and right keys, the same keys that Update reads to
    // step the amount.
    addButton(GameView::ID_MINUS, middle - 78, Canvas::KEYID_LEFT);
    addButton(GameView::ID_PLUS, middle + 50, Canvas::KEYID_RIGHT);

    const int left = middle - BAR_WIDTH / 2;
    // A maximum of 60 has 61 positions on the bar, since empty counts as one too.
    const auto drag = TouchOption::Drag(left, y, BAR_WIDTH, HEIGHT, car.GetNitroMax() + 1, 1)
                          ->Arg({app::GetNitro(), car.GetNitroMax(), car.nitro_});
    GameView::AddTouch(g, GameView::ID_NITRO_TRACKBAR, left, y, BAR_WIDTH, HEIGHT, GameView::VALUE_NITRO_GAUGE, drag);
}

/// The boost is full from one whole tank on.
void DrawBoost(Graphics& g, const Car& car, int amount, int y) {
    const int capacity = car.GetNitroTankCapacity();
    // Multiplies before dividing, or every amount below one tank would come to 0. With a capacity
    // of 40, an amount of 30 gives 75 and 60 is cut from 150 to 100. A car without tank capacity
    // shows 0 instead of dividing by zero.
    const int percent = capacity == 0 ? 0 : std::min(amount * 100 / capacity, 100);
    DrawText(g, "加速力", WINDOW_MIDDLE, y, LABEL, RIGHT);
    DrawText(g, Concat(percent, percent == 100 ? "%!!" : "%"), WINDOW_MIDDLE + 5, y, INK);
}

void TYPE_NITRO_CHARGE_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 186, 206, "ナイトロの補充", 8, 24, 21, WNDFLAG_BOX);
    const Car& car = *form.car_;
    const int middle = wnd.boxLeft + wnd.boxWidth / 2;
    DrawText(g, car.name_, WINDOW_MIDDLE, GetBoxHeaderY(wnd.boxTop), LABEL, CENTER);
    DrawStation(form, g, middle, wnd.boxBottom);
    DrawAmountControls(g, car, middle, wnd.boxBottom - 46);
    if (form.value1_ > 0) DrawBoost(g, car, form.value1_, wnd.boxBottom - 22);

    // Until the chosen amount differs from what the car holds, the command is grey and gets no
    // touch area.
    const bool changed = form.value1_ != car.nitro_;
    g.SetColor(changed ? INK : GREY);
    const Rect confirm = form.DrawCommand(g, form.value1_ < car.nitro_ ? "回収する" : "補充する", WINDOW_MIDDLE,
                                          GetBoxFooterY(wnd.boxBottom), CENTER, changed, 10, false);
    if (!changed) return;
    AddTouchRect(g, GameView::ID_DLGCMD, confirm, GameView::VALUE_SELECT | FOCUS_CONFIRM,
                 TouchOption::Create()->Margin(31, 31, 5, 18));
}

}  // namespace

void RegisterParkingWindows(WindowRegistry& windows) {
    // SOFT_KAIZYO is the label that the window's Update asks for to withdraw an order.
    windows.AddTraits({TYPE_REPAIR_CAR}, {.labels = {SOFT_KAIZYO, SOFT_MODORU}});
    // This window and the next are drawn by the garage's own page, so both must keep positions in
    // `list1_` and the current place in `page_`.
    windows.Add(TYPE_REPAIR_CAR,
                {.init = TYPE_REPAIR_CAR_Init, .draw = TYPE_GARAGE_Draw, .update = TYPE_REPAIR_CAR_Update});
    windows.Add(TYPE_PARKING_SELECT,
                {.init = TYPE_PARKING_SELECT_Init, .draw = TYPE_GARAGE_Draw, .update = TYPE_PARKING_SELECT_Update});
    // Ends the durability records the list began: one left open would later give a car back an old durability.
    windows.AddFinish({TYPE_PARKING_SELECT}, EndEquipPreviews);
    windows.Add(TYPE_NITRO_CHARGE,
                {.init = TYPE_NITRO_CHARGE_Init, .draw = TYPE_NITRO_CHARGE_Draw, .update = TYPE_NITRO_CHARGE_Update});
}

}  // namespace game
