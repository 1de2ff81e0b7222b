// The dialogs: a question with a row of buttons, and the offer to buy what is missing for medals.

#include "framework/base/config.h"
#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/text/font.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/coin_log_types.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/medal_prices.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/resident.h"
#include "game/core/save_slots.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/online/free_medals.h"
#include "game/online/vemrol_form.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/staff/economy.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

constexpr int DIALOG_WIDTH = 210;
/// In `arg1_`: `chara_` stands beside the text.
constexpr int ARG_WITH_SPEAKER = 99;

// The cells of `dialogExtension_`.
constexpr int OFFER_ITEM = 0;
// The full amount wanted, not what is missing: the holding is subtracted when the offer is priced,
// and for medals when the title is drawn.
constexpr int OFFER_WANTED = 1;

// The faces of RESGAME_BUTTON.
constexpr int FACE_MAIN = 1;
constexpr int FACE_SHOP = 2;
constexpr int FACE_CANCEL = 3;

// `bottomSpace` is the strip kept free under the box for the buttons. Callers place those from the
// returned `boxBottom`, so the space and the button offsets have to change together.
WindowRect DrawMessage(SubForm& form, Graphics& g, int height, int bottomSpace) {
    const WindowRect wnd = form.DrawWindow(g, DIALOG_WIDTH, height, "メッセージ", 8, 9, bottomSpace, WNDFLAG_BOX);
    TextLayout::Draw(g, form.text_, wnd.boxLeft + 4, wnd.boxTop + 4, wnd.boxWidth - 9, wnd.boxHeight - 9,
                     app::Opaque(6, 6, 6), 6, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    return wnd;
}

// ---- Questions ----

void DrawAnswers(SubForm& form, Graphics& g, const WindowRect& wnd) {
    constexpr int PITCH = 72;
    const int count = form.selectButtons_.Length();
    int width = 0;
    // The widest label sets the width for all, so the highlight does not change size as the
    // selection moves.
    for (const String& label : form.selectButtons_) {
        width = std::max(width, g.GetFont()->StringWidth(label));
    }

    for (int i = 0; i < count; i++) {
        // Centres the row: two buttons sit at -36 and +36 from the middle, three at -72, 0 and
        // +72.
        const int center = WINDOW_MIDDLE + PITCH * i - PITCH / 2 * (count - 1);
        const int left = center - (width + 2) / 2;
        const bool selected = i == form.select_;
        if (selected) FillRect(g, left - 9, wnd.boxBottom + 5, width + 20, 16, app::COLOR_COMMAND_BG);
        g.SetColor(selected ? app::COLOR_COMMAND_TEXT : COLOR_TALK_TEXT);
        g.DrawString(form.selectButtons_[i], center, wnd.boxBottom + 7, Graphics::ANCHOR_CENTER);
        // Touch areas reach well past the plate, since the text is small for a finger. A lone
        // button needs no choice between areas, so it registers its touch below without one.
        if (count > 1)
            GameView::AddTouch(g, GameView::ID_DLGSEL, left - 21, wnd.boxBottom - 2, width + 44, 30,
                               GameView::VALUE_SELECT + i);
    }
    if (count == 1) GameView::AddTouch(GameView::ID_DLGSEL);
}

void DrawQuestion(SubForm& form, Graphics& g) {
    const WindowRect wnd = DrawMessage(form, g, 110, 27);
    if (form.arg1_ == ARG_WITH_SPEAKER && form.chara_) {
        const int frame = GetResidentFrame(RESRESIDENT_TALK_R, form.loopCounter_);
        app::DrawResident(g, wnd.boxLeft + 1, wnd.boxBottom, RESRESIDENT_TALK_R, frame, *form.chara_);
    }
    // A save window shares this drawing, but its buttons appear only once the save is done, so
    // there is nothing to press while it is still running.
    if (form.type_ != TYPE_SAVE || form.saveState_ == SAVESTATE_DONE) DrawAnswers(form, g, wnd);
}

// Deciding, or holding the hurry key, closes the dialog with the chosen button as its result;
// going back closes it without passing one.
bool UpdateQuestion(SubForm& form) {
    form.select_ = StepLeftRight(form.select_, form.selectButtons_.Length());
    if (IsDecidePressed() || IsHurryHeld()) {
        form.Pop(form.select_);
        // `result_` is read after the pop that was given the choice, so the browser opens only for
        // yes.
        if (form.type_ == TYPE_NO_MYMENU && form.result_ == ANSWER_YES) Canvas::OpenBrowser(Config::URL_SITE);
        return true;
    }
    return !IsBackPressed() || form.Pop();
}

// ---- Offers. `value1_` is the amount on offer and `value2_` its price. ----

/// Medals cannot be bought with medals: that dialog leads to the shop instead.
bool IsMedalShortage(const SubForm& form) {
    return form.dialogExtension_[OFFER_ITEM] == ItemData::ID_MEDAL;
}

/// What the team holds of what the offer sells. Money above the largest int counts as that int rather than as its
/// low 32 bits, which would read a fortune as a debt and price a vast shortfall.
int64_t GetHolding(int item) {
    const std::optional<int> held = item == ItemData::ID_MEDAL ? std::nullopt : GetCounterStock(item);
    // Reached for medals and for any item without a counted stock. An offer for either cannot be
    // priced, so it stops here instead of showing a wrong amount.
    if (!held) throw Exception(Concat("Medals do not buy item ", item));
    // Widened to 64 bits so that the caller's subtraction cannot overflow, even with a large debt.
    return *held;
}

/// At least one medal: a tier that prices a small shortfall at nothing would give the goods away, and a price of
/// 0 is what marks the medal shortage, whose answer opens the shop instead of buying.
int GetPrice(int item, int64_t amount) {
    return std::max(1, app::GetMedalOfItem(item, amount));
}

/// Raises the amount in steps for as long as that costs no more. It stops at the largest int: beyond it every amount
/// costs what that one does, since the prices saturate there, and the raising would never end.
int64_t TopUp(int item, int64_t amount, std::initializer_list<int> steps) {
    // The price of the first amount is the limit throughout. If every amount up to 400 cost the
    // same, 130 with steps of 100 and 50 would go to 230, 330 and then 380. Larger steps come
    // first to keep the number of price lookups low.
    const int price = GetPrice(item, amount);
    for (const int step : steps) {
        while (amount + step <= std::numeric_limits<int>::max() && GetPrice(item, amount + step) == price) {
            amount += step;
        }
    }
    return amount;
}

void TYPE_DIALOG_Init(SubForm& form) {
    // A plain question has nothing to price, and a medal shortage is not paid for in medals, so
    // both leave `value1_` and `value2_` alone.
    if (!form.dialogExtension_ || IsMedalShortage(form)) return;
    const int item = form.dialogExtension_[OFFER_ITEM];
    // What is missing is measured when the window opens, not when it was made, so it reflects the
    // holding at that moment.
    const int64_t missing = form.dialogExtension_[OFFER_WANTED] - GetHolding(item);
    form.value1_ = static_cast<int>(item == ItemData::ID_MONEY ? TopUp(item, missing, {100, 50})
                                                               : TopUp(item, missing, {100, 10, 1}));
    // Priced on the bare shortfall. `TopUp` stops before the price would rise, so the larger
    // amount in `value1_` costs the same.
    form.value2_ = GetPrice(item, missing);
}

// `index` is the number that the touch carries for `select_`, so callers pass the value that their
// decide function compares. The touch area is the rectangle that `DrawButton` returns, which keeps
// it in line with the drawn size at any scale.
void DrawOfferButton(Graphics& g, int index, int x, int y, int face, int scale, const ButtonRender& render) {
    const int value = GameView::VALUE_SELECT + index;
    const bool held = GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL, value);
    const Rect area =
        DrawButton(g, render, x, y, *App().resGame_->seb[RESGAME_BUTTON], face, scale, held, Graphics::ANCHOR_CENTER);
    AddTouchRect(g, GameView::ID_DLGSEL, area, value, TouchOption::Create(TouchOption::FLAG_SAME_ID));
}

constexpr int BUTTON_FONT_SIZE = 9;

void DrawButtonLabel(Graphics& g, const String& text, int x, int y) {
    const ScopedFont font(g, BUTTON_FONT_SIZE);
    g.SetColor(COLOR_WHITE_TEXT);
    g.DrawStringBold(text, x, y, app::COLOR_FONT_LIGHTBLUE, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
}

// The returned function keeps the bare pointer and translates the text only when it draws, so
// `text` must outlive it, as a string literal does.
ButtonRender Labelled(const char* text) {
    return [text](Graphics& g, int x, int y, int w, int h) { DrawButtonLabel(g, LT(text), x + w / 2, y + h / 2); };
}

void DrawMedalPrice(Graphics& g, int price, int centerX, int centerY) {
    constexpr int MEDAL_WIDTH = 18;
    constexpr int COUNTER_WORD = 10;
    ResourceManager& common = *App().resCom_;
    const Sprite digit = common.seb[RESCOM_NUM_MEDAL]->GetSprite(0, 0);
    const int numberWidth = digit.W() * Util::GetNumFigures(price);
    // Medal, number and, in Japanese, the counter word are centred as one block. A price of 120
    // takes 18 pixels plus three digits, and one digit's width more for the word. The width of
    // digit 0 stands for all of them.
    const int left = centerX - (MEDAL_WIDTH + numberWidth + (Jp() ? digit.W() : 0)) / 2;
    const int top = centerY - digit.H() / 2;

    app::DrawMedal(g, left, centerY - 8, 0.5f);
    app::DrawNumImage(g, RESCOM_NUM_MEDAL, price, left + MEDAL_WIDTH, top, 0, 0);
    if (Jp()) common.DrawSeb(g, left + MEDAL_WIDTH + numberWidth, top + 1, RESCOM_NUM_MEDAL, COUNTER_WORD);
}

void DrawPurchase(SubForm& form, Graphics& g) {
    const int top = DrawMessage(form, g, 120, 37).boxBottom + 5;
    // The numbers are the answers themselves, because `DecidePurchase` compares `select_` with
    // `ANSWER_NO`.
    DrawOfferButton(g, ANSWER_YES, 73, top, FACE_MAIN, 75, [&](Graphics& face, int x, int y, int w, int h) {
        DrawMedalPrice(face, form.value2_, x + w / 2, y + h / 2);
    });
    DrawOfferButton(g, ANSWER_NO, 168, top, FACE_CANCEL, 75, Labelled("いいえ"));
}

void DrawShopButtonFace(Graphics& g, int x, int y, int w, int h) {
    constexpr int SHOPKEEPER = 8;
    constexpr int FIGURE_WIDTH = 14;
    app::DrawResident(g, x + FIGURE_WIDTH, y + h / 2 + 7, RESRESIDENT_BUSTUP, 1, *App().characters_[SHOPKEEPER]);
    // Centres the label in what the figure leaves free: from 14 to `w`, the middle is (w + 14) /
    // 2.
    DrawButtonLabel(g, LT("ショップへ"), x + (w + FIGURE_WIDTH) / 2, y + h / 2);
}

void LayOutShortage(SubForm& form, const WindowRect& wnd) {
    form.textLay_ = Make<TextLayout>();
    form.textLay_->SetSize(wnd.boxWidth - 20, wnd.boxHeight - 20);
    form.textLay_->SetSpeed(TALK_SPEED);
    form.textLay_->SetColor(COLOR_TALK_TEXT);
    form.textLay_->SetLineSpace(4);
    form.textLay_->SetText(form.text_);
    form.textLay_->Flush();
}

void DrawMedalShortage(SubForm& form, Graphics& g) {
    constexpr int OPEN_FRAMES = 5;
    constexpr int GUIDE = 0;
    // `frame_` counts from 0, so one is added to give the window some size on its first draw and
    // its full size at `frame_` 4.
    const auto grown = [&](int size) { return Graph::Easing(0, size, OPEN_FRAMES, form.frame_ + 1, 80); };
    // Worked out on each draw, so the number follows the balance if medals arrive while the window
    // is open.
    const String title = LT("<0>枚不足", form.dialogExtension_[OFFER_WANTED] - app::GetMedal());
    const WindowRect wnd = form.DrawWindow(g, grown(DIALOG_WIDTH), grown(138), title, 8, 9, 32, WNDFLAG_BOX);
    App().resCom_->DrawSeb(g, wnd.boxRight - 25, wnd.boxBottom - 2, RESCOM_BOX_TAIL);
    // Nothing goes inside until the window is fully open. The text is laid out once, to the size
    // of the box at that moment, so doing it earlier would fix it to a box that is still growing.
    if (form.frame_ + 1 < OPEN_FRAMES) return;

    if (!form.textLay_) LayOutShortage(form, wnd);
    form.textLay_->Draw(g, wnd.boxLeft + 10, wnd.boxTop + 10);
    // 0 and 1 are the choices that `DecideWayToMedals` reads: 0 for the shop, anything else for
    // the free medals.
    DrawOfferButton(g, 0, 62, wnd.boxBottom + 5, FACE_SHOP, 70, DrawShopButtonFace);
    DrawOfferButton(g, 1, 149, wnd.boxBottom + 5, FACE_MAIN, 70, Labelled("無料でゲット!!"));
    const int frame = GetResidentFrame(RESRESIDENT_TALK, form.loopCounter_);
    app::DrawResident(g, wnd.boxRight - 6, wnd.bottom - 4, RESRESIDENT_TALK, frame, *App().characters_[GUIDE]);
}

// Buying pays first, then pushes the gift window with the topped-up amount and closes with yes.
// Nothing is taken when the medals fall short.
bool DecidePurchase(SubForm& form) {
    if (form.select_ == ANSWER_NO) return form.Pop();
    if (!app::CheckMedal(form.value2_)) {
        // This offer stays open underneath, and the price becomes the wanted amount of the new
        // dialog. `UpdateOffer` picks up its answer when it closes.
        form.dialog_ = SubForm::MakeDialog("GPメダルが不足しています", ItemData::ID_MEDAL, form.value2_);
        return form.Push(form.dialog_);
    }

    app::SubMedal(form.value2_, app::TRACKEVENT_USEMEDAL_INSTEAD, CoinLogTypes::LOGTYPE_GAME);
    const auto gift = Make<SubForm>(TYPE_TOLLEN_GIFT);
    gift->data_ = Make<DataPack>(App().itemData_[form.dialogExtension_[OFFER_ITEM]])->SetOption(form.value1_);
    form.Push(gift);
    return form.Pop(ANSWER_YES);
}

// Either way the dialog closes with yes. That answer tells the offer below that the player went
// for medals, so it starts to ask for the balance.
bool DecideWayToMedals(SubForm& form) {
    if (form.select_ == 0) {
        const auto shop = Make<SubForm>(TYPE_TREASURE_SHOP);
        shop->arg1_ = 1;
        form.Push(shop);
    } else {
        ShowOfferwall();
    }
    return form.Pop(ANSWER_YES);
}

bool UpdateOffer(SubForm& form) {
    bool& wentForMedals = form.switch1_;
    form.frame_++;
    if (const std::optional<int> answer = TakeAnswer(form)) {
        // Turning down the shortage dialog abandons this purchase as well.
        if (*answer == SubForm::NO_RESULT) return form.Pop();
        wentForMedals = true;
    }
    // Input waits for as long as the balance is being fetched. The flag stays set for the life of
    // the window, so the check is repeated on each update, and the player can decide again once it
    // is through.
    if (wentForMedals && VemrolForm::AcquireBalance()) return true;

    // Only the medal shortage makes a layout, and not before its window has opened, so it is often
    // null here.
    if (form.textLay_) form.textLay_->Frame();
    form.select_ = StepLeftRight(form.select_, 2);
    if (IsDecidePressed()) return IsMedalShortage(form) ? DecideWayToMedals(form) : DecidePurchase(form);
    return !IsBackPressed() || form.Pop();
}

bool TYPE_DIALOG_Update(SubForm& form) {
    return form.dialogExtension_ ? UpdateOffer(form) : UpdateQuestion(form);
}

}  // namespace

// `dialogExtension_` alone tells an offer from a question. Windows that borrow this hook without
// setting it are drawn as questions.
void TYPE_DIALOG_Draw(SubForm& form, Graphics& g) {
    if (!form.dialogExtension_) {
        DrawQuestion(form, g);
    } else if (IsMedalShortage(form)) {
        DrawMedalShortage(form, g);
    } else {
        DrawPurchase(form, g);
    }
}

void SubForm::InitDialog(const String& text, const String& buttons) {
    x_ = 0;
    y_ = 0;
    select_ = 0;
    text_ = text;
    // Labels are separated by tabs, and their order gives the numbers that the dialog returns. An
    // empty list gives a single button.
    selectButtons_ = (buttons.IsNullOrEmpty() ? LT("了解") : buttons).Split(u'\t');
}

Ref<SubForm> SubForm::MakeDialog(const String& text, const String& buttons, int defaultSelect) {
    const auto dialog = Make<SubForm>(TYPE_DIALOG);
    dialog->InitDialog(text, buttons);
    // Set after `InitDialog`, which puts the selection back to 0.
    dialog->select_ = defaultSelect;
    return dialog;
}

// For medals `text` is not shown: a fixed message takes its place. Other items get it with the
// question whether to buy with medals. The extension set here is what turns the dialog into an
// offer.
Ref<SubForm> SubForm::MakeDialog(const String& text, int itemId, int64_t num) {
    const Ref<SubForm> dialog = MakeDialog(
        itemId == ItemData::ID_MEDAL ? LT("GPメダルが足りません…。\n購入するには、お宝ショップに行ってみましょう。")
                                     : LT("<0>\nGPメダルで購入しますか？", text));
    dialog->dialogExtension_ = {itemId, static_cast<int>(num)};
    dialog->dialogId_ = DLGID_MEDAL;
    return dialog;
}

Ref<SubForm> SubForm::MakeNoMymenu(const String& text) {
    const Ref<SubForm> dialog = MakeDialog(text, BUTTONSTR_HAI_IIE);
    // Changed after the dialog is made, so it is built like any other. The type only matters in
    // `UpdateQuestion`, where yes opens the browser.
    dialog->type_ = TYPE_NO_MYMENU;
    return dialog;
}

Ref<SubForm> SubForm::MakeWait(int wait) {
    const auto pause = Make<SubForm>(TYPE_WAIT);
    pause->wait_ = wait;
    return pause;
}

void RegisterDialogWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_NO_MYMENU}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_DIALOG, {.init = TYPE_DIALOG_Init, .draw = TYPE_DIALOG_Draw, .update = TYPE_DIALOG_Update});
    // No init here: the one for dialogs only prices offers, and `MakeNoMymenu` makes a plain
    // question.
    windows.Add(TYPE_NO_MYMENU, {.draw = TYPE_DIALOG_Draw, .update = TYPE_DIALOG_Update});
}

}  // namespace game
