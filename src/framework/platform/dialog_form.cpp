/*
 * Sizes, draws and runs a window with a message and a row or column of buttons. The constructor
 * settles the buttons first, as width and height depend on their number; ResizeWindow then builds
 * the text layout that ShowMessage writes to. Update moves the cursor and turns a key into an
 * answer, but Answer only marks the form as ended, and the next update pops it. Finish hands the
 * result to the owner, while dialogResult_, shared by all dialog forms, keeps the answer for
 * callers that have no owner.
 */
#include "framework/platform/dialog_form.h"

#include <numeric>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/base/config.h"
#include "framework/base/string_util.h"
#include "framework/io/record_store.h"
#include "framework/platform/dialog.h"
#include "framework/platform/library_window.h"
#include "framework/text/text_layout.h"

namespace quorvel {
namespace {

using namespace LibraryWindow;

constexpr int MESSAGE_LEFT = 8;
constexpr int MESSAGE_TOP = 31;
constexpr int LINE_HEIGHT = 12;
/// The space that the lines of a message share between them.
constexpr int SHARED_LINE_SPACE = 24;
/// What a window needs beside its message and its buttons.
constexpr int FIXED_HEIGHT = 37;
constexpr int LANDSCAPE_MARGIN = 20;
constexpr int PORTRAIT_MARGIN = 60;

constexpr int COLUMN_BUTTON_W = 192;
constexpr int COLUMN_TOUCH_ABOVE = 2;
/// The areas at both ends of a column reach this much further.
constexpr int COLUMN_TOUCH_END = 12;

// Presses of the key 0, on a desktop build.
constexpr int DELETION_WARNING_PRESS = 5;
constexpr int DELETION_PRESS = 10;
constexpr int SAVE_STORE = 0;

}  // namespace

DialogForm::DialogForm(int type, const String& title, const String& message, const String& cmds, bool cmdsVertical)
    : LibraryFormBase(FORMID_DIALOG), cmdsVertical_(cmdsVertical), title_(title + ""), message_(message + "") {
    // Resets the shared result, so GetResult gives -99 rather than an earlier dialog's answer
    // until this form is answered.
    dialogResult_ = RESULT_NONE;
    SetUpButtons(type, cmds);
    buttonWidth_ = cmdsVertical ? COLUMN_BUTTON_W : ButtonRow::FitWidth(DEFAULT_WINDOW_W, buttonTexts_.Length());
    ResizeWindow(DEFAULT_WINDOW_W, ChooseHeight(), AUTO_LINE_SPACE);
}

void DialogForm::Start(int type, const String& title, const String& message, const String& cmds) {
    FormManagerBase::GetInstance()->Push(Make<DialogForm>(type, title, message, cmds, false));
}

// Looks at the top form alone, so another kind of form pushed over a dialog also makes this true,
// as does having no top form.
bool DialogForm::IsEnd() {
    const Ref<FormBase> top = FormManagerBase::GetInstance()->GetTopForm();
    return !top || top->GetId() != FORMID_DIALOG;
}

void DialogForm::SetUpButtons(int type, const String& cmds) {
    if (type == Dialog::DIALOG_YESNO) {
        buttonTexts_ = {LT("はい"), LT("いいえ")};
        buttonResults_ = {Dialog::BUTTON_YES, Dialog::BUTTON_NO};
    } else if (type == Dialog::DIALOG_YESNOCANCEL) {
        buttonTexts_ = {LT("はい"), LT("いいえ"), LT("中止")};
        buttonResults_ = {Dialog::BUTTON_YES, Dialog::BUTTON_NO, Dialog::BUTTON_CANCEL};
    } else {
        buttonTexts_ = {LT("了解")};
        buttonResults_ = {Dialog::BUTTON_OK};
    }
    if (cmds.IsNull()) return;

    buttonTexts_ = StringUtil::Split(cmds, ",");
    // The yes/no types keep the results set above, so the texts "Save,Discard" with DIALOG_YESNO
    // still answer BUTTON_YES and BUTTON_NO. Types beyond DIALOG_YESNOCANCEL answer with the
    // button's index: "A,B,C" gives 0, 1 and 2.
    if (type > Dialog::DIALOG_YESNOCANCEL) {
        buttonResults_ = Array<int>(buttonTexts_.Length());
        std::iota(buttonResults_.begin(), buttonResults_.end(), 0);
    }
}

/// All of the window's height that is not the message's.
int DialogForm::GetChromeHeight() const {
    // A row gives 37 + 21 = 58, a column of three buttons 37 + 3 * 21 = 100.
    return FIXED_HEIGHT + BUTTON_H * (cmdsVertical_ ? buttonTexts_.Length() : 1);
}

int DialogForm::CountLines() const {
    return message_.Replace("<br>", "\n").Split(u'\n').Length();
}

int DialogForm::ChooseLineSpace() const {
    // More lines stand closer together: three get 24 / 3 = 8 each, if LINE_SPACE allows that much,
    // and thirty get 24 / 30 = 0, raised to 1.
    return std::clamp(SHARED_LINE_SPACE / CountLines(), 1, LINE_SPACE);
}

int DialogForm::ChooseHeight() const {
    const int wanted = GetChromeHeight() + CountLines() * (ChooseLineSpace() + LINE_HEIGHT);
    if (!IApplication::instance_) return wanted;
    const SizeF screen = GetScreenSize();
    // A square screen counts as portrait: 240 by 240 allows a height of 180, while 480 by 270
    // allows 250. Without an application there is no screen to ask, so the wanted height stands.
    return std::min(wanted, ToInt(screen.Height) - (screen.Width > screen.Height ? LANDSCAPE_MARGIN : PORTRAIT_MARGIN));
}

void DialogForm::ResizeWindow(int windowW, int windowH, int lineSpace) {
    windowSize_ = {windowW, windowH};
    // The message gets what the margins and buttons leave: a window of 200 by 154 with one row of
    // buttons leaves 184 by 96. The height passed in must therefore exceed GetChromeHeight.
    messageSize_ = {windowW - 2 * MESSAGE_LEFT, windowH - GetChromeHeight()};
    textLay_ = Make<TextLayout>(true, true);
    textLay_->SetSize(messageSize_.Width, messageSize_.Height);
    textLay_->SetLineSpace(lineSpace == AUTO_LINE_SPACE ? ChooseLineSpace() : lineSpace);
    textLay_->SetColor(TEXT_COLOR);
    ShowMessage(message_);
}

// Replaces the text within the existing layout; the window keeps its size, however many lines the
// new message has.
void DialogForm::ShowMessage(const String& message) {
    message_ = message;
    textLay_->SetText(message_);
    textLay_->Flush();
}

bool DialogForm::Init() {
    LibraryFormBase::Init();
    select_ = 0;
    frame_ = 0;
    SetSoftLabel("", SOFTLABEL_BACK);
    return true;
}

bool DialogForm::Update() {
    LibraryFormBase::Update();
    // An answer given in one update takes effect here in the next, before any key is read, so a
    // closing dialog cannot be answered twice by its own update.
    if (end_) {
        Pop();
        return true;
    }
    frame_ = (frame_ + 1) % FRAME_MAX;
    MoveCursor();
    // Select comes before back: when both are pressed in one step, the button under the cursor
    // wins.
    if (IsPushSelect()) {
        Decide();
        return true;
    }
    if (Config::APPLI_TYPE == Config::APPLITYPE_STEAM && canvas_->CheckKeyPulse(Canvas::KEY_0)) CountTowardDeletion();
    if (IsPushBack()) Back();
    return true;
}

void DialogForm::MoveCursor() {
    const int count = buttonTexts_.Length();
    if (count < 2) return;
    // A successful step back ends the move, so one update never steps both ways.
    if (StepCursor(cmdsVertical_ ? Canvas::KEY_UP : Canvas::KEY_LEFT, select_, -1, count)) return;
    StepCursor(cmdsVertical_ ? Canvas::KEY_DOWN : Canvas::KEY_RIGHT, select_, 1, count);
}

/// The way out for a player whose save keeps the game from starting.
void DialogForm::CountTowardDeletion() {
    removeCount_++;
    // Presses 1 to 4 show nothing, press 5 announces 5 more, press 9 announces 1, and press 10
    // deletes. Later presses match neither branch, so the deletion runs once for each form.
    if (removeCount_ == DELETION_PRESS) {
        RecordStore::OpenRecordStore(SAVE_STORE)->RemoveAllRecord();
        ShowMessage("セーブデータを削除しました");
    } else if (removeCount_ >= DELETION_WARNING_PRESS && removeCount_ < DELETION_PRESS) {
        // The layout scales its text down, so the two-line countdown fits the window as it stands.
        ShowMessage(Concat("セーブデータ削除まで\nあと ", DELETION_PRESS - removeCount_, "回"));
    }
}

void DialogForm::Decide() {
    // Finish sets the results to null, and custom texts can outnumber them; in both cases the
    // press is ignored and the dialog stays as it is.
    if (buttonResults_ && select_ >= 0 && select_ < buttonResults_.Length()) Answer(buttonResults_[select_]);
}

void DialogForm::Answer(int result) {
    result_ = result;
    dialogResult_ = result;
    end_ = true;
}

void DialogForm::Draw(Graphics& g) {
    LibraryFormBase::Draw(g);
    if (end_) return;
    const ScreenOrigin origin(g);
    const SizeF screen = GetRenderSize(g);
    if (bgDraw_) Shade(g, screen, SHADE_DARK);

    const float x = screen.Width / 2 - windowSize_.Width / 2;
    const float y = screen.Height / 2 - windowSize_.Height / 2;
    DrawWindow(g, x, y, windowSize_.Width, windowSize_.Height, title_);
    textLay_->Draw(g, x + MESSAGE_LEFT, y + MESSAGE_TOP);

    // The last button reaches one pixel below the window's edge: with y at 70 and a height of 100,
    // it starts at 150 and ends at 171.
    const float buttonY = y + windowSize_.Height + 1 - BUTTON_H;
    if (cmdsVertical_ && buttonTexts_.Length() >= 2) {
        DrawColumn(g, x + (windowSize_.Width - buttonWidth_) / 2, buttonY);
    } else {
        ButtonRow{x, windowSize_.Width, buttonY, buttonWidth_}.Draw(g, buttonTexts_, select_, ID_DLGCMD);
    }
}

void DialogForm::DrawColumn(Graphics& g, float x, float lastY) {
    const int last = buttonTexts_.Length() - 1;
    for (int i = 0; i <= last; i++) {
        // Counts up from the last button: with lastY at 150, three buttons stand at 108, 129 and
        // 150.
        const float y = lastY - BUTTON_H * (last - i);
        DrawButton(g, x, y, buttonWidth_, buttonTexts_[i], i == select_);
        const int above = i == 0 ? COLUMN_TOUCH_END : 0;
        const int below = i == last ? COLUMN_TOUCH_END : 0;
        // The areas meet without a gap or an overlap. For buttons at 108, 129 and 150 they cover
        // 94 to 127, 127 to 148 and 148 to 181, and the value carries the button's index.
        AddTouch(ID_DLGCMD, ToInt(x), ToInt(y) - COLUMN_TOUCH_ABOVE - above, buttonWidth_, BUTTON_H + above + below,
                 VALUE_SELECT | i, nullptr);
    }
}

bool DialogForm::Finish() {
    LibraryFormBase::Finish();
    end_ = true;
    textLay_ = nullptr;
    buttonResults_ = nullptr;
    buttonTexts_ = nullptr;
    // The owner is taken out of the field before it is called, so a repeated Finish does not tell
    // it twice. If nothing was answered, it receives RESULT_NONE.
    if (const Ref<Dialog> owner = std::exchange(owner_, nullptr)) owner->Finish(result_);
    return true;
}

}  // namespace quorvel
