// The popup panel's bar, and the look of its buttons.
#include "game/screen/popup_panel.h"

#include <algorithm>
#include <optional>

#include "framework/app/application.h"
#include "framework/base/jsystem.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/form_stack.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/util_drawing.h"
#include "game/core/util_geometry.h"
#include "game/online/lineup_data.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

using PopupType = PopupPanel::PopupType;

// Draws a row of popup buttons over the game view, animates it in and turns touches into
// decisions. Open empties the row and restarts its clock, Add fills it, and each Draw advances
// openTime_, from which GetPopStep tells how far a button has popped up. The first Draw after Open
// builds the SwipeBox with the button count of that moment, so the buttons have to be added before
// it. The box calls back through ItemRender and DrawPopup to DrawButton, and OnTouchEvent hands
// the chosen button to Decide.
constexpr int SPEED_UP_WIDTH = 110;
/// From this many on, the buttons overlap.
constexpr int CROWDED = 5;
// A button pops up in steps of so many milliseconds, each a step after its left neighbour.
constexpr int STEP_MILLIS = 50;
// The step at which a button has fully risen: the first button gets there after 400 ms, the third
// after 500 ms.
constexpr int POP_STEPS = 8;
constexpr int BOTTOM_RIGHT = Graphics::ANCHOR_BOTTOM | Graphics::ANCHOR_RIGHT;

/// A pressed button's content moves this far.
int GetNudge(bool pressed) {
    return pressed ? 2 : 0;
}

// A crew without a driver gets no portrait, and a work frame of -1 means there is no work label to
// draw.
void DrawCrewBadge(Graphics& g, const Rect& box, const Group& crew, bool pressed) {
    if (const Ref<Character> driver = crew.GetDriver()) {
        app::DrawChara(g, box.Right() + GetNudge(pressed) - 15, box.Bottom() + GetNudge(pressed) - 8, 0, 0, *driver, 0,
                       -1);
    }
    if (const int work = crew.GetWorkStrFrame(); work != -1) {
        App().resGame_->DrawSebAnchor(g, box.X + box.Width / 2 + (pressed ? 1 : 0), box.Y - 4, RESGAME_WORKSTR, work,
                                      Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    }
}

// The car must not be null. One in development is drawn 5 higher than the others, and without
// their shift of 2 to the right.
void DrawCarBadge(Graphics& g, const Rect& box, const Ref<Car>& car, bool pressed) {
    constexpr int FACING_PLAYER = 4;
    const int center = box.X + box.Width / 2;
    g.PushMatrix(Matrix::Scale(0.8f, 0.8f));
    app::DrawCar(g, car->IsDevelop() ? center : center + 2, box.Bottom() - (car->IsDevelop() ? 13 : 8),
                 PaintCar(car, FACING_PLAYER, 0, 0, 0), 0, app::ALL_LAYERS);
    g.PopMatrix();

    g.PushFont(7);
    // The fit is measured in font 7 even while the button is pressed, so pressing cannot change
    // the choice between the two fonts. The test is strict: in a box 60 wide, a name of 53 fits
    // and one of 54 does not.
    const bool fits = g.StringWidth(car->name_) < box.Width - 6;
    g.PopFont();
    g.PushFont((fits ? 7 : 6) + (pressed ? 1 : 0));
    g.SetColor(Graphics::WHITE);
    Util::DrawStringShadow(g, car->name_, center - 2 + GetNudge(pressed), box.Y + (fits ? 9 : 10),
                           app::COLOR_FONT_BLACK, Graphics::ANCHOR_CENTER);
    g.PopFont();
}

/// Grey while the button cannot be pressed.
struct [[nodiscard]] ScopedDimming {
    // The grey lasts as long as this object, so it must be a named local in the block that is to
    // be dimmed. When `dimmed` is false, `grey` stays empty and the blend mode is left alone.
    ScopedDimming(Graphics& g, bool dimmed) {
        if (dimmed) grey.emplace(g, Graphics::BLEND_GRAYSCALE, Graphics::WHITE);
    }

    std::optional<ScopedBlend> grey;
};

/// `window` is that of the facility, or null. The time left of a running speed-up stays bright on the greyed button.
void DrawSpeedUpBadge(Graphics& g, const Rect& box, const Ref<SubForm>& window, bool enabled) {
    const Ref<Building> facility = window ? window->building_ : nullptr;
    if (facility && facility->speedUp_) {
        app::DrawTimeDigital2(g, box.Right() - 17, box.Bottom() - 11, facility->speedUpTime_, BOTTOM_RIGHT);
        return;
    }
    // Lasts to the end of the method, so the hours, the medal and the price are greyed together.
    const ScopedDimming dimming(g, !enabled);
    app::DrawNumImage(g, RESCOM_NUM_HOUR, facility ? facility->GetSpeedUpHour() : 24, box.Right() - 22,
                      box.Bottom() - 11, 0, BOTTOM_RIGHT);
    // A window with a lineup_ shows the hours but no price in medals.
    if (window && window->lineup_) return;

    const int cost = facility ? facility->GetSpeedUpCost() : 0;
    app::DrawMedal(g, box.X + 8, box.Bottom() - 26, 0.5f);
    // The number is anchored at its right edge, which moves 8 to the right for a third digit: 99
    // ends at 42, 100 at 50.
    app::DrawNumImage(g, RESCOM_NUM_MEDAL, cost, box.X + (cost >= 100 ? 50 : 42), box.Bottom() - 12, 0, BOTTOM_RIGHT);
}

// The numeric value of a PopupType doubles as the frame of RESGAME_POPUP_ICON. A running speed-up
// swaps in the frame of SpeedUpTime, and an advert's picture goes between layers 0 and 1, so that
// layer 1 lies over it.
void DrawButtonFace(Graphics& g, const Rect& box, PopupType type, const Ref<SubForm>& facilityWindow) {
    const bool running = facilityWindow && facilityWindow->building_ && facilityWindow->building_->speedUp_;
    const int frame = static_cast<int>(running ? PopupType::SpeedUpTime : type);
    App().resGame_->DrawSeb(g, box.X, box.Y, RESGAME_POPUP_ICON, frame, 0);
    if (const Ref<Image> advert =
            facilityWindow && facilityWindow->lineup_ ? facilityWindow->lineup_->GetImage() : nullptr) {
        g.DrawScaledImage(advert, box.X + 4, box.Y + 3, 40, 40, 0, 0, advert->GetWidth(), advert->GetHeight());
    }
    App().resGame_->DrawSeb(g, box.X, box.Y, RESGAME_POPUP_ICON, frame, 1);
}

}  // namespace

// Starts an empty row and returns the panel, so that Add can be chained. Dropping swipeBox_ makes
// the next Draw build one that matches the new buttons. `skip` jumps to OPEN_TIME in the
// animation; without it openTime_ keeps its value, which is 0 after a Close.
PopupPanel& PopupPanel::Open(int center, int bottom, bool skip) {
    open_ = true;
    lastTime_ = JSystem::CurrentTimeMillis();
    popups_.clear();
    center_ = center;
    bottom_ = bottom;
    swipeBox_ = nullptr;
    if (skip) openTime_ = OPEN_TIME;
    return *this;
}

PopupPanel& PopupPanel::Add(std::span<const PopupType> popups) {
    for (const PopupType type : popups) {
        Add(type);
    }
    return *this;
}

// `popups` must not view popups_ itself, because push_back may move its storage.
PopupPanel& PopupPanel::Add(Popup popup, std::span<const Popup> popups) {
    popups_.push_back(popup);
    popups_.insert(popups_.end(), popups.begin(), popups.end());
    return *this;
}

// Zeroing openTime_ leaves Draw nothing to count down, so the bar is gone at the next Draw. The
// buttons stay in popups_ until the next Open.
void PopupPanel::Close(bool /*skip*/) {
    open_ = false;
    lastTime_ = JSystem::CurrentTimeMillis();
    openTime_ = 0;
    swipeBox_ = nullptr;
}

bool PopupPanel::Contains(PopupType type) const {
    return std::ranges::count(popups_, type, &Popup::Type) > 0;
}

// Zero or negative while the button still waits for its turn. At 120 ms the first button is at
// step 2, the second at 1 and the third at 0, which Draw takes as hidden. The cap is applied
// before the value is narrowed to int.
int PopupPanel::GetPopStep(int index) const {
    return static_cast<int>(std::min<int64_t>(openTime_ / STEP_MILLIS - index, POP_STEPS));
}

void PopupPanel::Draw(Graphics& g) {
    if (!popups_.empty() && popups_.front().Type == PopupType::SpeedUp) boxWidth_ = SPEED_UP_WIDTH;
    const int64_t now = JSystem::CurrentTimeMillis();
    // A clock that was set back counts as no time passed.
    const int64_t elapsed = std::max<int64_t>(now - lastTime_, 0);
    openTime_ = open_ ? openTime_ + elapsed : std::max<int64_t>(openTime_ - elapsed, 0);
    lastTime_ = now;
    if (!open_ && openTime_ <= 0) return;

    const int count = static_cast<int>(popups_.size());
    const int spacing = count < CROWDED ? MARGIN : -3;
    // Five buttons have four gaps of -3, so the row is 12 shorter than the buttons side by side.
    // The max keeps an empty row at length 0.
    const int length = count * boxWidth_ + spacing * std::max(count - 1, 0);
    const int screen = GameView::GetInstance().GetGameWidth();
    if (!swipeBox_) {
        swipeBox_ = Make<SwipeBox>();
        swipeBox_->Init(boxWidth_, boxHeight_, count, spacing, true);
        swipeBox_->focusLight_ = false;
        swipeBox_->focusScale_ = false;
        swipeBox_->scrollEnable_ = length > screen;
        swipeBox_->componentKey_ = 1;
    }
    for (SwipeBox::SwipeItem& item : swipeBox_->GetItems()) {
        const int step = GetPopStep(item.index_);
        item.visible_ = step >= 1;
        if (!item.visible_) continue;
        bool isNew = false;
        item.OffsetY = Util::Easing2(boxHeight_, 0, 13, step, 80);
        // Refreshed on each Draw, so the box knows which buttons can be pressed now; the count and
        // isNew are not needed here.
        GetPopupItems(At(popups_, item.index_), isNew, item.enable_);
    }

    // Capping the width at the screen also keeps the upper bound of the clamp below from going
    // under 0. The bar is centred on center_ but pushed back inside: a width of 200 around 60
    // would start at -40 and starts at 0.
    const int width = std::min(length, screen);
    swipeBox_->Draw(g, std::clamp(center_ - width / 2, 0, screen - width), bottom_ - boxHeight_, width, boxHeight_,
                    center_, [this](Graphics& target, int x, int y, int w, int h, SwipeBox::SwipeItem& item) {
                        ItemRender(target, x, y, w, h, item);
                    });
}

void PopupPanel::ItemRender(Graphics& g, int x, int y, int /*width*/, int /*height*/, SwipeBox::SwipeItem& item) {
    DrawPopup(g, x, y, item.index_, At(popups_, item.index_), item.focus_, GetPopStep(item.index_) < POP_STEPS);
}

void PopupPanel::DrawPopup(Graphics& g, int x, int y, int index, Popup popup, bool isSelect, bool jump) {
    DrawButton(g, {x, y, boxWidth_, boxHeight_}, popup, isSelect);
    if (!open_) return;
    // The touch area reaches 5 beyond the button on each side. Its value is the index into popups_
    // that OnTouchEvent looks up, and a closed panel registers none.
    GameView::AddTouch(g, GameView::ID_POPUP, x - 5, y - 5, boxWidth_ + 10, boxHeight_ + 10, index);

    constexpr int POINTING_DOWN = 2;
    const bool pointsElsewhere =
        popup.Type == PopupType::Parts && App().showTouchGuideFrames_ == IApplication::TotalFrames();
    // The pointer waits until the button has finished popping up.
    if (!jump && !pointsElsewhere && IsShowTouchGuide(popup))
        app::DrawTouchGuide(g, x + boxWidth_ / 2 - 2, y + 7, POINTING_DOWN);
}

void PopupPanel::DrawButton(Graphics& g, const Rect& box, Popup popup, bool isSelect) {
    bool isNew = false;
    bool enabled = false;
    const int count = GetPopupItems(popup, isNew, enabled);
    const bool pressed = isSelect && enabled;
    const Ref<SubForm> facilityWindow = popup.Type == PopupType::SpeedUp ? app::GetSubForm(TYPE_BUILD_INFO) : nullptr;

    g.BeginState();
    // Covers the matrix, blend mode and render mode that a pressed button pushes below without
    // popping them.
    const Finally restore([&g] { g.EndState(); });
    if (pressed) g.PushMatrix(Matrix::Scale(1.05f, 1.05f, box.Width / 2, box.Height / 2));
    {
        // Ends with this block, before the badges, which decide for themselves what is greyed.
        const ScopedDimming dimming(g, !enabled);
        DrawButtonFace(g, box, popup.Type, facilityWindow);
    }

    if (const int crew = GetCrewIndex(popup.Type); crew != -1) {
        DrawCrewBadge(g, box, *App().groups_[crew], pressed);
    } else if (popup.Type == PopupType::Car) {
        DrawCarBadge(g, box, App().garage_[popup.Value], pressed);
    } else if (GetStoreTab(popup.Type) != -1) {
        const ScopedDimming dimming(g, !enabled);
        // Pressing reduces the inset from 5 to 3, which moves the number 2 right and down like the
        // other content.
        const int inset = 5 - GetNudge(pressed);
        app::DrawNumImage(g, RESCOM_NUM_COUNT, count, box.Right() - inset, box.Bottom() - inset, 0, BOTTOM_RIGHT);
    } else if (popup.Type == PopupType::SpeedUp) {
        DrawSpeedUpBadge(g, box, facilityWindow, enabled);
    }

    if (isNew) app::DrawNew(g, box.X - 1, box.Y + 2, 0, 1);
    if (pressed) {
        // A pressed button's icon is added once more over the finished button to brighten it.
        g.PushBlendMode(Graphics::BLEND_COLOR, Graphics::WHITE);
        g.PushRenderMode(Graphics::OP_ADD, 128, 128);
        App().resGame_->DrawSeb(g, box.X, box.Y, RESGAME_POPUP_ICON, static_cast<int>(popup.Type));
    }
}

// Returns false when the panel has used up the event, and true when others may still handle it.
bool PopupPanel::OnTouchEvent(TouchEvent& e) {
    if (!open_) return true;
    // The local reference keeps the box alive when Decide closes the panel and clears swipeBox_.
    if (const Ref<SwipeBox> bar = swipeBox_) {
        if (const int decided = bar->GetDecide(); decided != SwipeBox::NONE) {
            Decide(At(popups_, decided));
            // A button that acted in place leaves the panel open. Without the cancel, the next
            // event would find the same decision and run it again.
            if (open_) bar->CancelDecide();
            return false;
        }
        if (!bar->OnTouchEvent(e)) return false;
    }
    if (!e.component) return true;

    const int id = e.component->id;
    if (id == GameView::ID_POPUP_CLOSE && e.type == TouchEvent::TYPE_DOWN) Close(true);
    if (id == GameView::ID_POPUP && e.type == TouchEvent::TYPE_UP) Decide(At(popups_, e.component->value));
    return id != GameView::ID_POPUP_CLOSE && id != GameView::ID_POPUP;
}

}  // namespace game
