/*
 * Runs one window class in several types: some wait while an offerwall or movie is shown, others
 * announce medals or a currency sale. The openers push a form unless one of the same type is open,
 * Init sets its starting state, and Update and Draw then both branch on IsWaiting. While
 * announcing, frame_ is the shared clock: Announce advances it and the drawing methods derive
 * their animation from it. Medals are credited when the player closes the announcement, not when
 * it opens.
 */
#include "game/online/vemrol_form.h"

#include "framework/base/graph.h"
#include "game/core/game_save.h"
#include "game/core/resources/billing.h"
#include "game/core/resources/body.h"
#include "game/core/sounds.h"
#include "game/online/connect_form.h"
#include "game/online/my_coin.h"
#include "game/online/my_vemrol.h"
#include "game/online/online_drawing.h"
#include "game/online/quorvel_text.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/form_manager.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/status_drawing.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

// The frames on which the second line shows, and the announcement is complete.
constexpr int MAKET_ITEM_GET_END_FRAME = 25;
constexpr int MAKET_ITEM_GET_END_FRAME2 = 50;
constexpr int COLOR_MESSAGE = app::Opaque(55, 55, 55);

/// Unrolls downwards.
void DrawRevealed(Graphics& g, const String& text, const Rect& box, int shown) {
    // A height of 0 or less means that the text's turn has not come yet.
    if (shown < 1) return;
    const ScopedClip clip(g, box.X, box.Y, box.Width, std::min(shown, box.Height));
    DrawParagraph(g, text, box, COLOR_MESSAGE);
}

}  // namespace

bool VemrolForm::AlreadyVemrolForm(int type) {
    const FormManager& forms = FormManager::GetInstance();
    for (int index = 0; index < forms.GetFormsNum(); index++) {
        const Ref<VemrolForm> form = As<VemrolForm>(forms.GetForm(index));
        // Forms of other classes cast to null and are passed over.
        if (form && form->type_ == type) return true;
    }
    return false;
}

/// Null when one is open already.
Ref<VemrolForm> VemrolForm::Open(int type) {
    if (AlreadyVemrolForm(type)) return nullptr;
    const auto form = Make<VemrolForm>(type);
    FormManager::GetInstance().Push(form);
    return form;
}

void VemrolForm::ShowOfferwall() {
    // Open tests this too, but testing here also keeps the restriction dialog from appearing over
    // an open offerwall.
    if (AlreadyVemrolForm(TYPE_OFFERWALL)) return;
    if (!MyVemrol::GetInstance().IsRestricted()) {
        Open(TYPE_OFFERWALL);
        return;
    }
    FormManager::GetInstance().Push(
        SubForm::MakeDialog(QuorvelText::LT("Vemrolの機能をご利用する際には\n追跡型広告制限を解除し、アプリを再起動して"
                                            "ください。\n設定アプリ > プライバシー > 広告 > 追跡型広告制限")));
}

void VemrolForm::ShowCurrencySale(const String& value) {
    const Array<String> fields = value.Split(u'_');
    // Takes the part between the first and second underscore: "7_Half price" gives "Half price",
    // and a value without an underscore gives an empty text. If a sale window is already open, it
    // keeps its text.
    if (const Ref<VemrolForm> form = Open(TYPE_CURRENCYSALE)) form->text_ = fields.Length() > 1 ? fields[1] : "";
}

bool VemrolForm::AcquireBalance() {
    // True only if a window was really opened, so a positive balance with the window already open
    // gives false.
    return MyVemrol::GetInstance().GetBalance() >= 1 && Open(TYPE_GET_VEMROL);
}

Ref<VemrolForm> VemrolForm::CreateGetMedal(int num) {
    const auto form = Make<VemrolForm>(TYPE_INTERSTITIAL);
    // Init reads the balance for TYPE_GET_VEMROL alone, so this amount stays as set. The caller
    // has to push the form.
    form->balance_ = num;
    return form;
}

bool VemrolForm::Init() {
    MyFormBase::Init();
    if (type_ == TYPE_OFFERWALL) MyVemrol::GetInstance().ShowOffers();
    // The range test relies on the order of the type constants. A process_ of 0 tells Wait that
    // the movie has not been started.
    if (type_ >= TYPE_MOVIEAD && type_ <= TYPE_CURRENCYSALE) process_ = 0;
    if (type_ != TYPE_GET_VEMROL) return true;
    balance_ = MyVemrol::GetInstance().GetBalance();
    // The balance is read afresh here, and the form closes itself if nothing is left to hand out.
    if (balance_ <= 0) Pop();
    return true;
}

bool VemrolForm::Update() {
    MyFormBase::Update();
    IsWaiting() ? Wait() : Announce();
    return true;
}

void VemrolForm::Wait() {
    MyVemrol& offers = MyVemrol::GetInstance();
    // Init has already started the offerwall. For a movie, the exchange lets only the first call
    // start it, and the state is polled from the next call on.
    if (type_ != TYPE_OFFERWALL && std::exchange(process_, 1) == 0) {
        type_ == TYPE_MOVIEAD ? offers.ShowMovie() : offers.ShowFreeMovie();
        return;
    }
    const MyVemrol::OfferState state = offers.GetOfferState();
    // Failed closes the form with a message, None closes it silently, and any other state keeps it
    // waiting.
    if (state == MyVemrol::OfferState::Failed) Push(LT("通信に失敗しました"));
    if (state == MyVemrol::OfferState::Failed || state == MyVemrol::OfferState::None) Pop();
}

void VemrolForm::Announce() {
    if (frame_ == 0) app::PlaySe(SE_GET);
    frame_ = NextCount(frame_);
    if (frame_ >= MAKET_ITEM_GET_END_FRAME2) AdvanceNextMark();
    // The back button counts as a press only for the sale notice.
    if (!IsDecidePressed() && !(type_ == TYPE_CURRENCYSALE && IsBackPressed())) return;
    // A press during the animation only jumps to its end, for example from frame 20 to 50; closing
    // takes another press.
    if (frame_ < MAKET_ITEM_GET_END_FRAME2) {
        frame_ = MAKET_ITEM_GET_END_FRAME2;
        return;
    }
    if (type_ == TYPE_CURRENCYSALE) {
        ShowOfferwall();
    } else {
        // The save comes before the balance is reduced; in the reverse order, a stop in between
        // could lose the medals.
        app::AddMedal(balance_, MyCoin::LOGTYPE_NET);
        app::AutoSave();
        // Only this type's amount came from MyVemrol. Subtracting the amount read in Init, which
        // is also the amount credited, leaves alone whatever was added since.
        if (type_ == TYPE_GET_VEMROL) MyVemrol::GetInstance().SubBalance(balance_);
    }
    Pop();
}

void VemrolForm::Draw(Graphics& g) {
    const ScopedWindowOrigin origin(g, 13);
    if (IsWaiting()) return ConnectForm::DrawConnect(g);
    const WindowRect wnd = DrawWindow(g, 214, 118, QuorvelText::LT("報告"), 6, 4, 7, WNDFLAG_BOX);
    DrawParcel(g, wnd);
    type_ == TYPE_CURRENCYSALE ? DrawSale(g, wnd) : DrawMedals(g, wnd);
    if (frame_ >= MAKET_ITEM_GET_END_FRAME2) DrawNextMark(g, wnd.right - 17, wnd.bottom - 14);
    GameView::AddTouch(GameView::ID_DLGCMD);
}

void VemrolForm::DrawParcel(Graphics& g, const WindowRect& wnd) const {
    ResourceManager& scene = *App().resBilling_;
    scene.DrawSeb(g, wnd.boxLeft + 4, wnd.boxTop + 6, RESBILLING_BG, 0);
    // The owner holds frame 0 until the count reaches 20, then continues from frame 20.
    app::DrawOwner(g, wnd.boxLeft + 46, wnd.boxTop + 70, RESBODY_O_HAPPY, frame_ < 20 ? 0 : frame_, *App().owner_);
    scene.DrawSeb(g, wnd.boxLeft + 44, wnd.boxTop + 18, RESBILLING_GET);
    constexpr int PARCEL_OPENS = 4;
    // Each sparkle picture lasts four frames: frames 4 to 7 give picture 0, frames 16 to 19
    // picture 3.
    if (frame_ >= PARCEL_OPENS && frame_ < 20)
        scene.DrawSeb(g, wnd.boxLeft + 32, wnd.boxTop + 23, RESBILLING_SPARKLE, (frame_ - PARCEL_OPENS) / 4);
    if (frame_ == PARCEL_OPENS) app::PlaySe(SE_GET);
}

void VemrolForm::DrawMedals(Graphics& g, const WindowRect& wnd) const {
    app::DrawMedal(g, wnd.boxLeft + 24, wnd.boxTop + 15, 0.5f);
    {
        // The clip spans 50 pixels on both sides of the text's centre at 167 and cuts off what
        // lies outside while the line slides in.
        const ScopedClip clip(g, 117, wnd.boxTop + 16, 100, 16);
        g.DrawString(LT("GPﾒﾀﾞﾙ <0>枚", balance_), 167 + Graph::Easing(-80, 0, 10, frame_, -80), wnd.boxTop + 18,
                     ALIGN_CENTER, app::Opaque(0, 128, 255));
    }
    // Uncovers one pixel row per frame: at frame 40, 15 of the 30 rows show.
    DrawRevealed(g, QuorvelText::LT("アイテムが無事に\n届きました"), Rect(wnd.boxLeft + 98, wnd.boxTop + 41, 100, 30),
                 frame_ - MAKET_ITEM_GET_END_FRAME);
}

void VemrolForm::DrawSale(Graphics& g, const WindowRect& wnd) const {
    const String notice = LT("カレンシーセールが\n始まりました！") + (text_.IsNullOrEmpty() ? "" : "\n\n" + text_);
    // Uncovers two rows per frame after frame 10, so all 68 show at frame 44, before the hint
    // below appears.
    DrawRevealed(g, notice, Rect(wnd.boxLeft + 90, wnd.boxTop + 9, 108, 68), 2 * (frame_ - 10));
    if (frame_ < MAKET_ITEM_GET_END_FRAME2) return;
    app::DrawRirekiBox(g, wnd.left, wnd.boxBottom + 12, wnd.width);
    const ScopedFont font(g, 10);
    g.DrawString(LT("この後、オファーウォールが表示されるよ"), WINDOW_MIDDLE, wnd.boxBottom + 17, ALIGN_CENTER,
                 COLOR_BLACK_TEXT);
}

}  // namespace game
