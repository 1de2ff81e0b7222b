/*
 * Steps through the start of the game one state a frame, and ends by making `nextForm_` current
 * and popping itself. The state set before `Init` picks one of three uses: the ordinary splash,
 * the arcade splash, or a check on resuming whether the iCloud data has changed. That check runs
 * on a worker, which reports through `tagChange_` and `th_`. States that ask a question are passed
 * through twice: first to push `dialogForm_`, then to read its answer and clear it.
 */
#include "framework/platform/splash_form.h"

#include "framework/app/form_manager_base.h"
#include "framework/app/surface_base.h"
#include "framework/base/config.h"
#include "framework/base/graph.h"
#include "framework/base/log.h"
#include "framework/platform/dialog.h"
#include "framework/platform/dialog_form.h"
#include "framework/platform/library_window.h"
#include "framework/platform/plugin_services.h"
#include "framework/platform/quorvellib.h"
#include "framework/platform/trophy.h"
#include "framework/render/seb.h"
#include "framework/text/text_layout.h"

namespace quorvel {
namespace {

using namespace LibraryWindow;

// `frame_` has to exceed this, so the splash ends in the 61st update.
constexpr int SPLASH_FRAMES = 60;
constexpr int AUTOSAVE_FRAMES = 120;
constexpr int MASCOT_DELAY = 3;
constexpr float OUTLINE_WIDTH = 0.5f;

// From the lower right corner.
constexpr host::Vector2 MASCOT{-24, -8};
// In a screen of 240 by 320 the caption's lower right corner is at (192, 306).
constexpr host::Vector2 CAPTION{-48, -14};
/// The notice ends this far above the middle, and the spinner turns this far below it.
constexpr int MIDDLE_GAP = 12;
constexpr int NOTICE_FONT_SIZE = 10;

constexpr const char* AUTOSAVE_NOTICE =
    "このゲームはオートセーブに対応しています。<br><br>このアイコンが表示されている間は<br>電源を切らないでください。";

// Ask this of an answered dialog only. Whatever is not `BUTTON_YES` counts as a no.
bool IsYes(const DialogForm& question) {
    return question.result_ == Dialog::BUTTON_YES;
}

}  // namespace

bool SplashForm::Init() {
    LibraryFormBase::Init();
    SetSoftLabel(nullptr, nullptr);
    // Kept so that `Finish` can put the drawing setting back as it was.
    saveAutoTextLayout_ = Graphics::IsAutoTextLayout();
    Graphics::SetAutoTextLayout(false);
    isInit_ = true;

    frame_ = 0;
    // Two starting states are respected; whatever else `state_` holds becomes the ordinary splash.
    if (state_ == STATE_RESUMECHECK) {
        SetSoftLabel("", SOFTLABEL_CANCEL);
        // The field is set before `Start`, since `Run` clears it at its end and `CheckResume`
        // takes a thread that is set to mean "still checking".
        th_ = Make<JThread>(Self(this));
        th_->Start();
    } else if (state_ == STATE_ARCADESPLASH) {
        QuorvelPlugin::StartArcadeSplash();
    } else {
        state_ = STATE_SPLASHWAIT;
    }
    return true;
}

bool SplashForm::Finish() {
    LibraryFormBase::Finish();
    SetSoftLabel("", "");
    // Without a previous `Init` there is no saved setting to restore.
    if (isInit_) Graphics::SetAutoTextLayout(saveAutoTextLayout_);
    return true;
}

void SplashForm::ChangeState(int state) {
    frame_ = 0;
    state_ = state;
}

void SplashForm::SetTrophyData(int trophyMax) {
    Trophy::SetData(trophyMax);
    // With `DEBUG` on, a maximum of -1 turns the skip on, and later calls keep it on. With `DEBUG`
    // off, trophies are not skipped.
    trophySkip_ = Config::DEBUG && (trophySkip_ || trophyMax == -1);
}

void SplashForm::Run() {
    // Runs after the line below it, so `tagChange_` is written before `th_` is cleared.
    // `CheckResume` relies on that order: it reads the flag once the thread is gone.
    const Finally end([this] { th_ = nullptr; });
    tagChange_ = QuorvelPlugin::iCloudCheckUpdateSync();
}

bool SplashForm::Update() {
    LibraryFormBase::Update();
    frame_++;
    UpdateState();
    return true;
}

void SplashForm::UpdateState() {
    switch (state_) {
        case STATE_SPLASHWAIT:
            if (frame_ > SPLASH_FRAMES) EndSplash(STATE_READY);
            break;
        case STATE_FADEIN:
            if (frame_ > FADE_MAX) ChangeState(STATE_TROPHYINIT);
            break;
        case STATE_CHECKBROKEN:
            CheckBroken();
            break;
        case STATE_TROPHYINIT:
            InitTrophies();
            break;
        // These three do no work here and cost one frame each.
        case STATE_CHECKSPACE:
        case STATE_CLOUDLOAD:
        case STATE_CLOUDWAIT:
            ChangeState(STATE_READY);
            break;
        case STATE_RESTART:
            AskRestart();
            break;
        case STATE_RESTORE:
            // After a yes in `CheckBroken` the dialog is already cleared, so the way leads to
            // `STATE_READY`.
            ChangeState(std::exchange(dialogForm_, nullptr) ? STATE_RESTART : STATE_READY);
            break;
        case STATE_AUTOSAVE:
            if (frame_ > AUTOSAVE_FRAMES) ChangeState(STATE_READY);
            break;
        case STATE_READY:
            // `nextForm_` must be set by now. The successor is named before this form leaves.
            formManager_->ChangeCurrentForm(nextForm_, false);
            Pop();
            break;
        case STATE_EXITGAME:
            TellToExit();
            break;
        case STATE_ARCADESPLASH:
            // No frame count here: the plugin decides when its splash is over.
            if (QuorvelPlugin::IsEndArcadeSplash()) EndSplash(STATE_CLOUDLOAD);
            break;
        case STATE_RESUMECHECK:
            CheckResume();
            break;
        default:
            break;
    }
}

// The common way out of both splashes, which also sets the outline width for the drawing that
// follows.
void SplashForm::EndSplash(int nextState) {
    ChangeState(nextState);
    Graphics::SetOutlineWidth(OUTLINE_WIDTH);
}

// With no dialog to read, the start simply goes on. A yes leads to the restore, and a no to the
// question in `AskRestart`.
void SplashForm::CheckBroken() {
    if (const Ref<DialogForm> answered = std::exchange(dialogForm_, nullptr)) {
        ChangeState(IsYes(*answered) ? STATE_RESTORE : STATE_RESTART);
    } else {
        ChangeState(STATE_READY);
    }
}

void SplashForm::InitTrophies() {
    Log::Info(Concat("trophySkip_(", trophySkip_, ")"));
    if (!trophySkip_) {
        Log::Info("QuorvelPlugin.TrophyInitialise[Start]");
        Trophy::Initialise();
        Log::Info("QuorvelPlugin.TrophyInitialise[End]");
    }
    ChangeState(STATE_CHECKBROKEN);
}

// The first pass asks and stays in the state; the next one reads the answer. This counts on the
// form not being updated while the dialog is open.
void SplashForm::AskRestart() {
    if (const Ref<DialogForm> answered = std::exchange(dialogForm_, nullptr)) {
        ChangeState(IsYes(*answered) ? STATE_READY : STATE_EXITGAME);
    } else {
        Ask(Make<DialogForm>(Dialog::DIALOG_YESNO, LT("メッセージ"),
                             LT("破損したセーブデータを削除して<br>ゲームを開始しますか？")));
    }
}

void SplashForm::TellToExit() {
    if (std::exchange(dialogForm_, nullptr)) {
        // Closing the notice brings the question back, so a player who keeps saying no goes round
        // between these two states until a yes.
        ChangeState(STATE_RESTART);
    } else {
        Ask(Make<DialogForm>(Dialog::DIALOG_INFO, "メッセージ", LT("ゲームを終了してください。")));
    }
}

void SplashForm::CheckResume() {
    // Tested first, because `tagChange_` is still set after the answer and would raise the
    // question again.
    if (const Ref<DialogForm> answered = std::exchange(dialogForm_, nullptr)) {
        if (IsYes(*answered)) {
            formManager_->RemoveAllForms();
        } else {
            Pop();
        }
    } else if (th_) {
        // While the worker runs, cancel is the one way out; it pops the form without waiting for
        // the result.
        if (!IsPushSoftLabel(SOFTLABEL_CANCEL, 0)) return;
        th_ = nullptr;
        Pop();
    } else if (tagChange_) {
        Log::Info("STATE_RESUMECHECK    Change Dialog");
        const String buttons = Concat(LT(ICLOUD_YES_RECEIVE), ",", LT(ICLOUD_NO_CONTINUE));
        Ask(Make<DialogForm>(Dialog::DIALOG_YESNO, LT("メッセージ"), LT(ICLOUD_UPDATE_MESSAGE), buttons, true));
        dialogForm_->SetDrawBG(false);
    } else {
        Log::Info("STATE_RESUMECHECK    No Change Pop");
        Pop();
    }
}

void SplashForm::Ask(Ref<DialogForm> question) {
    dialogForm_ = std::move(question);
    // Pushed from the field, as the parameter is empty after the move. The field keeps the dialog
    // within reach for its answer.
    Push(dialogForm_);
}

void SplashForm::Draw(Graphics& g) {
    LibraryFormBase::Draw(g);
    const int width = view_->GetGameWidth();
    const int height = view_->GetGameHeight();
    g.FillRect(0, 0, width, height, colorBG_);

    if (state_ == STATE_RESUMECHECK) {
        Quorvellib::DrawConnectingAnim(g, width / 2, height / 2 + MIDDLE_GAP, false);
    } else if (state_ != STATE_SPLASHWAIT || frame_ >= MASCOT_DELAY) {
        Quorvellib::Mopsel()->Draw(g, width + MASCOT.x, height + MASCOT.y);
        g.SetColor(colorFont_);
        g.DrawStringBold(LT("システム準備中"), width + CAPTION.x, height + CAPTION.y, colorBold_,
                         Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM);
    }
    if (state_ == STATE_AUTOSAVE) {
        const FontScope font(g, NOTICE_FONT_SIZE);
        TextLayout::Draw(g, AUTOSAVE_NOTICE, width / 2, height / 2 - MIDDLE_GAP, colorFont_,
                         Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
    }
    // Drawn last, to lie over everything above. Its strength follows `frame_`, which `ChangeState`
    // set to 0 on entry.
    if (state_ == STATE_FADEIN) Shade(g, Size(width, height), Graph::Easing(SHADE_BLACK, 0, FADE_MAX, frame_, 0));
}

}  // namespace quorvel
