// The shop in which the guest of a collaboration, `chara_`, gives prizes for the points picked up in races.

#include "framework/render/resource_manager.h"
#include "framework/text/text_layout.h"
#include "game/cars/element_code.h"
#include "game/core/analytics.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/game_tables.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/resident.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/online/collaborations.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/facility_drawing.h"
#include "game/screen/form_text.h"
#include "game/screen/fukidashi.h"
#include "game/screen/number_drawing.h"
#include "game/screen/paint_records.h"
#include "game/shop/shop_trade.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// The number of rows drawn, the range of the cursor and the size of each guest's prize array,
// which therefore have to change together.
constexpr int PRIZES = 3;

// The values of `value1_`. The events of one step play before the next.
constexpr int STEP_BROWSING = 0;
// Set once the prize is paid for; the next update to find it hands the prize over.
constexpr int STEP_BOUGHT = 1;
// Set once the script or the gift window has been started; the next update to find it checks
// whether anything is left to exchange.
constexpr int STEP_HANDED_OUT = 2;

// Everything that differs between the two collaborations. The functions below read it through
// GetGuest instead of testing the guest themselves; the window's title is the one exception.
struct Guest {
    Collabos collabo;
    // The slot of the saved integers that holds the player's points. Prices are compared with it
    // and taken from it.
    int pointSlot;
    int pointIcon;
    // Indexes into the item table, in the order of the rows on screen.
    std::array<int, PRIZES> prizes;
    int buyEvent;
    int completeEvent;
    // Never started here. Whether it has already happened decides if `farewellEvent` plays when
    // the player leaves.
    int lastCallEvent;
    int farewellEvent;
    const char* name;
    const char* pointLabel;
    const char* whereToCollect;
    const char* plea;
};

constexpr Guest TOVIK = {
    .collabo = Collabos::Tovik,
    .pointSlot = SAVEI_PEACE,
    .pointIcon = RESCOM_TOVIK_POINT,
    .prizes = {ItemData::ID_KURAGE_DRINK, ItemData::ID_TOVIK_CAR, ItemData::ID_TOVIK_FIGURE},
    .buyEvent = EVENT_TOVIK_BUY,
    .completeEvent = EVENT_TOVIK_COMPLETE,
    .lastCallEvent = EVENT_TOVIK_TIMELIMIT1,
    .farewellEvent = EVENT_TOVIK_ACCEPT,
    .name = "トヴィクレル",
    .pointLabel = "あつめたピース",
    .whereToCollect = "ピースはサーキットで拾えます",
    .plea = "トヴィクの宝物と交換してほしいのにゃ",
};

constexpr Guest BRISEL = {
    .collabo = Collabos::Brisel,
    .pointSlot = SAVEI_BRISEL,
    .pointIcon = RESCOM_BRISEL_POINT,
    .prizes = {ItemData::ID_CARROT, ItemData::ID_BRISEL_CAR, ItemData::ID_BRISEL_FIGURE},
    .buyEvent = EVENT_BRISEL_BUY,
    .completeEvent = EVENT_BRISEL_COMPLETE,
    .lastCallEvent = EVENT_BRISEL_TIMELIMIT1,
    .farewellEvent = EVENT_BRISEL_ACCEPT,
    .name = "ネブリン",
    .pointLabel = "あつめた職人ネブリン",
    .whereToCollect = "職人ネブリンくんは\nサーキットにいるようです",
    .plea = "職人ネブリンくん達を連れ戻して！",
};

const Guest& GetGuest(const SubForm& form) {
    // Any character other than CHARA_TOVIKREL gets the second guest, so a third collaboration
    // needs a test of its own here.
    return form.chara_->id_ == app::CHARA_TOVIKREL ? TOVIK : BRISEL;
}

ItemData& GetPrize(const SubForm& form, int row) {
    // `row` must lie between 0 and 2, and so must `select_`, which is passed here as a row.
    return *App().itemData_[At(GetGuest(form).prizes, row)];
}

bool IsExchanged(const ItemData& prize) {
    // The purchase count doubles as the mark of an exchanged prize, so each prize can be had once.
    return prize.buyNum_ > 0;
}

bool CanAfford(const Guest& guest, const ItemData& prize) {
    // The price in points is kept in `firstResearchData_`. An exact balance is enough: 30 points
    // buy a prize of 30 and leave 0.
    return SaveInt(guest.pointSlot) >= prize.firstResearchData_;
}

// ---- Exchanging ----

/// The guest's prizes as packs, in order, each with count 0 once exchanged and 1 before.
void TYPE_COLLABO_SHOP_Init(SubForm& form) {
    form.dataList_ = {};
    for (int row = 0; row < PRIZES; row++) {
        ItemData& prize = GetPrize(form, row);
        // The counts are taken when the window is set up. Buy does not change them, so the pack
        // that HandOut passes on still counts 1; the rest of the shop asks the item itself.
        form.dataList_.Add(Make<DataPack>(RefOf(prize))->SetNum(IsExchanged(prize) ? 0 : 1));
    }
    form.list5_ = Array<int>(static_cast<int>(SHOPEVENTTABLE[0].size()), -1);
}

void Buy(SubForm& form) {
    ItemData& prize = GetPrize(form, form.select_);
    // The price is not checked again here. Choose has done so before asking, and this runs only on
    // a yes to that question, with `select_` still on the same row.
    prize.buyNum_++;
    SaveInt(GetGuest(form).pointSlot) -= prize.firstResearchData_;
    app::ExecEvent(GetGuest(form).buyEvent);
    form.value1_ = STEP_BOUGHT;
}

void HandOut(SubForm& form) {
    ItemData& prize = GetPrize(form, form.select_);
    // Stored before the branch, so a script started below already finds the guest in this slot.
    SaveInt(SAVEI_TALK_CHARA) = form.chara_->id_;
    // A prize with a script is delivered by that script; one without is shown in a gift window,
    // which gets the pack and the guest.
    if (prize.execsScript_ && prize.execsScript_.Length() > 0) {
        app::ExecuteScript(prize.execsScript_, true);
    } else {
        const auto gift = Make<SubForm>(TYPE_GIFT);
        gift->data_ = form.dataList_[form.select_];
        gift->chara_ = form.chara_;
        form.Push(gift);
    }
    if (!prize.analytics_.IsNullOrEmpty())
        analytics::AnalyticsTracker::TrackPageView(true, {LT(GetGuest(form).name), prize.analytics_});
    form.value1_ = STEP_HANDED_OUT;
}

void CloseIfSoldOut(SubForm& form) {
    // Reset before the test, so that the shop goes on browsing when a prize is left. With two of
    // the three exchanged it stays open; with the third, the closing event is started and the
    // window goes.
    form.value1_ = STEP_BROWSING;
    const Guest& guest = GetGuest(form);
    if (!std::ranges::all_of(guest.prizes, [](int id) { return IsExchanged(*App().itemData_[id]); })) return;
    app::ExecEvent(guest.completeEvent);
    form.Pop();
}

void Choose(SubForm& form) {
    const ItemData& prize = GetPrize(form, form.select_);
    if (IsExchanged(prize)) return;
    if (CanAfford(GetGuest(form), prize)) {
        // This only puts the question. The points are taken by Buy, when a later update finds the
        // answer.
        Ask(form, LT("<0>と\n交換しますか？", prize.name_));
    } else {
        form.Push(LT(GetGuest(form).whereToCollect));
    }
}

void Browse(SubForm& form) {
    const Guest& guest = GetGuest(form);
    form.select_ = StepUpDown(form.select_, PRIZES);
    if (IsDecidePressed()) Choose(form);
    if (IsBackPressed()) {
        // The farewell plays only for a player who has already had the last-call event; otherwise
        // the shop closes without one.
        if (app::CheckAlreadyEvent(guest.lastCallEvent)) app::ExecEvent(guest.farewellEvent);
        form.Pop();
    }
    if (app::IsPushSoftLabel(SOFT_SITE)) app::OpenCollaboWeb(guest.collabo);
}

bool TYPE_COLLABO_SHOP_Update(SubForm& form) {
    // One purchase spans several updates: a yes runs Buy, the next one HandOut, the one after that
    // CloseIfSoldOut, and then browsing resumes. Keys are read only in the last branch, so the
    // cursor cannot leave the bought prize before it is handed out.
    if (TakeAnswer(form) == ANSWER_YES) {
        Buy(form);
    } else if (form.value1_ == STEP_BOUGHT) {
        HandOut(form);
    } else if (form.value1_ == STEP_HANDED_OUT) {
        CloseIfSoldOut(form);
    } else {
        Browse(form);
    }
    return true;
}

// ---- Drawing ----

void DrawPoints(Graphics& g, const WindowRect& wnd, int y, const Guest& guest, int iconFrame, int digits, int points) {
    app::DrawNumImage(g, digits, points, wnd.boxRight - 15, y, 0, Graphics::ANCHOR_RIGHT);
    // Opened after the number is drawn, so only the icon is made smaller.
    const ScopedScale scale(g, 0.64f);
    App().resCom_->DrawSeb(g, wnd.boxRight - 55, y - 1, guest.pointIcon, iconFrame);
}

/// A car or a facility is shown as itself; the first row of its script names it.
void DrawPrizePicture(Graphics& g, int left, int y, const ItemData& prize) {
    constexpr int HEADING = 4;
    // The same square that DrawPrize fills behind the picture, so a car or a facility larger than
    // it is cut at its edges.
    const ScopedClip clip(g, left + 11, y - 12, 34, 34);
    if (prize.category_ == ItemData::CATEGORY_ETC) {
        // Prizes of this category and of CATEGORY_BUILD need a script whose first row has at least
        // two elements. Here the second is a packed element, and one that does not unpack falls
        // back to the id of a default ElementInfo.
        const Ref<CarData> body =
            App().carData_[app::UnpackElementsInfo(prize.execsScript_[0][1]).value_or(app::ElementInfo()).id];
        app::DrawCar(g, left + 28, y + 15, PaintCar(body, HEADING, PaintCar::TEAM_COLOR, 0, false, 0, 0, 0, 0), 0,
                     app::ALL_LAYERS);
    } else if (prize.category_ == ItemData::CATEGORY_BUILD) {
        // Here the second element is used directly as the index of the model.
        app::DrawChipModel(g, left - 2, y, *App().chipModels_[prize.execsScript_[0][1]], -1);
    } else {
        App().resCom_->DrawSebAnchor(g, left + 28, y + 5, RESCOM_ICON, prize.icon_,
                                     Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    }
}

void DrawPriceTag(Graphics& g, const WindowRect& wnd, int y, const Guest& guest, const ItemData& prize) {
    if (IsExchanged(prize)) {
        const ScopedScale half(g, 0.5f);
        App().resGame_->DrawSebAnchor(g, wnd.boxRight - 15, y - 3, RESGAME_STAMP, 0,
                                      Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_MIDDLE);
    } else {
        // The digits come from a different set when the points do not suffice. The icon stays on
        // frame 0, unlike the one beside the player's total.
        DrawPoints(g, wnd, y - 8, guest, 0, CanAfford(guest, prize) ? RESCOM_NUM18 : RESCOM_NUM19,
                   prize.firstResearchData_);
    }
}

void DrawPrize(const SubForm& form, Graphics& g, const WindowRect& wnd, int row) {
    const ItemData& prize = GetPrize(form, row);
    const int left = wnd.boxLeft;
    // Rows are 38 apart, so their base lines lie 19, 57 and 95 below the top of the box.
    const int y = wnd.boxTop + 19 + 38 * row;
    const int span = wnd.boxRight - left;
    DrawRect2(g, left + 10, y - 13, span - 20, 36, app::Opaque(128, 128, 128), app::Opaque(64, 64, 64));
    FillRect(g, left + 12, y - 11, span - 23, 33, app::Opaque(250, 250, 240));
    FillRect(g, left + 11, y - 12, 34, 34, app::Opaque(255, 200, 100));
    // Only the picture and a margin of 2 around it take touches, not the text. The areas are as
    // high as the rows are apart, so they meet without overlapping.
    GameView::AddTouch(g, GameView::ID_LIST, left + 9, y - 14, 38, 38, GameView::VALUE_SELECT + row);
    DrawPrizePicture(g, left, y, prize);

    const bool selected = row == form.select_;
    // The band must be drawn before the name, which it would otherwise cover.
    if (selected) FillRect(g, left + 50, y - 10, span - 64, 14, app::COLOR_SELECT_BG);
    g.SetColor(selected ? app::COLOR_SELECT_TEXT : app::COLOR_FONT_BLACK);
    g.DrawString(prize.name_, left + 51, y - 8);
    DrawPriceTag(g, wnd, y, GetGuest(form), prize);
    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    g.DrawText(TextLayout::RemovePositionTag(prize.GetExplain()), left + 51, y + 8, span - 66,
               Graphics::ANCHOR_TOP_LEFT);
}

void DrawGuest(SubForm& form, Graphics& g, const WindowRect& wnd) {
    app::DrawResident(g, wnd.boxLeft + 10, wnd.boxBottom + 18, RESRESIDENT_TALK_R,
                      GetResidentFrame(RESRESIDENT_TALK_R, form.loopCounter_), *form.chara_);
    app::DrawSideFukidashi(g, wnd.boxLeft + 23, wnd.boxBottom + 1, wnd.right - wnd.boxLeft - 25);
    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    // The text starts 10 inside the bubble's left edge and is 15 narrower than the bubble, which
    // leaves 5 free at the right.
    g.DrawText(GetGuest(form).plea, wnd.boxLeft + 33, wnd.boxBottom + 5, wnd.right - wnd.boxLeft - 40,
               Graphics::ANCHOR_TOP_LEFT);
}

void TYPE_COLLABO_SHOP_Draw(SubForm& form, Graphics& g) {
    const Guest& guest = GetGuest(form);
    // The first guest is titled by the name in the table, the second by the character's own
    // record.
    const String title = guest.collabo == Collabos::Tovik ? guest.name : form.chara_->name_;
    const WindowRect wnd = form.DrawWindow(g, 228, 186, title, 8, 24, 21, WNDFLAG_BOX);
    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(guest.pointLabel, wnd.boxLeft + 10, GetBoxHeaderY(wnd.boxTop));
    // Halving the draw counter holds each frame of the icon for two counts: 6 and 7 both give
    // frame 3.
    DrawPoints(g, wnd, GetBoxHeaderY(wnd.boxTop), guest, form.draw_ / 2, RESCOM_NUM18, SaveInt(guest.pointSlot));

    // Opened after the heading, so the smaller scope covers only the prizes and the guest's
    // speech.
    const ScopedFont font(g, 10);
    for (int row = 0; row < PRIZES; row++) {
        DrawPrize(form, g, wnd, row);
    }
    DrawGuest(form, g, wnd);
}

}  // namespace

void RegisterCollaboShopWindows(WindowRegistry& windows) {
    // SOFT_SITE has to be among these labels, as Browse waits for it to open the collaboration's
    // web page.
    windows.AddTraits({TYPE_COLLABO_SHOP}, {.labels = {SOFT_SITE, SOFT_MODORU}});
    windows.Add(TYPE_COLLABO_SHOP,
                {.init = TYPE_COLLABO_SHOP_Init, .draw = TYPE_COLLABO_SHOP_Draw, .update = TYPE_COLLABO_SHOP_Update});
}

}  // namespace game
