/*
 * Drives the hand-over to the club app and the screens around it. Update feeds a growing step
 * number to Step, which may start a worker; while that runs, Update only counts frames, and its
 * outcome in job_ is then settled by Conclude. For the bonus screen the worker runs
 * LaunchBonusFlow, where HandOver closes an open club app, sends the request, and credits the
 * bonus that comes back. The worker and the UI thread meet in job_, error_ and the static close_.
 */
#include "game/online/install_form.h"

#include <algorithm>
#include <array>

#include "framework/app/canvas.h"
#include "framework/base/boxed.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/io/intent_util.h"
#include "framework/platform/plugin_services.h"
#include "framework/platform/quorvel_club.h"
#include "framework/platform/web_box.h"
#include "game/core/soft_labels.h"
#include "game/online/ib_helper.h"
#include "game/online/my_install.h"
#include "game/online/online_drawing.h"
#include "game/online/quorvel_service.h"
#include "game/screen/form_manager.h"

namespace game {
namespace {

using IbHelper::IBHELPER_ACTIVITY_NOT_FOUND_EXCEPTION;
using IbHelper::IBHELPER_BAD_RESPONSE;

// Three outcomes: not answered at all, answered without an item (a refusal or unreadable data),
// and answered with an item to credit.
struct ClubAnswer {
    bool answered = false;
    IbResult result;
    Ref<BonusItem> item;
};

/// The hand-over itself, which answers with its result and bonus in place of calling a listener. Success without a
/// bonus that can be read is no success.
ClubAnswer AskClub(const Bytes& request) {
    Array<String> reply;
    try {
        reply = QuorvelPlugin::LaunchBonusFlow(IntentUtil::PackSendData(request), InstallManager::REQUEST_CODE);
    } catch (const FormatException&) {
        return {};  // The hub app gave no answer.
    }
    const IbResult result{JInteger::ParseInt(reply[0]), reply[1]};
    // A refusal without data keeps its own code and message. Anything else goes on to decoding,
    // where an exception replaces the club app's code with IBHELPER_BAD_RESPONSE.
    if (reply[2].IsNull() && !result.IsSuccess()) return {true, result, nullptr};
    try {
        return {true, result, Make<BonusItem>(IntentUtil::UnpackReceivedData(reply[2]))};
    } catch (const Exception& e) {
        constexpr const char* UNREADABLE = "Failed to read install bonus data.";
        IbHelper::LogError(Concat(UNREADABLE, " ", e.ToString()));
        return {true, {IBHELPER_BAD_RESPONSE, UNREADABLE}, nullptr};
    }
}

/// A club app that is still open is given a moment to close. The waiting screen closes itself once `close_` is set:
/// popping the top form from this thread instead could close whatever window has opened above it meanwhile.
void CloseClub() {
    constexpr int CLOSING_MS = 1000;
    if (!QuorvelClub::FinishActivity()) return;
    // The flag is static and still true from the last call. Left so, Step would pop the new
    // waiting screen at its first update.
    InstallForm::close_ = false;
    FormManager& forms = FormManager::GetInstance();
    forms.Push(InstallForm::MakeInstallBootWait(nullptr));
    forms.DrawAllForms();
    JThread::Sleep(CLOSING_MS);
    InstallForm::close_ = true;
}

}  // namespace

/// The service client is saved at the end, whatever the answer.
bool InstallManager::LaunchBonusFlow() {
    QuorvelService& service = QuorvelService::GetInstance();
    service.SetReserveSaveEnable(false);
    // Runs after the Save below on either path, so the switch is turned on again even when
    // HandOver throws.
    const Finally allowSaves([&service] { service.SetReserveSaveEnable(true); });
    bool answered = false;
    try {
        answered = HandOver();
    } catch (const Exception&) {
        service.Save();
        throw;
    }
    service.Save();
    return answered;
}

bool InstallManager::HandOver() {
    CloseClub();
    // Cleared before asking, so that a call without an answer does not leave the previous outcome
    // standing.
    ibResult_ = {};
    ibBonus_ = nullptr;
    const ClubAnswer answer = AskClub(WriteSendData(nullptr));
    if (!answer.answered) return false;
    ibResult_ = answer.result;
    // Has to be stored before ExecuteApplyBonus: Provisioning notes a bonus as credited only if it
    // is this very object.
    ibBonus_ = answer.item;

    if (answer.result.response_ == IBHELPER_ACTIVITY_NOT_FOUND_EXCEPTION) {
        FormManager::GetInstance().Push(Make<InstallForm>(InstallForm::TYPE_NO_INSTALL));
    }
    // The item decides, not the response code. Without one the worker ends as failed, with the
    // code and message as the error text, also after the no-install screen was pushed.
    if (!answer.item) throw IOException(Concat(answer.result.response_, ",", answer.result.message_));
    ExecuteApplyBonus(answer.item);
    return true;
}

Ref<InstallForm> InstallForm::CreateWeb(const String& url, const String& /*postData*/) {
    const auto form = Make<InstallForm>(TYPE_WEB_VIEW);
    form->url_ = url;
    return form;
}

bool InstallForm::Update() {
    MyFormBase::Update();
    untilActiveHide_ = false;
    // Nothing below happens during a job: no step is used up, no key is read, and the outcome
    // waits for the next update.
    if (job_ == Job::Running) {
        threadFrame_++;
        return true;
    }
    Canvas& canvas = Canvas::GetInstance();
    const int directions = static_cast<int>(
        std::ranges::count_if(std::array{Canvas::KEY_LEFT, Canvas::KEY_UP, Canvas::KEY_RIGHT, Canvas::KEY_DOWN},
                              [&canvas](int key) { return canvas.CheckKeyState(key); }));
    if (directions > 1) canvas.ClearKeyBuffer();
    loopCounter_ = NextCount(loopCounter_);
    if (type_ == TYPE_BOOT_WAIT) frame_ = NextCount(frame_);
    // The number rises only on updates without a job, so each step runs once. The bonus screen
    // saves at step 0 and hands over at step 1.
    if (job_ == Job::None) Step(processStep_++);
    if (job_ == Job::Succeeded || job_ == Job::Failed) Conclude();
    const bool canLeave = job_ == Job::None && (type_ == TYPE_INSTALL_BONUS || type_ == TYPE_WEB_VIEW);
    SetSoftLabel(SOFT_NONE, canLeave ? SOFT_MODORU : SOFT_NONE, NO_LABEL, NO_LABEL);
    if (canLeave && IsBackPressed()) Pop();
    return true;
}

void InstallForm::Step(int step) {
    switch (type_) {
        case TYPE_INSTALL_BONUS:
            if (step == 0) QuorvelService::GetInstance().SaveAll();
            if (step == 1) StartWorker([] { return MyInstall::GetInstance().LaunchBonusFlow(); });
            return;
        case TYPE_NO_INSTALL:
            if (step == 1 && !Canvas::OpenBrowser(QuorvelPlugin::GetClubSiteUrl())) Push(LT("通信に失敗しました"));
            break;
        case TYPE_BOOT_WAIT:
            if (close_) {
                Pop();
                return;
            }
            if (step == 0) StartWorker([] { return true; });
            return;
        case TYPE_WEB_VIEW:
            if (step == WEB_VIEW_STEP_SHOW) {
                GameView& view = GameView::GetInstance();
                // Multiplied before dividing to keep whole-number precision. A view 400 wide gives
                // a box of 380, placed 10 from the left edge.
                const int width = view.GetGameWidth() * 95 / 100;
                const int height = view.GetGameHeight() * 80 / 100;
                web_ = WebBox::Create(nullptr, WebBoxFlags::None);
                web_->SetViewRect(RefOf(view), (view.GetGameWidth() - width) / 2, (view.GetGameHeight() - height) / 2,
                                  width, height);
                web_->LoadUrl(url_);
            }
            if (step == WEB_VIEW_STEP_CLOSE) web_->Dispose();
            break;
    }
    // Reached only by the cases that break: the no-install and web screens close at their third
    // step, while the other two return before this.
    if (step == 2) Pop();
}

void InstallForm::StartWorker(std::function<bool()> work) {
    // Set before the thread starts, or the result of a quick worker would be overwritten and the
    // form would wait forever.
    job_ = Job::Running;
    threadFrame_ = 0;
    error_ = "";
    // The worker holds a reference to the form, so the form outlives its removal from the screen
    // until the work ends.
    Make<JThread>(ThreadStart([form = RefOf(*this), work = std::move(work)] {
        try {
            form->job_ = work() ? Job::Succeeded : Job::Failed;
        } catch (const Exception& e) {
            // The text is written before job_, because Conclude logs it once it sees the failure.
            // Work that just returns false leaves it empty.
            form->error_ = e.ToString();
            form->job_ = Job::Failed;
        }
    }))->Start();
}

void InstallForm::Conclude() {
    const Job ended = std::exchange(job_, Job::None);
    if (ended == Job::Failed) Log::Info(error_);
    if (ended == Job::Succeeded && type_ == TYPE_BOOT_WAIT) QuorvelService::GetInstance().SaveAll();
    // Asked after the bonus was noted, so this holds only if the latest receipt is still from an
    // earlier local day.
    if (ended == Job::Succeeded && type_ == TYPE_INSTALL_BONUS && MyInstall::GetInstance().EnableTodayBonus())
        Push(MakeInstallBootWait(nullptr));
    Pop();
}

void InstallForm::Draw(Graphics& g) {
    constexpr int BELOW_MAIN_BAR = 13;
    constexpr int SETTLING_FRAMES = 2;
    constexpr int SETTLING_MS = 50;
    FormManager& forms = FormManager::GetInstance();
    const Ref<FormBase> bottom = forms.GetDownForm();
    const ScopedWindowOrigin origin(g, bottom && bottom->GetId() == FORMID_ROOM ? BELOW_MAIN_BAR : 0);
    if (job_ != Job::Running || !Active()) return;
    forms.DrawLoading(g, 128, Graphics::BLACK, "Loading");
    // The first frames of the hand-over leave the worker its time, and the screens behind are drawn again once.
    if (threadFrame_ == 0) forms.DrawAllForms();
    // StartWorker puts the count at 0 and Update raises it, so only draws at counts 0 and 1 are
    // slowed.
    if (threadFrame_ < SETTLING_FRAMES) {
        JThread::Yield();
        JThread::Sleep(SETTLING_MS);
    }
}

}  // namespace game
