// The three tabs along the bottom of the main screen: warehouse, garage and crews.
#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/game_flags.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/core/util_geometry.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/screen/number_drawing.h"
#include "game/screen/popup_panel.h"
#include "game/screen/shop_panel.h"
#include "game/staff/group.h"

namespace game {

namespace {

constexpr int TABS = 3;
constexpr int PULL_FRAMES = 3;
constexpr std::array LIGHT_X{31, 110, 189};
constexpr int GUIDE_DOWN = 2;

/// "count/capacity", the capacity in smaller digits.
void DrawOccupancy(Graphics& g, int right, int y, int count, int capacity) {
    constexpr float SMALL = 0.64f;
    constexpr float DIGIT_WIDTH = 7 * SMALL;
    constexpr int SLASH = 10;
    const bool crowded = capacity >= 100;
    const float gap = crowded ? 1 : 2;
    const float capacityRight = right - (crowded ? 5 : 8);
    const float slashRight = capacityRight - gap - DIGIT_WIDTH * Util::GetNumFigures(capacity);
    {
        const ScopedScale small(g, SMALL);
        app::DrawNumImage(g, RESCOM_NUM_STORE_B, capacity, capacityRight, y + 3, 0, Graphics::ANCHOR_RIGHT);
        App().resCom_->DrawSebAnchor(g, slashRight, y + 3, RESCOM_NUM_STORE_B, SLASH, Graphics::ANCHOR_RIGHT);
    }
    app::DrawNumImage(g, count > capacity ? RESCOM_NUM_STORE_R : RESCOM_NUM_STORE_B, count,
                      slashRight - gap - DIGIT_WIDTH, y - 0.5f, 0, Graphics::ANCHOR_RIGHT);
}

/// The first driver, or else the first mechanic.
Ref<Character> GetFigurehead() {
    for (const Ref<Group>& crew : App().groups_) {
        if (crew->driver_ != -1) return crew->GetDriver();
    }
    for (const Ref<Group>& crew : App().groups_) {
        if (!crew->mechanic_.IsEmpty()) return App().characters_[crew->mechanic_[0]];
    }
    return nullptr;
}

void DrawTabContents(Graphics& g, int tab, int left, int right, int y) {
    if (tab == PopupPanel::ROW_STORE) {
        DrawOccupancy(g, right, y, Store::GetInstance().GetTotal(), Store::GetInstance().GetMax());
    } else if (tab == PopupPanel::ROW_GARAGE) {
        {
            const ScopedScale half(g, 0.5f);
            App().resGame_->DrawSebAnchor(g, left + 22, y + 12, RESGAME_UNDERBAR_STR, 1,
                                          Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
        }
        DrawOccupancy(g, right, y, app::GetCarTotal(), app::GetCarMax());
    } else if (const Ref<Character> figurehead = GetFigurehead()) {
        app::DrawChara(g, right - 19, y + 12, RESBODY_BUSTUP, 2, *figurehead, 0, -1);
    }
}

bool IsNewStock(const Ref<DataPack>& pack) {
    if (const Ref<Parts> parts = pack->Get<Parts>()) return parts->new_;
    const Ref<ItemData> item = pack->Get<ItemData>();
    return item && item->storeNew_;
}

bool HasNewTuning(const Ref<CarData>& body) {
    return body && body->tunePossible_ && body->tuneNew_;
}

bool IsNewOffer(const Ref<Character>& chara) {
    return chara && chara->new_ && chara->CheckOfferList();
}

bool HasNews(int tab) {
    switch (tab) {
        case PopupPanel::ROW_STORE:
            return std::ranges::any_of(Store::GetInstance().stock_.List(), IsNewStock);
        case PopupPanel::ROW_GARAGE:
            return app::Check(app::FLAG_TUNE) && std::ranges::any_of(App().carData_, HasNewTuning);
        default:
            return std::ranges::any_of(App().characters_, IsNewOffer);
    }
}

void DrawTabGuide(const GameForm& form, Graphics& g, const Rect& tab, int frame) {
    constexpr int PULSE_FRAMES = 30;
    {
        const ScopedAlpha pulse(g, Util::Easing2(0, 64, PULSE_FRAMES, form.loopCounter_ % PULSE_FRAMES, 0));
        const ScopedBlend white(g, Graphics::BLEND_COLOR, Graphics::WHITE);
        App().resGame_->DrawSeb(g, tab.X, tab.Y, RESGAME_UNDERBAR_BUTTON, frame);
    }
    App().resCom_->DrawSeb(g, tab.X + tab.Width / 2, tab.Y + 5 + form.frame_ / 10 % 2, RESCOM_TOUCH_GUIDE, GUIDE_DOWN);
}

/// Returns its right edge.
int DrawTab(const GameForm& form, Graphics& g, int tab, int x, int top, bool active, bool pressed) {
    ResourceManager& art = *App().resGame_;
    const int frame = tab + (pressed ? TABS : 0);
    const Rect place(x, top, art.seb[RESGAME_UNDERBAR_BUTTON]->GetBRect(frame).Width,
                     GameView::GetInstance().GetGameHeight() - top);
    const int line = top + (pressed ? 7 : 6);
    art.DrawSeb(g, x, top, RESGAME_UNDERBAR_BUTTON, frame);
    DrawTabContents(g, tab, x, place.Right(), line);
    GameView::AddTouch(g, GameView::ID_FACTORY_PANEL, x, top - 10, place.Width, place.Height + 10, tab);
    if (!active) return place.Right();

    if (form.pullFactoryInfoFrame_ > 0)
        art.DrawSeb(g, At(LIGHT_X, tab), top + 17, RESGAME_UNDERBAR_LIGHT, form.draw_ / 5);
    if (HasNews(tab)) App().resCom_->DrawSeb(g, x + 6, line - 6, RESCOM_NEW);
    if (!form.popupPanel_->IsOpen() && !form.shopPanel_->IsOpen() && PopupPanel::IsShowTouchGuide(tab)) {
        DrawTabGuide(form, g, place, frame);
    }
    return place.Right();
}

int GetPressedTab() {
    for (int tab = TABS - 1; tab >= 0; tab--) {
        if (GameView::GetInstance().CheckTouch(GameView::ID_FACTORY_PANEL, tab)) return tab;
    }
    return -1;
}

}  // namespace

int GameForm::GetFactoryInfoHeight() const {
    return Graph::Easing(BOTTOM_INFO_BAR, BOTTOM_INFO_BAR_MAX, PULL_FRAMES, pullFactoryInfoFrame_, 0);
}

void GameForm::DrawFactoryInfo(Graphics& g, bool active) {
    pullFactoryInfoFrame_ = std::clamp(pullFactoryInfoFrame_ + (app::IsContainsMenu() ? 1 : -1), 0, PULL_FRAMES);
    const int top = VIEW_Y + VIEW_H - GetFactoryInfoHeight();
    const int pressed = active ? GetPressedTab() : -1;
    App().resGame_->DrawSeb(g, 0, top, RESGAME_UNDERBAR, pressed + 1);
    int x = 0;
    for (int tab = 0; tab < TABS; tab++) {
        x = DrawTab(*this, g, tab, x, top, active, tab == pressed);
    }
}

}  // namespace game
