/*
 * Leads the player through account deletion in a window of five pages: warning, four locks, last
 * confirmation, progress and completion. Keys step page_ forward or back, and ChangePage applies
 * what belongs to the page entered, such as closing the locks or starting the worker thread. The
 * worker reports through thState_, which Update polls and turns into the completion page or a
 * retry dialog. Draw also registers the touch areas for the page it shows, and OnTouchEvent
 * handles what comes back from them.
 */
#include "framework/platform/account_delete_form.h"

#include "framework/app/form_manager_base.h"
#include "framework/app/service_hooks.h"
#include "framework/app/touch_event.h"
#include "framework/base/config.h"
#include "framework/base/digest.h"
#include "framework/base/log.h"
#include "framework/io/record_store.h"
#include "framework/platform/dialog.h"
#include "framework/platform/dialog_form.h"
#include "framework/platform/library_window.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/seb.h"
#include "framework/text/text_layout.h"

namespace quorvel {
namespace {

using namespace LibraryWindow;

constexpr const char* TITLE_MESSAGE = "アカウント削除";
constexpr const char* PAGE_0_MESSAGE =
    "<co=ff0000>アカウントの削除</co>を行います。<br><br>"
    "ゲーム内の全データが削除され、<br>有償アイテムの権利も全て失います。<br>"
    "※削除後は<co=ff0000>復旧不可</co>となります<br><br>アカウントを削除しますか？";
constexpr const char* PAGE_1_MESSAGE =
    "四隅の<co=0000ff>ロックを解除</co>してから、<br>中央の<co=ff0000>削除ボタン</co>を押してください。";
constexpr const char* PAGE_2_MESSAGE =
    "最終確認です。<br><br>本当に<co=ff0000>アカウントを削除</co>してもよろしいですか？";
constexpr const char* PAGE_3_MESSAGE = "通信中";
constexpr const char* PAGE_4_MESSAGE = "アカウントの削除が完了しました。<br>ゲームを終了します。";
// Indexed by page number in ChangePage, so the order must follow the page constants and a new page
// needs an entry here.
constexpr std::array PAGE_MESSAGES = {PAGE_0_MESSAGE, PAGE_1_MESSAGE, PAGE_2_MESSAGE, PAGE_3_MESSAGE, PAGE_4_MESSAGE};
constexpr const char* PAGE_0_MESSAGE_PASSWORD = "Password:";
constexpr const char* PAGE_0_MESSAGE_DELETE_ID = "RequestID:";

/// The products whose support desk also asks for the user id.
constexpr std::array PRODUCTS_WITH_REQUEST_ID = {79, 85, 106};
constexpr int PASSWORD_START = 22;
constexpr int PASSWORD_LENGTH = 16;
constexpr int SAVE_STORE = 0;

// Places, from the window's corner.
constexpr int WINDOW_H = 200;
constexpr int CHROME_H = 62;
constexpr int MESSAGE_LEFT = 4;
constexpr int MESSAGE_TOP = 28;
constexpr int MESSAGE_LINE_SPACE = 4;
constexpr int BUTTON_ROW_RISE = 22;
constexpr int DELETE_BUTTON_TOP = 128;
/// Its corners are the middles of the locks.
constexpr Rect LOCKS{16, 100, 181, 80};
constexpr int LOCK_TOUCH_SIDE = 64;

String Labelled(const char* label, const String& value) {
    return Concat(label, "<co=0000ff>", value, "</co>");
}

}  // namespace

AccountDeleteForm::AccountDeleteForm(int type, const String& operation_mode, const String& other, int touchDlgCmd,
                                     int touchSwitch)
    : LibraryFormBase(FORMID_ACCOUNT_DELETE),
      type_(type),
      buttonResults_{Dialog::BUTTON_YES, Dialog::BUTTON_NO},
      buttonTexts_{LT("はい"), LT("いいえ")},
      sendInfoOperationMode_(operation_mode),
      sendInfoOther_(other),
      TOUCH_ID_DLGCMD(touchDlgCmd),
      TOUCH_ID_SWITCH(touchSwitch) {
    lock_.fill(true);
    buttonWidth_ = ButtonRow::FitWidth(DEFAULT_WINDOW_W, buttonTexts_.Length());
    // Must come before ChangePage, since it makes the layout that receives the page's text;
    // SetText does nothing without one.
    ResizeWindow(DEFAULT_WINDOW_W, WINDOW_H, MESSAGE_LINE_SPACE);
    ChangePage(PAGE_0_SELECT);
}

void AccountDeleteForm::ResizeWindow(int windowW, int windowH, int /*lineSpace*/) {
    windowSize_ = {windowW, windowH};
    // The text area is what the window's frame leaves over: at a height of 200 it is 200 - 62 =
    // 138 high, with a margin of 4 on either side.
    messageSize_ = {windowW - 2 * MESSAGE_LEFT, windowH - CHROME_H};
    textLay_ = Make<TextLayout>(true, true);
    textLay_->SetSize(messageSize_.Width, messageSize_.Height);
    textLay_->SetLineSpace(MESSAGE_LINE_SPACE);
    textLay_->SetColor(TEXT_COLOR);
    SetText(PAGE_0_MESSAGE);
}

void AccountDeleteForm::SetText(const String& message) {
    // There is no layout before ResizeWindow or after Finish; a text set then is dropped, not kept
    // for later.
    if (!textLay_) return;
    textLay_->SetText(LT(message));
    textLay_->Flush();
}

// Derived afresh from the two ids on each call and stored nowhere, so the same ids show the same
// password on every draw. A debug build hashes differently and therefore shows another one.
String AccountDeleteForm::MakePassword() {
    const String ids = Concat(ServiceHooks::Get().GetFriendId(), ServiceHooks::Get().GetUserId());
    const String digest = Config::DEBUG ? Sha1::GetValue(ids) : Sha256::GetValue(ids);
    // Takes the 16 characters at indexes 22 to 37, so the digest text must have at least 38.
    return digest.Substring(PASSWORD_START, PASSWORD_LENGTH);
}

bool AccountDeleteForm::Init() {
    LibraryFormBase::Init();
    frame_ = 0;
    SetSoftLabel("", SOFTLABEL_BACK);
    return true;
}

bool AccountDeleteForm::Finish() {
    textLay_ = nullptr;
    return LibraryFormBase::Finish();
}

void AccountDeleteForm::ChangePage(int page) {
    // Each page starts with the cursor on "no", so going on takes a deliberate move of the cursor
    // first.
    select_ = SELECT_NO;
    page_ = page;
    SetText(At(PAGE_MESSAGES, page));
    // Also runs on the way back from the last confirmation, so the four locks must be opened
    // again.
    if (page == PAGE_1_FOURCORNERS) lock_.fill(true);
    if (page == PAGE_3_DELETE) StartThread(THMODE_DELETE);
    if (page == PAGE_4_EXIT) {
        // The completion page has a single button. buttonWidth_ is not worked out again, so it
        // keeps the width fitted for two.
        buttonResults_ = {Dialog::BUTTON_OK};
        buttonTexts_ = {LT("了解")};
        SetSoftLabel("", "");
    }
}

void AccountDeleteForm::StartThread(int thMode) {
    SetSoftLabel("", "");
    thMode_ = thMode;
    // Set before the thread starts: set afterwards, it could overwrite the result of a quick
    // worker, and PollWorker would wait for good.
    thState_ = THSTATE_RUN;
    thException_ = nullptr;
    thError_ = nullptr;
    thread_ = Make<JThread>(Self(this));
    thread_->Start();
}

void AccountDeleteForm::Run() {
    const Finally end([this] { thread_ = nullptr; });
    try {
        if (thMode_ == THMODE_DELETE) {
            // The connection comes first, so an exception from it skips the wipe and leaves the
            // local records in place. A retry runs the whole sequence again, this call included.
            ServiceHooks::Get().ConnectUser(sendInfoOperationMode_, sendInfoOther_);
            const Ref<RecordStore> store = RecordStore::OpenRecordStore(SAVE_STORE);
            store->RemoveAllRecord();
            store->Dispose();
            if (deleteFunc_) deleteFunc_();
        }
        thState_ = THSTATE_SUCCEED;
    } catch (const Exception& error) {
        // The error is stored before the state changes, because PollWorker acts as soon as the
        // state is no longer THSTATE_RUN.
        thException_ = std::current_exception();
        thError_ = error.ToString();
        thState_ = THSTATE_FAILURE;
        Log::Info(error);
    }
}

bool AccountDeleteForm::Update() {
    LibraryFormBase::Update();
    // A dialog found here is taken as already answered, which relies on this form not being
    // updated while the dialog is on top. The exchange makes sure that one answer is handled once.
    if (const Ref<DialogForm> retry = std::exchange(dialogForm_, nullptr)) {
        if (retry->result_ != Dialog::BUTTON_YES) {
            Pop();
            return true;
        }
        // Entering the page again is what starts a new worker; page_ never left it after the
        // failure.
        ChangePage(PAGE_3_DELETE);
    }
    frame_ = (frame_ + 1) % FRAME_MAX;
    // A deletion that is under way can be neither called off nor begun again.
    if (page_ != PAGE_3_DELETE) HandleKeys();
    PollWorker();
    return true;
}

void AccountDeleteForm::HandleKeys() {
    if (!IsPushSelect()) {
        if (IsPushBack()) GoBack();
    } else if (page_ == PAGE_4_EXIT) {
        result_ = RESLUT_DELETE;
        formManager_->RemoveAllForms();
    } else if (select_ == SELECT_NO) {
        GoBack();
    } else if (page_ != PAGE_1_FOURCORNERS || AreLocksOpen()) {
        // The cursor can stay on the delete button after a lock was closed again; the four open locks are the
        // player's confirmation, so the select key must not step past them to the deletion either.
        ChangePage(page_ + 1);
    }
}

void AccountDeleteForm::GoBack() {
    if (page_ == PAGE_0_SELECT) {
        Pop();
    } else {
        ChangePage(page_ - 1);
    }
}

void AccountDeleteForm::PollWorker() {
    if (thState_ == THSTATE_RUN) return;
    // Taking the result resets the state, so one outcome changes the page or opens a dialog once
    // and not on every update. With no worker started, the outcome is THSTATE_NONE and matches
    // neither case.
    const int outcome = std::exchange(thState_, THSTATE_NONE);
    thException_ = nullptr;
    if (thMode_ != THMODE_DELETE) return;
    if (outcome == THSTATE_SUCCEED) ChangePage(PAGE_4_EXIT);
    if (outcome == THSTATE_FAILURE) {
        dialogForm_ =
            Make<DialogForm>(Dialog::DIALOG_YESNO, LT("メッセージ"), LT("エラーが発生しました<br>リトライしますか？"));
        Push(dialogForm_);
    }
}

bool AccountDeleteForm::AreLocksOpen() const {
    // True in lock_ means closed, so all are open when no true is left.
    return std::find(lock_.begin(), lock_.end(), true) == lock_.end();
}

int AccountDeleteForm::GetTouchValue(int type, int index) {
    return TypeOf(type) == VALUE_BOOL ? At(lock_, index) : LibraryFormBase::GetTouchValue(type, index);
}

void AccountDeleteForm::SetTouchValue(int type, int value) {
    // Here the value is the number of a lock and not its new state: 2 flips lock_[2], closing it
    // again if it was open.
    if (TypeOf(type) == VALUE_BOOL) At(lock_, value) = !At(lock_, value);
    LibraryFormBase::SetTouchValue(type, value);
}

bool AccountDeleteForm::OnTouchEvent(TouchEvent& e) {
    if (e.component->id == TOUCH_ID_DLGCMD) {
        OnTouchDlgCmd(e.type, e.component->value, e);
    } else if (e.component->id == TOUCH_ID_SWITCH) {
        OnTouchLock(e.type, e.component->value, e);
    }
    return false;
}

void AccountDeleteForm::OnTouchLock(int type, int v, TouchEvent& e) {
    // Reacts to the release alone, so the press before it does not flip the lock as well.
    if (type == TouchEvent::TYPE_UP) Set(v, e.component);
}

void AccountDeleteForm::Draw(Graphics& g) {
    LibraryFormBase::Draw(g);
    const ScreenOrigin origin(g);
    const SizeF screen = GetRenderSize(g);
    Shade(g, screen, SHADE_BLACK);

    const float x = screen.Width / 2 - windowSize_.Width / 2;
    const float y = screen.Height / 2 - windowSize_.Height / 2;
    DrawWindow(g, x, y, windowSize_.Width, windowSize_.Height, LT(TITLE_MESSAGE));
    textLay_->Draw(g, x + MESSAGE_LEFT, y + MESSAGE_TOP);

    // Stands apart from the chain below because the first page shows both the password and the
    // button row. The locks page draws its own button, and the progress page offers none.
    if (page_ == PAGE_0_SELECT) DrawPassword(g, x + MESSAGE_LEFT, y + MESSAGE_LEFT + textLay_->GetHeight());
    if (page_ == PAGE_1_FOURCORNERS) {
        DrawLocks(g, x, y);
    } else if (page_ == PAGE_3_DELETE) {
        Quorvellib::DrawConnectingAnim(g, false);
    } else {
        const ButtonRow row{x, windowSize_.Width, y + windowSize_.Height - BUTTON_ROW_RISE, buttonWidth_};
        row.Draw(g, buttonTexts_, select_, TOUCH_ID_DLGCMD);
    }
}

void AccountDeleteForm::DrawPassword(Graphics& g, float x, float y) {
    String text = Labelled(PAGE_0_MESSAGE_PASSWORD, MakePassword());
    if (std::ranges::count(PRODUCTS_WITH_REQUEST_ID, Config::PID) > 0) {
        text += "<br>" + Labelled(PAGE_0_MESSAGE_DELETE_ID, ServiceHooks::Get().GetUserId());
    }
    g.DrawString2(text, x, y, Graphics::ANCHOR_TOP_LEFT, TEXT_COLOR);
}

void AccountDeleteForm::DrawLocks(Graphics& g, float x, float y) {
    for (int i = 0; i < std::ssize(lock_); i++) {
        // The column is i % 2 and the row i / 2: lock 3 lies at 16 + 181 = 197 across and 100 + 80
        // = 180 down from the window's corner. Its touch square of 64 is centred there, starting
        // at 165 and 148.
        const float lockX = x + LOCKS.X + LOCKS.Width * (i % 2);
        const float lockY = y + LOCKS.Y + LOCKS.Height * (i / 2);
        AddTouch(TOUCH_ID_SWITCH, ToInt(lockX) - LOCK_TOUCH_SIDE / 2, ToInt(lockY) - LOCK_TOUCH_SIDE / 2,
                 LOCK_TOUCH_SIDE, LOCK_TOUCH_SIDE, VALUE_BOOL + i, nullptr);
        const MatrixScope halved(g, 0.5f);
        (lock_[i] ? Quorvellib::Linked() : Quorvellib::Unlinked())->Draw(g, lockX, lockY);
    }

    const float buttonX = x + (windowSize_.Width - buttonWidth_) / 2;
    const float buttonY = y + DELETE_BUTTON_TOP;
    DrawButton(g, buttonX, buttonY, buttonWidth_, LT(TITLE_MESSAGE), AreLocksOpen());
    // The button can be touched only while all four locks are open, the same condition that
    // HandleKeys sets for the select key. The area is added during drawing, so it follows the
    // locks from one draw to the next.
    if (AreLocksOpen()) ButtonRow::AddTouch(TOUCH_ID_DLGCMD, buttonX, buttonY, buttonWidth_, SELECT_YES);
}

}  // namespace quorvel
