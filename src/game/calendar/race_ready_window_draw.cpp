/*
 * Paints the window where crews and cars are paired for a race, and registers its touch areas
 * while painting. Rows of `form.qlist1_` are turned into `RacerBlock` objects, which look up crew
 * and car once and place everything relative to the row's top. The footer follows with the fuel
 * balance, a hint when fuel runs short, the pump panel and the start command. Each row's bars and
 * the start command share one run of cursor positions, so the row and column arithmetic here must
 * match the input side.
 */
#include "game/calendar/race_ready_window.h"

#include <algorithm>
#include <vector>

#include "framework/app/touch_option.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/text/balloon.h"
#include "framework/text/language.h"
#include "game/calendar/preparation.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/calendar/racer_choice.h"
#include "game/cars/garage_window.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_flags.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/resident.h"
#include "game/screen/box_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/facility_drawing.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/measurement.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/supply_buttons.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game {
namespace {

/// The team's secretary, who guides the player.
constexpr int GUIDE = 0;

// One block is made of 25 pixels of specs, 1 of gap and two bars of 20, which leaves one more
// pixel before the ruled line at 67. Changing a height below means changing this sum too.
constexpr int ROW_HEIGHT = 67;
constexpr int PICTURE_WIDTH = 70;
constexpr int SPECS_HEIGHT = 25;
constexpr int BAR_HEIGHT = 20;
constexpr int FOOTER_HEIGHT = 24;
// The order here is the order on screen. Headings and values both index this array, so a speck
// added or moved stays under its own heading.
constexpr std::array SHOWN_SPECKS = {CarData::SPECK_SPEED, CarData::SPECK_ACCEL, CarData::SPECK_CURVE};
// One past the last speck, so 3 with three specks. Loops over the headings run up to and including
// it, and `GetColumn` divides the width by one more, 4.
constexpr int ROAD_COLUMN = SHOWN_SPECKS.size();

String GetRaceName(const SubForm& form) {
    const EntryData& entry = *form.entry_;
    if (!entry.IsGrandPrix()) return entry.GetName();
    // `nextCircuit_` counts from zero. In a series of five circuits, 1 reads as the 2nd round,
    // while 4 gives round 5, which equals the length and takes the wording for the final.
    const int round = entry.nextCircuit_ + 1;
    if (round == entry.circuits_.Length()) return LT("最終戦 <0>", form.circuit_->name_);
    // The tab separates the two arguments that fill <0> and <1>.
    return LT("第<0>戦 <1>", Concat(round, "\t", form.circuit_->name_));
}

// The two special window types return before the race name is built, so `form.circuit_` is read
// only for a normal departure to a grand prix.
String GetTitle(const SubForm& form) {
    if (form.type_ == TYPE_ENTRY_MACHINE) return "出場者の登録";
    if (form.type_ == TYPE_RACE_READY_RETRY) return "レースのやり直し";
    return LT("<0>に出発", GetRaceName(form));
}

// Splits the space right of the picture into equal slots. Headings, figures and the road mark all
// take their x from here, which keeps them aligned.
app::Slot GetColumn(const WindowRect& wnd, int column) {
    return app::GetEvenlyDivisionArea(wnd.boxLeft + PICTURE_WIDTH + 5, wnd.boxRight, 0, column, ROAD_COLUMN + 1, false);
}

// Alternates between 0 and 1 every eight counts: 7 gives 0, 8 gives 1, 16 gives 0 again. Callers
// subtract it from y, so a balloon hops by one pixel.
int GetBob(const SubForm& form) {
    return form.loopCounter_ / 8 % 2;
}

void DrawColumnHeads(Graphics& g, const WindowRect& wnd) {
    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    for (int column = 0; column <= ROAD_COLUMN; column++) {
        const app::Slot place = GetColumn(wnd, column);
        const char* name = column == ROAD_COLUMN ? "路面" : At(CarData::SPECKNAMES, At(SHOWN_SPECKS, column));
        g.DrawText(LT(name), place.left + 1, GetBoxHeaderY(wnd.boxTop), place.right - place.left - 2,
                   Graphics::ANCHOR_CENTER);
    }
}

/// One racer's block.
class RacerBlock {
public:
    // `crew_` must stay declared before `driver_`, because members are initialised in declaration
    // order and `driver_` reads `crew_`. Crew, car and driver may each be null, and the drawing
    // methods check for that. Row 1 starts at `boxTop` + 68.
    RacerBlock(SubForm& form, Graphics& g, const WindowRect& wnd, int row)
        : form_(form),
          g_(g),
          wnd_(wnd),
          row_(row),
          top_(wnd.boxTop + 1 + row * ROW_HEIGHT),
          crew_(GetRacerCrew(form.qlist1_[row])),
          car_(GetRacerCar(form.qlist1_[row])),
          driver_(crew_ ? crew_->GetDriver() : nullptr) {}

    // The picture comes last, so its car, figures and balloon lie over the ruled lines and bars
    // rather than under them.
    void Draw() const {
        const int slotsLeft = wnd_.boxLeft + PICTURE_WIDTH;
        DrawLine(g_, slotsLeft, top_, slotsLeft, top_ + ROW_HEIGHT, app::COLOR_RULED_LINE);
        DrawLine(g_, slotsLeft, top_ + SPECS_HEIGHT, wnd_.boxRight, top_ + SPECS_HEIGHT, app::COLOR_RULED_LINE);
        DrawLine(g_, wnd_.boxLeft, top_ + ROW_HEIGHT, wnd_.boxRight, top_ + ROW_HEIGHT, app::COLOR_RULED_LINE);
        DrawSpecs();
        DrawCrewBar();
        DrawCarBar();
        DrawPicture();
    }

    // A row without a car lacks nothing, so it never attracts the hint.
    bool LacksNitro() const { return car_ && car_->nitro_ < car_->GetNitroMax(); }

    void DrawNitroHint() const {
        Balloon(LT("ﾀｯﾁで補充"), Balloon::COLOR_BLUE).Draw(g_, wnd_.boxLeft + 16, top_ + 2 - GetBob(form_));
    }

private:
    void DrawPicture() const {
        constexpr int TOUCH_MARGIN = 5;
        const int x = wnd_.boxLeft + PICTURE_WIDTH / 2;
        const int ground = top_ + 48;
        const auto option = TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT)
                                ->Keys(Canvas::KEY_USER2)
                                ->Margin(TOUCH_MARGIN, TOUCH_MARGIN, TOUCH_MARGIN, TOUCH_MARGIN);
        // Registered before the row's content is looked at, so an empty row can be touched as
        // well. The row number is merged into the value to tell the blocks apart.
        GameView::AddTouch(g_, GameView::ID_DLGSEL, wnd_.boxLeft + 3, top_ + 22, 65, 40, GameView::VALUE_SELECT2 | row_,
                           option);
        // A car takes precedence and is drawn together with its driver, if there is one. A driver
        // without a car stands alone, and an empty row shows no picture.
        if (car_) {
            DrawCarAndSupplies(x, ground);
        } else if (driver_) {
            app::DrawChara(g_, x, ground, RESBODY_STAND_L, app::GetBodyFrame(RESBODY_STAND_L, form_.loopCounter_),
                           *driver_, 0, -1);
        }
    }

    // Dereferences `car_` throughout, so it may be called only for a row that has a car. `driver_`
    // may still be null here.
    void DrawCarAndSupplies(int x, int ground) const {
        const int right = wnd_.boxLeft + PICTURE_WIDTH - 3;
        app::DrawDuraCircle(g_, x, ground, car_->durability_, car_->GetDurabilityMax(), 1);
        DrawRacer(g_, x, ground, car_, driver_, form_.loopCounter_);
        DrawNitroButton(form_, g_, wnd_.boxLeft - 3, top_, car_);
        if (app::Check(app::FLAG_KERS))
            app::DrawCarKers(g_, wnd_.boxLeft + 3, top_ + ROW_HEIGHT - 3, *car_, car_->kers_, 0,
                             Graphics::ANCHOR_LEFT | Graphics::ANCHOR_BOTTOM, 0.5f, 0);
        // Worked out for this one car in the coming round, and shown even when the row has no crew
        // yet.
        const int fuel = form_.entry_->GetFuelCost(EntryData::NEXT_ROUND, *car_);
        app::DrawNumFuel(g_, fuel, right, top_ + ROW_HEIGHT - 2, *App().itemData_[ItemData::ID_FUEL],
                         app::ANCHOR_RIGHT_BOTTOM);
        // The estimate is left out while the screen is being touched. It also draws nothing
        // without a crew, so a car alone gets no balloon.
        if (!GameView::GetInstance().IsTouch())
            DrawEntryEstimate(g_, x, ground - 22, form_.entry_, form_.team_, crew_, car_, true, true);
    }

    void DrawSpecs() const {
        const int middle = top_ + SPECS_HEIGHT / 2 + 1;
        // Only a row with neither half shows the label of its place, counted from 1. A crew
        // without a car leaves this strip blank.
        if (!crew_ && !car_) {
            g_.SetColor(app::COLOR_FONT_LIGHTBLUE);
            g_.DrawString(LT("<0>台目の出場枠", row_ + 1), (wnd_.boxLeft + PICTURE_WIDTH + wnd_.boxRight) / 2, middle,
                          app::ANCHOR_CENTER_MIDDLE);
        }
        if (!car_) return;
        for (int column = 0; column < ROAD_COLUMN; column++) {
            const int value = car_->GetSpeck(At(SHOWN_SPECKS, column), true, true);
            app::DrawNumImage(g_, RESCOM_NUM11, value, GetColumn(wnd_, column).center, middle, 0,
                              app::ANCHOR_CENTER_MIDDLE);
        }
        // The grip in percent is reduced to a rank, which serves directly as the frame of the
        // compatibility mark. The road warning derives its rank in the same way, so the two agree.
        const int rank = app::GetCompatiRank(GetRoadGrip(*car_, form_.entry_->GetRoad(EntryData::NEXT_ROUND)));
        App().resCom_->DrawSebAnchor(g_, GetColumn(wnd_, ROAD_COLUMN).center, middle, RESCOM_COMPATIBILITY, rank,
                                     app::ANCHOR_CENTER_MIDDLE);
    }

    /// Returns the bar, whose left end is free for a picture. `name` may be null.
    Rect DrawBar(int column, const String& name) const {
        // Each bar image consists of three consecutive frames, so the crew's bar starts at frame 0
        // and the car's at frame 3.
        constexpr int FRAMES_PER_BAR = 3;
        constexpr int NAME_INDENT = 24;
        const int left = wnd_.boxLeft + PICTURE_WIDTH + 2;
        const Rect bar(left, top_ + SPECS_HEIGHT + 1 + column * BAR_HEIGHT, wnd_.boxRight - left - 1, BAR_HEIGHT);
        // Numbers the bars row by row, two to a row: the car of row 1 is 2 * 1 + 1 = 3. The start
        // command takes its position from `GetStartPosition` instead.
        const int position = RACERROW_END * row_ + column;
        app::DrawSeb3Piece(g_, *App().resCom_, bar.X, bar.Y, RESCOM_SLOT_BAR, column * FRAMES_PER_BAR, bar.Width,
                           Graphics::ANCHOR_TOP_LEFT);
        // One pixel shorter at the top and bottom than the bar, so a touch on the seam between two
        // bars belongs to neither.
        GameView::AddTouch(g_, GameView::ID_DLGCMD, bar.X, bar.Y + 1, bar.Width, BAR_HEIGHT - 2,
                           GameView::VALUE_LIST_1_0 | position);
        // A null name means an empty place. The bar itself is already drawn and touchable, which
        // lets the player fill it.
        if (!name.IsNull()) {
            g_.SetColor(app::COLOR_FONT_BLACK);
            g_.DrawText(name, bar.X + NAME_INDENT, bar.Y + BAR_HEIGHT / 2, bar.Width - NAME_INDENT - 4,
                        Graphics::ANCHOR_LEFT | Graphics::ANCHOR_MIDDLE);
        }
        return bar;
    }

    void DrawCrewBar() const {
        constexpr int FACE_FRAME = 2;
        const Rect bar = DrawBar(RACERROW_CREW, driver_ ? driver_->name_ : nullptr);
        if (!driver_) return;
        // Confines the figure to the inside of the bar, so that no part of it spills over the
        // specs or the bar below.
        const ScopedClip clip(g_, bar.X, bar.Y + 1, bar.Width, BAR_HEIGHT - 2);
        app::DrawChara(g_, bar.X + 12, bar.Y + BAR_HEIGHT - 2, RESBODY_BUSTUP, FACE_FRAME, *driver_, 0, -1);
    }

    void DrawCarBar() const {
        const Rect bar = DrawBar(RACERROW_CAR, car_ ? car_->name_ : nullptr);
        if (car_) app::DrawIcon(g_, bar.X + 4, bar.Y + 2, *car_, false);
    }

    SubForm& form_;
    Graphics& g_;
    const WindowRect& wnd_;
    int row_;
    int top_;
    Ref<Group> crew_;
    Ref<Car> car_;
    Ref<Character> driver_;
};

void DrawRacers(SubForm& form, Graphics& g, const WindowRect& wnd) {
    // Due only while the save flag is 1 and at least one nitro is in stock, since touching would
    // otherwise have nothing to refill with.
    bool hintDue = SaveInt(SAVEI_NITRO_TOUCH) == 1 && app::GetNitro() >= 1;
    for (int row = 0; row < form.qlist1_.Length(); row++) {
        const RacerBlock block(form, g, wnd, row);
        block.Draw();
        // The order of the two conditions matters. `std::exchange` runs only for a row that lacks
        // nitro, so the hint goes to the first such row and is then spent. Swapped, a full first
        // car would use it up.
        if (block.LacksNitro() && std::exchange(hintDue, false)) block.DrawNitroHint();
    }
}

/// The need out of the stock; in US English the other way round.
void DrawFuelBalance(Graphics& g, const WindowRect& wnd, int need, int stock) {
    struct Figure {
        int value;
        int color;
    };
    // A stock equal to the need is enough. With a need of 300, a stock of 200 colours both figures
    // as a minus, while 300 or more leaves the need black and shows the stock as a plus.
    const bool lacking = stock < need;
    Figure first{need, lacking ? COLOR_MINUS : app::COLOR_FONT_BLACK};
    Figure second{stock, lacking ? COLOR_MINUS : COLOR_PLUS};
    // Swaps whole figures, so each value keeps its colour when the order changes.
    if (Language::IsUSA()) std::swap(first, second);

    const int y = wnd.boxBottom - FOOTER_HEIGHT + 7;
    int right = wnd.boxRight - 6;
    // Writes from right to left: after each text the right edge moves left by its width plus one
    // pixel. The calls therefore come in reverse reading order, with the second figure first.
    const auto prepend = [&](const String& text, int color) {
        DrawFactValue(g, text, right, y, color);
        right -= g.StringWidth(text) + 1;
    };
    prepend(
        app::ChangeMeasurementSystem(CarData::GetSpeckText(CarData::SPECK_MILEAGE, second.value, true, true), nullptr),
        second.color);
    prepend("/", app::COLOR_FONT_BLACK);
    prepend(app::ChangeMeasurementSystem(Comma(first.value), "ml"), first.color);

    App().resGame_->DrawSebAnchor(g, wnd.boxLeft + 44, y + 6, RESGAME_FUEL, 0, app::ANCHOR_CENTER_MIDDLE);
    DrawFactLabel(g, "消費", wnd.boxLeft + 54, y, 40, Graphics::ANCHOR_TOP);
}

void DrawFuelHint(const SubForm& form, Graphics& g, const WindowRect& wnd) {
    constexpr int SIZE = 20;
    constexpr int MARGIN = 15;
    const int x = wnd.boxLeft + 16;
    const int feet = wnd.boxBottom - 1;
    // Asks about the same ID and value that are registered further down, so the two must be
    // changed together.
    const bool pressed = GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL, GameView::VALUE_DUMMY);
    {
        const ScopedAlpha faint(g, pressed ? 128 : 255);
        app::DrawResident(g, x, feet, RESRESIDENT_TALK, GetResidentFrame(RESRESIDENT_TALK, form.loopCounter_),
                          *App().characters_[GUIDE]);
    }
    GameView::AddTouch(g, GameView::ID_DLGSEL, x - SIZE / 2, feet - SIZE, SIZE, SIZE, GameView::VALUE_DUMMY,
                       TouchOption::Create()->Keys(Canvas::KEY_USER1)->Margin(MARGIN, MARGIN, MARGIN, MARGIN));
    // While the helper is held down, she is faded and her balloon disappears.
    if (pressed) return;

    Balloon balloon(LT("私をタッチ"), app::Opaque(255, 75, 55));
    balloon.Scale = 0.67f;
    balloon.SetShadow(true, app::Opaque(208, 214, 192));
    balloon.Draw(g, x, feet - SIZE - 2 - GetBob(form));
}

// Kinds of pump of which no building exists are dropped. An empty result hides the panel and
// leaves the start command centred.
std::vector<int> GetPumpKinds() {
    std::vector<int> kinds = {app::CHIP_FUEL_PUMP, app::CHIP_NITRO_PUMP};
    std::erase_if(kinds, [](int kind) { return App().mapFactory_->modelBuildings_[kind].IsEmpty(); });
    return kinds;
}

// One pump with stock is enough for its kind. A pump with `isConstruct_` set does not count,
// whatever it holds.
bool HoldsStock(int pumpKind) {
    return std::ranges::any_of(App().mapFactory_->modelBuildings_[pumpKind].List(),
                               [](const Ref<Building>& pump) { return !pump->isConstruct_ && pump->stock_ > 0; });
}

void DrawPumpPanel(Graphics& g, const WindowRect& wnd, const std::vector<int>& kinds) {
    constexpr int WIDTH = 50;
    constexpr int HEIGHT = 25;
    constexpr float BUTTON_SCALE = 0.36f;
    constexpr int PRESSED_FRAMES = 3;
    constexpr int PUMP_STEP = 48;
    const int top = wnd.boxBottom - 3;
    {
        const bool pressed = GameView::GetInstance().CheckTouch(GameView::ID_CROP_BUTTON);
        // Inside the zoom the origin is the left middle of the button. The width is divided by the
        // scale, 50 / 0.36 or about 139, so that it comes out as 50 on screen. The touch area is
        // registered after the zoom has ended, in window pixels.
        const ScopedZoom zoom(g, wnd.boxLeft, top + HEIGHT / 2, BUTTON_SCALE);
        app::DrawSeb3Piece(g, *App().resCom_, 0, 0, RESCOM_WIDE_BUTTON, pressed ? PRESSED_FRAMES : 0,
                           ToInt(WIDTH / BUTTON_SCALE), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_MIDDLE);
    }
    GameView::AddTouch(g, GameView::ID_CROP_BUTTON, wnd.boxLeft, top, WIDTH, HEIGHT);

    const ScopedZoom zoom(g, wnd.boxLeft + WIDTH / 2, top + HEIGHT / 2 + 2, 0.25f);
    // Centres the pumps around zero: two stand at -24 and 24, a single one at 0. The cast is
    // needed because an unsigned size would turn the negative product into a huge number.
    int x = -PUMP_STEP * (static_cast<int>(kinds.size()) - 1) / 2;
    for (const int kind : kinds) {
        const ScopedBlend grey(g, HoldsStock(kind) ? Graphics::BLEND_NONE : Graphics::BLEND_GRAYSCALE, Graphics::WHITE);
        app::DrawChipModel(g, *App().chipModels_[kind], x, 0, false, true);
        x += PUMP_STEP;
    }
}

void DrawStartCommand(SubForm& form, Graphics& g, const WindowRect& wnd, int x) {
    const int position = GetStartPosition(form);
    // Grey means that no row has both crew and car. The touch area is registered all the same, so
    // the handler has to deal with a press in that state.
    g.SetColor(std::ranges::any_of(form.qlist1_, IsCompleteRacer) ? app::COLOR_FONT_BLACK : app::COLOR_FONT_GRAY);
    const String text = LT(form.type_ == TYPE_RACE_READY_RETRY ? "レースを再開する" : "出発する");
    const Rect area = form.DrawCommand(g, text, x, GetBoxFooterY(wnd.boxBottom), Graphics::ANCHOR_CENTER, false, false);
    AddTouchRect(g, GameView::ID_DLGCMD, area, GameView::VALUE_LIST_1_1 | position);
}

}  // namespace

void TYPE_RACE_READY_Draw(SubForm& form, Graphics& g) {
    // The height grows with the rows: one gives 67 + 89 = 156, two give 223. `wnd` must come from
    // this call, since everything below is placed by its box.
    const WindowRect wnd =
        form.DrawWindow(g, 218, ROW_HEIGHT * form.qlist1_.Length() + 89, GetTitle(form), 8, 24, 21, 0);
    const int footerTop = wnd.boxBottom - FOOTER_HEIGHT;
    app::DrawBox(g, wnd.boxLeft, wnd.boxTop, wnd.boxRight, footerTop - 2);
    app::DrawBox(g, wnd.boxLeft, footerTop, wnd.boxRight, wnd.boxBottom);
    DrawColumnHeads(g, wnd);
    DrawRacers(form, g, wnd);

    const int need = GetEntryFuelCost(form);
    const int stock = app::GetFuel();
    DrawFuelBalance(g, wnd, need, stock);
    if (stock < need) DrawFuelHint(form, g, wnd);

    const std::vector<int> pumps = GetPumpKinds();
    if (!pumps.empty()) DrawPumpPanel(g, wnd, pumps);
    // Moves ten pixels to the right when the pump panel occupies the lower left corner.
    DrawStartCommand(form, g, wnd, pumps.empty() ? WINDOW_MIDDLE : WINDOW_MIDDLE + 10);
}

}  // namespace game
