/*
 * Runs the shop panel that slides in from the right edge of the game view, with two pages of
 * buttons leading to the shops and bonus offers. Draw is the heartbeat: it calls Animate to
 * advance the clocks, then paints the frame, latch and buttons and registers their touch areas for
 * that frame. OnTouchEvent receives touches on those areas, opens or closes the panel, and hands a
 * chosen button to Decide. Open has to build the pages before any button can be drawn.
 * GetShopItems decides both whether a button is enabled and whether it is marked as new.
 */
#include "game/screen/shop_panel.h"

#include <algorithm>
#include <optional>

#include "framework/base/config.h"
#include "framework/base/graph.h"
#include "framework/base/jsystem.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/game_flags.h"
#include "game/core/records/item_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/util_geometry.h"
#include "game/online/free_medals.h"
#include "game/screen/form_manager.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/screen/sprite_drawing.h"
#include "game/shop/shop_goods.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

using Menu = ShopPanel::Menu;

// Also sets the panel's height in Draw: five buttons need 45 * 5 + 11 = 236 pixels, three need
// 146.
constexpr int MENU_PITCH = 45;
/// The buttons that the closed panel leaves room for.
constexpr int CLOSED_MENUS = 5;

// The frames of `RESGAME_SHOPPANEL`.
constexpr int PANEL_TOP = 0;
constexpr int PANEL_MIDDLE = 1;
constexpr int PANEL_BOTTOM = 2;
constexpr int PANEL_LATCH = 3;

// A page turns by sliding its buttons out one after the other, in milliseconds and pixels.
constexpr int SLIDE_TIME = 150;
// Each button starts this much later than the one above it.
constexpr int SLIDE_DELAY = 30;
constexpr int SLIDE_WIDTH = 78;

void DrawFinger(Graphics& g, float x, float y) {
    constexpr int POINTING_RIGHT = 1;
    App().resCom_->DrawSeb(g, x, y, RESCOM_TOUCH_GUIDE, POINTING_RIGHT);
}

int GetGuide(Menu menu) {
    return app::GetTouchGuide(TGUIDEKIND_SHOP_PANEL, static_cast<int>(menu));
}

/// Whether the menu's guide is visible and has been set as often as the menu's number: then the button points at
/// itself from inside as well.
bool IsGuideCountAt(Menu menu) {
    const int guide = GetGuide(menu);
    // Tested before the count is read, so `touchGuide_` is indexed only for a visible guide.
    if (!app::IsTouchGuideVisible(guide)) return false;
    return App().touchGuide_[guide][TGUIDEPARAM_COUNT] == static_cast<int>(menu);
}

bool IsAnythingNew() {
    return std::ranges::any_of(std::array{Menu::Treasure, Menu::Item, Menu::Car, Menu::Lottery, Menu::FreeMedal},
                               [](Menu menu) {
                                   bool isNew = false;
                                   // Only the flag matters here; the number of goods is dropped.
                                   ShopPanel::GetShopItems(menu, isNew);
                                   return isNew;
                               });
}

/// The top of a panel of that height: in the middle of the map, but clear of the bottom bar.
int PlacePanel(int height) {
    const int screen = GameView::GetInstance().GetGameHeight();
    const int centred = GameForm::VIEW_Y + (screen - GameForm::VIEW_Y - 46) / 2 - height / 2 + 5;
    // The upper limit of 0 is applied last, so a panel too tall for the screen starts at the top
    // edge. With a screen of 240 and a height of 236, the bottom limit would be -32 and the result
    // is 0.
    return std::max(std::min(centred, screen - 36 - height), 0);
}

// `height` replaces the sprite's own height, which lets DrawFrame cut the last tile short.
void DrawPiece(Graphics& g, int x, int y, const Sprite& piece, int height) {
    g.DrawImage(App().resGame_->img[piece.TexId()], x + piece.X(), y + piece.Y(), piece.U(), piece.V(), piece.W(),
                height);
}

}  // namespace

void ShopPanel::Open(bool skip) {
    open_ = true;
    page_ = 0;
    // Restarts the clock, so the next Animate counts only the time since this call.
    lastTime_ = JSystem::CurrentTimeMillis();
    if (skip) openTime_ = OPEN_TIME;

    // Built anew at each opening, so a shop unlocked in the meantime appears. The treasure shop
    // depends on no flag.
    std::vector<Menu> shops;
    if (app::Check(app::FLAG_CARSHOP)) shops.push_back(Menu::Car);
    if (app::Check(app::FLAG_ITEMSHOP)) shops.push_back(Menu::Item);
    shops.push_back(Menu::Treasure);
    if (app::Check(app::FLAG_LOTTEY)) shops.push_back(Menu::Lottery);
    if (!Config::PTW) shops.push_back(Menu::FreeMedal);
    menus_ = {shops, {Menu::Lindgrove, Menu::Vemrol, Menu::Back}};
    // Both pages share one panel height, so the longer page sets it: with five and three buttons
    // it is 5, with one and three it is 3.
    MENU_MAX = static_cast<int>(std::max(menus_[0].size(), menus_[1].size()));
}

// Without `skip`, `openTime_` keeps its value and Animate runs it down, so closing halfway through
// the opening slides back from there.
void ShopPanel::Close(bool skip) {
    open_ = false;
    lastTime_ = JSystem::CurrentTimeMillis();
    if (skip) openTime_ = 0;
}

// Only starts the turn: `page_` keeps its old value until Animate has counted CHANGE_TIME. Setting
// `openTime_` to its end keeps the panel fully out meanwhile.
void ShopPanel::Change() {
    change_ = true;
    lastTime_ = JSystem::CurrentTimeMillis();
    openTime_ = OPEN_TIME;
    changeTime_ = 0;
}

void ShopPanel::Animate() {
    frame_ = NextCount(frame_);
    // The guard lasts until the touch that opened the panel has been lifted.
    if (!GameView::GetInstance().IsTouch()) keyguard_ = false;

    const int64_t now = JSystem::CurrentTimeMillis();
    // A system clock that is set back would give a negative step; it counts as 0.
    const int64_t elapsed = std::max<int64_t>(now - std::exchange(lastTime_, now), 0);
    openTime_ = std::clamp<int64_t>(openTime_ + (open_ ? elapsed : -elapsed), 0, OPEN_TIME);
    if (change_) changeTime_ += elapsed;
    if (change_ && changeTime_ >= CHANGE_TIME) {
        change_ = false;
        page_ = GetNextPage();
    }
    // A closed panel takes a fixed height, so its latch does not move with the number of unlocked
    // shops. Open sets the real number again.
    if (IsHidden()) MENU_MAX = CLOSED_MENUS;
}

void ShopPanel::Draw(Graphics& g) {
    GameView& view = GameView::GetInstance();
    view.BeginWindow(g);
    bool clipped = false;
    // Runs on every way out, including the early return for a hidden panel, and turns clipping off
    // before the window ends.
    const Finally restore([&] {
        if (clipped) g.SetClipEnable(false);
        view.EndWindow();
    });
    Animate();

    const int width = App().resGame_->seb[RESGAME_SHOPPANEL]->GetBRect(PANEL_TOP).Width;
    // At an open time of 0 the right edge lies a full panel width beyond the view; at OPEN_TIME it
    // meets the view's edge.
    const int right = view.GetGameWidth() + Graph::Easing(width, 0, OPEN_TIME, static_cast<int>(openTime_), 80);
    const int height = MENU_PITCH * MENU_MAX + 11;
    const Rect panel(right - width, PlacePanel(height), width, height);
    if (!IsHidden()) {
        g.SetClipEnable(true);
        clipped = true;
    }
    DrawFrame(g, panel);
    if (IsHidden()) return;

    if (open_) GameView::AddTouch(g, GameView::ID_GUARD, panel.X, panel.Y, panel.Width, panel.Height);
    DrawMenus(g, right - width / 2 - 31, panel.Y + 6);
}

/// Two caps, and between them a tiled middle with the latch halfway down.
void ShopPanel::DrawFrame(Graphics& g, const Rect& panel) {
    Seb& frames = *App().resGame_->seb[RESGAME_SHOPPANEL];
    // A cap or a latch of no height (a damaged package) would divide the latch's place by zero and never move the
    // tiling on: each counts as one row.
    const int cap = std::max(frames.GetBRect(PANEL_TOP).Height, 1);
    if (!IsHidden()) {
        App().resGame_->DrawSeb(g, panel.X, panel.Y, RESGAME_SHOPPANEL, PANEL_TOP);
        App().resGame_->DrawSeb(g, panel.X, panel.Bottom() - cap, RESGAME_SHOPPANEL, PANEL_BOTTOM);
    }

    const int middle = panel.Height - 2 * cap;
    // Rounded down to a multiple of `cap`, because the loop below advances in such steps and has
    // to land on this offset exactly. With a height of 236 and a cap of 16, the middle is 204, 204
    // / 2 - 20 = 82, and the latch goes to 80.
    const int latchOffset = (middle / 2 - 20) / cap * cap;
    // Runs for a hidden panel too, with the tiles left undrawn, since the latch is drawn from
    // here.
    for (int offset = 0; offset < middle;) {
        const int y = panel.Y + cap + offset;
        if (offset == latchOffset && latchOffset > 0) {
            const Sprite latch = frames.GetSprite(PANEL_LATCH, 0);
            DrawLatch(g, panel.X, y, latch);
            offset += std::max(latch.H(), 1);
        } else {
            const int rows = std::min(cap, middle - offset);
            if (!IsHidden()) DrawPiece(g, panel.X, y, frames.GetSprite(PANEL_MIDDLE, 0), rows);
            offset += rows;
        }
    }
}

void ShopPanel::DrawLatch(Graphics& g, int x, int y, const Sprite& latch) {
    const bool blinks = IsHidden() && IsAnythingNew();
    if (blinks) g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, Util::Easing2(0, 128, 20, frame_ % 20, 0));
    DrawPiece(g, x, y, latch, latch.H());
    if (blinks) g.PopBlendMode();
    // An open panel shows its latch but gives it no touch area; OnTouchEvent accepts the latch
    // only while the panel is closed.
    if (!IsHidden()) return;

    // Adds the same sprite offset as DrawPiece, so the touch area covers the latch as drawn.
    const Rect area(x + latch.X(), y + latch.Y(), latch.W(), latch.H());
    // Any visible guide of the shop panel points at the latch first, because its button can be
    // reached only after opening.
    if (app::IsTouchGuideKindVisible(TGUIDEKIND_SHOP_PANEL))
        DrawFinger(g, area.X + GetBob() + 10, area.Y + area.Height / 2);
    if (blinks) app::DrawNew(g, area.X - 7, area.Y - GetBob(), 0, 1);
    GameView::AddTouch(g, GameView::ID_SHOP_LATCH, area.X, area.Y, area.Width, area.Height);
}

void ShopPanel::DrawMenus(Graphics& g, int x, int y) {
    struct Button {
        int x;
        int y;
        Menu menu;
    };
    std::optional<Button> touched;  // It is larger than the others, so it comes last.
    // `getSlide` gets the time of the row itself: 90 ms into a turn, row 0 is at 90, row 2 at 30
    // and row 4 at -30.
    const auto drawPage = [&](int page, auto getSlide) {
        for (int row = 0; const Menu menu : At(menus_, page)) {
            const Button button{x + getSlide(static_cast<int>(changeTime_) - SLIDE_DELAY * row), y + MENU_PITCH * row,
                                menu};
            if (GameView::GetInstance().CheckTouch(GameView::ID_SHOP, static_cast<int>(menu))) {
                touched = button;
            } else {
                DrawMenu(g, button.x, button.y, menu, false);
                if (app::IsTouchGuideVisible(GetGuide(menu)))
                    DrawFinger(g, button.x + 10 + GetBob(), button.y + BOX_H / 2);
            }
            row++;
        }
    };

    drawPage(page_, [&](int time) { return change_ ? Graph::Easing(0, SLIDE_WIDTH, SLIDE_TIME, time, -50) : 0; });
    if (change_) {
        drawPage(GetNextPage(), [&](int time) {
            // The shift makes the last of MENU_MAX rows start at 350 ms whatever their number.
            // With five rows the first starts at 230 ms, with three at 290 ms.
            return Graph::Easing(SLIDE_WIDTH, 0, SLIDE_TIME, time + SLIDE_DELAY * MENU_MAX - 380, 50);
        });
    }
    if (touched) DrawMenu(g, touched->x, touched->y, touched->menu, true);
}

void ShopPanel::DrawMenu(Graphics& g, float x, float y, Menu menu, bool isSelect) {
    ResourceManager& package = *App().resGame_;
    const int frame = static_cast<int>(menu);
    bool isNew = false;
    const bool enabled = GetShopItems(menu, isNew) > 0;
    const bool pressed = enabled && isSelect;

    // The scale, blend and render mode pushed for a pressed button have no pops of their own; they
    // are left to EndState.
    g.BeginState();
    if (pressed) {
        const Rect button = package.seb[RESGAME_STAMP]->GetBRect(0);
        g.PushMatrix(Matrix::Scale(1.01f, 1.01f, button.Width / 2, button.Height / 2));
    }
    if (!enabled) g.PushBlendMode(Graphics::BLEND_GRAYSCALE, Graphics::WHITE);
    package.DrawSeb(g, x, y, RESGAME_SHOP_BUTTON, frame);
    g.PushMatrix(Matrix::Scale(0.5f, 0.5f));
    package.DrawSeb(g, x + 5, y + 5, RESGAME_SHOP_ICON, frame);
    g.PopMatrix();
    if (!enabled) g.PopBlendMode();

    if (isNew) {
        app::DrawFukidashiWindow(g, x + 53, y + 23 - GetBob(), 12);
        app::DrawNew(g, x + 40, y + 10 - GetBob(), 0, 1);
    }
    if (pressed) {
        g.PushBlendMode(Graphics::BLEND_COLOR, Graphics::WHITE);
        // Draws the button a second time, added onto the first, which brightens it while pressed.
        g.PushRenderMode(Graphics::OP_ADD, 128, 128);
        package.DrawSeb(g, x, y, RESGAME_SHOP_BUTTON, frame);
    }
    g.EndState();

    // Without the keyguard test, the touch that opened the panel could go on to press a button
    // that slides in beneath it.
    if (open_ && enabled && !change_ && !keyguard_) {
        // The menu's number travels as the value of the touch area, and OnTouchEvent casts it back
        // to a Menu.
        GameView::AddTouch(g, GameView::ID_SHOP, ToInt(x), ToInt(y), BOX_W, BOX_H, frame);
    }
    if (open_ && !change_ && IsGuideCountAt(menu)) {
        const int height = package.seb[RESGAME_STAMP]->GetBRect(0).Height;
        DrawFinger(g, x + 10 + GetBob(), y + height / 2 + 2);
    }
}

int ShopPanel::GetShopItems(Menu menu, bool& isNew) {
    // Cleared first, so the branches that return early report nothing new.
    isNew = false;
    switch (menu) {
        case Menu::Car:
            return app::Check(app::FLAG_CARSHOP) ? app::GetShopItems(ItemData::SHOP_CAR, isNew, nullptr) : 0;
        case Menu::Item:
            return app::Check(app::FLAG_ITEMSHOP) ? app::GetShopItems(ItemData::SHOP_ITEM, isNew, nullptr) : 0;
        case Menu::Treasure:
            return app::GetShopItems(ItemData::SHOP_TREASURE, isNew, nullptr);
        case Menu::Lottery:
            if (!app::Check(app::FLAG_LOTTEY)) return 0;
            isNew = std::ranges::any_of(App().limitedLotData_, [](const Ref<LimitedLotteryData>& lottery) {
                return lottery && lottery->shown_ && lottery->new_;
            });
            // Stands for "enabled" and is no count of lotteries.
            return 1;
        case Menu::FreeMedal:
        case Menu::Lindgrove:
            // The free medal button leads to the page that holds the other one, so both carry the
            // mark until Decide sets the flag.
            isNew = !app::Check(app::FLAG_LINDGROVE);
            return 1;
        default:
            return 1;
    }
}

// Returns false for a touch that the panel has used up, and true for one that it leaves to others.
bool ShopPanel::OnTouchEvent(TouchEvent& e) {
    if (!e.component) return true;
    const int id = e.component->id;
    const bool down = e.type == TouchEvent::TYPE_DOWN;
    if (!open_ && id == GameView::ID_SHOP_LATCH) {
        if (down) Open(false);
        keyguard_ = keyguard_ || down;
    } else if (open_ && id == GameView::ID_SHOP_CLOSE) {
        if (down) Close(false);
    } else if (open_ && id == GameView::ID_SHOP) {
        // A button is chosen on release, while the latch and the close area react to the press.
        // Other touches on a button are used up without effect.
        if (e.type == TouchEvent::TYPE_UP && !keyguard_) Decide(static_cast<Menu>(e.component->value));
    } else {
        return true;
    }
    return false;
}

void ShopPanel::Decide(Menu menu) {
    app::ClearTouchGuide(GetGuide(menu));
    // Closes without the slide, so the panel is already shut when the player comes back from the
    // pushed form.
    const auto leaveFor = [this](Ref<FormBase> form) {
        FormManager::GetInstance().Push(std::move(form));
        Close(true);
    };
    switch (menu) {
        case Menu::Car:
            return leaveFor(Make<SubForm>(TYPE_CAR_SHOP));
        case Menu::Item:
            return leaveFor(Make<SubForm>(TYPE_ITEM_SHOP));
        case Menu::Treasure:
            return leaveFor(Make<SubForm>(TYPE_TREASURE_SHOP));
        case Menu::Lottery:
            return leaveFor(Make<SubForm>(TYPE_LOTTERY));
        case Menu::Friend:
            return leaveFor(Make<SubForm>(TYPE_FRIEND_INVITE));
        case Menu::Lindgrove:
            // Set when the bonus is chosen, which takes the new mark off both buttons that show
            // it.
            app::On(app::FLAG_LINDGROVE);
            return leaveFor(MakeInstallBonusForm());
        case Menu::Vemrol:
            return ShowOfferwall();
        case Menu::FreeMedal:
        case Menu::Back:
            // With two pages, the same turn serves for going forward and for going back.
            return Change();
    }
}

}  // namespace game
