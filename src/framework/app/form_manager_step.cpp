// The form stack's step, with the events, controls and locks around it.
#include <algorithm>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/service_hooks.h"
#include "framework/app/sound_player.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/base/profiler.h"
#include "framework/io/save_recorder.h"
#include "framework/platform/dialog.h"
#include "framework/platform/fep_panel.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/platform/web_box.h"

namespace quorvel {
namespace {

constexpr int SECOND = 1000;
constexpr int LOADING_FPS = 120;
constexpr int HIDDEN_SLEEP_MILLIS = 100;
/// After a stack change by another thread, before the loop looks for the next request.
constexpr int64_t SYNCHRONIZE_PAUSE_MILLIS = 10;
constexpr int SLOW_MOTION_STEPS = 20;
constexpr int64_t VIBRATION_MILLIS = 50;
constexpr int MAX_CATCH_UP_FRAMES = 2;
/// A step that is all but two frames late counts as that.
constexpr float CATCH_UP_TOLERANCE = 0.1f;
/// Engines before this version cannot pace the frames.
constexpr int FIRST_PACING_VERSION = 540;

int64_t Now() {
    return JSystem::CurrentTimeMillis();
}

Ref<Dialog> MakeTerminationDialog() {
    const Ref<Dialog> dialog = Make<Dialog>(Dialog::DIALOG_YESNO, "確認");
    dialog->SetText("ゲームを終了します");
    return dialog;
}

void DispatchTouches() {
    if (const auto surfaces = IApplication::GetSurfaceManager()) surfaces->DoEvents();
}

/// Offers something to the live forms from the top down; true when one takes it.
bool OfferToForms(const Vector<Ref<FormBase>>& stack, const std::function<bool(FormBase&)>& offer) {
    for (int index = stack.Size() - 1; index >= 0; index--) {
        const Ref<FormBase> form = index < stack.Size() ? stack[index] : nullptr;
        if (form && form->IsAlive() && offer(*form)) return true;
    }
    return false;
}

}  // namespace

bool FormManagerBase::Execute() {
    try {
        while (!Step()) {
        }
    } catch (const Exception&) {
        // The save lock stays held until a later step ends, so that the half-made state is not saved.
        currentForm_ = nullptr;
        ServiceHooks::Get().EnableReserveSave();
        throw;
    }
    const Ref<FormBase> top = GetTopForm();
    const bool slowedByKey = Config::DEBUG_SLOW && Canvas::GetInstance().CheckKeyState(Canvas::KEY_ASTERISK);
    endUpdateTime_ = Now();
    endUpdateForm_ = top && top->IsAlive() && !slowedByKey ? top : nullptr;
    return true;
}

/// False asks to be run again in the same frame.
bool FormManagerBase::Step() {
    if (formStack_.IsEmpty() && !(Config::GUI_DIALOG && Dialog::Current())) return true;
    if (EndIfTerminating()) return true;
    if (!IApplication::GetCurrentApp().Visibe()) {
        Deactivate();
        SoundPlayer::GetInstance().Suspend();
        IApplication::Sleep(HIDDEN_SLEEP_MILLIS);
        return true;
    }

    PrepareStep();
    if (resume_) ResumeTopForm();
    ExecuteInitAndFinish();
    if (EndIfTerminating()) return true;
    // The step ends here without its end: the save lock is released by the next one.
    if (std::exchange(showTerminationDialog_, false) && AskTermination()) return true;
    ExecuteInitAndFinish();

    if (slow_ && ++slowCount_ % SLOW_MOTION_STEPS != 0) {
        Canvas::GetInstance().DecideKeyState();
        DispatchWithoutUpdate();
    } else if (pause_ || asyncThread_) {
        PreUpdate();
        DispatchWithoutUpdate();
    } else {
        if (!UpdateService()) return false;
        if (!IsUpdateHeld() && !UpdateTopForm()) return false;
        if (std::exchange(frameAdvance_, false)) SetPause(true);
    }
    EndStep();
    return true;
}

bool FormManagerBase::EndIfTerminating() {
    if (!IApplication::GetCurrentApp().IsTermination()) return false;
    StopAsyncThread();
    formStack_.Clear();
    return true;
}

void FormManagerBase::PrepareStep() {
    SoundPlayer::GetInstance().Resume();
    if (!std::exchange(surfaceInitialized_, true)) {
        if (const auto surfaces = IApplication::GetSurfaceManager()) surfaces->DoAdjustSurfaceLayout();
    }
    ServiceHooks::Get().UpdateNotifications();

    // The world's condition wait stands for the 1 ms polls: the same wait, woken at once by `UnlockUpdate`, and by a
    // lock taken again meanwhile, whose wait is noted afresh.
    while (lockUpdate_) {
        if (lockUpdateTime_ == 0) lockUpdateTime_ = Now();
        Thread::WaitUntil([this] { return !lockUpdate_ || lockUpdateTime_ == 0; });
    }
    // Strictly increasing, also when the clock stands still for more than one step or goes back: the background save
    // takes an unchanged start time to mean that no step has begun, and a start time that only stepped past an equal
    // one would come back to a value that it noted two steps before.
    updateStartTime_ = std::max(Now(), updateStartTime_ + 1);
    if (SaveRecorderBase* recorder = SaveRecorderBase::GetInstance()) recorder->Lock();
}

void FormManagerBase::ResumeTopForm() {
    const Ref<FormBase> top = GetTopForm();
    if (!top || !top->IsAlive()) return;
    if (RunPassHook(top, CallMethodType::Resume, " の Resume() で false が返されました。")) resume_ = false;
}

/// True when the step is to go no further.
bool FormManagerBase::AskTermination() {
    if (Config::GUI_DIALOG) {
        MakeTerminationDialog()->Show([self = Self(this)](int result) {
            if (result == Dialog::BUTTON_YES) self->AcceptTermination();
        });
        return true;
    }
    if (!DoTerminationDialog()) return false;
    AcceptTermination();
    return true;
}

bool FormManagerBase::DoTerminationDialog() {
    return MakeTerminationDialog()->Show() == Dialog::BUTTON_YES;
}

void FormManagerBase::AcceptTermination() {
    ProcessEvent(AppEvent{AppEventType::Exit});
    termination_ = true;
    RemoveAllForms();
}

void FormManagerBase::DispatchWithoutUpdate() {
    DispatchTouches();
    RunPassIfDue();
}

void FormManagerBase::DoTouchEvents() {
    if (!IApplication::GetSurfaceManager()) return;
    if (formStack_.IsEmpty() || GetTopForm()->GetProcessMode() == MODE_PREUPDATE) DispatchTouches();
    RunPassIfDue();
}

/// False when the service client has put another form on top.
bool FormManagerBase::UpdateService() {
    if (std::exchange(serviceUpdate_, true)) return true;
    const Ref<FormBase> top = GetTopForm();
    ServiceHooks::Get().Update();
    return top == GetTopForm();
}

/// Moves on the text entry and the frame wait, either of which can keep the top form from its update.
bool FormManagerBase::IsUpdateHeld() {
    for (int index = 0; index < GetFormsNum() - 1; index++) {
        formStack_[index]->continuousUpdate_ = 0;
    }
    if (const Ref<FepPanel> panel = FepPanel::current_) {
        if (panel->Update()) ExecuteInitAndFinish();
        if (Config::GUI_INPUTPANEL) {
            PreUpdate();
            return true;
        }
    }
    if (formStack_.IsEmpty()) return true;
    ProcWait();
    return IsWait();
}

/// False after an update: the step then runs again, and ends unless the form has asked for another.
bool FormManagerBase::UpdateTopForm() {
    while (!formStack_.IsEmpty()) {
        const Ref<FormBase> form = GetTopForm();
        if (form->GetProcessMode() == MODE_PREUPDATE) {
            if (IApplication::GetSurfaceManager()) {
                DispatchWithoutUpdate();
                if (IsWait()) break;
                if (form != GetTopForm()) continue;
            }
            PreUpdate();
            // A touch may have closed a form that cannot finish yet, or begun a change on a worker: the form then
            // keeps its finishing mode, where setting it to update would bring it back and lose the close.
            if (form->IsAlive()) form->SetProcessMode(MODE_UPDATE);
        }
        if (form->GetProcessMode() != MODE_UPDATE) break;

        const bool finishing = RunUpdates(form, CountUpdates(*form));
        if (!finishing) {
            form->continuousUpdate_++;
            return false;
        }
        ExecuteInitAndFinish();
        if (IsWait()) break;
    }
    return true;
}

int FormManagerBase::CountUpdates(const FormBase& form) {
    const bool stayedOnTop = endUpdateForm_ == &form;
    if (!stayedOnTop) frameRateBuf_ = 0;

    const int target = GetTargetFps();
    const bool hasOwnRate = form.updateFrameRate_ != FormBase::NO_RATE;
    const int rate = hasOwnRate ? form.updateFrameRate_ : target;
    int count = 1;
    if (hasOwnRate) {
        const int interval = Div(SECOND, rate);
        const int surplus = Div(SECOND, target) - interval + frameRateBuf_;
        frameRateBuf_ = Mod(surplus, interval);
        count = std::max(1, rate / target) + Div(surplus, interval);
    }

    const int64_t elapsed = Now() - endUpdateTime_;
    // Mend: a target rate of 0 (none set yet) would divide the cap by zero and end the step; nothing is caught up.
    if (stayedOnTop && form.frameSkip_ && elapsed < SECOND && target > 0) {
        const auto owed = static_cast<float>(std::min<int64_t>(elapsed, Div(MAX_CATCH_UP_FRAMES * SECOND, target)));
        count = std::max(count, ToInt(owed / static_cast<float>(Div(SECOND, rate)) + CATCH_UP_TOLERANCE));
    }
    return count;
}

/// True when the form has been popped or replaced meanwhile. A form that an update closed gets none of the updates
/// still owed to it in this step, though it stays on top until the finish pass: its update would do its closing work
/// again (a form that saves and changes to the next form as it closes would do both twice).
bool FormManagerBase::RunUpdates(const Ref<FormBase>& form, int count) {
    currentForm_ = form;
    for (int update = 0; update < count; update++) {
        frameSkipped_ = update > 0;
        if (form->GetProcessMode() == MODE_DRAW) form->SetProcessMode(MODE_UPDATE);
        const bool complete = FepPanel::current_ || DoMethod(*form, CallMethodType::Update, nullptr);
        if (complete && form->GetProcessMode() == MODE_UPDATE) form->SetProcessMode(MODE_DRAW);
        if (form != GetTopForm() || !form->IsAlive()) break;
    }
    frameSkipped_ = false;
    currentForm_ = nullptr;
    return form->GetProcessMode() == MODE_FINISH;
}

void FormManagerBase::EndStep() {
    if (SaveRecorderBase* recorder = SaveRecorderBase::GetInstance()) recorder->Unlock(true);
    if (std::exchange(waitLateUpdate_, false)) Thread::NotifyAll();
    OnUpdated();
    serviceUpdate_ = false;

    // The end stops this wait too: a worker that holds the loop is aborted before it lets it go, and the exit would
    // hang. The world's condition wait stands for the 1 ms polls: the same order, woken at once.
    while (requestSynchronize_ && !Thread::IsAborting()) {
        synchronizing_ = true;
        Thread::NotifyAll();
        Thread::WaitUntil([this] { return !requestSynchronize_ || Thread::IsAborting(); });
        synchronizing_ = false;
        Thread::NotifyAll();
        Thread::Yield();
        Thread::Sleep(SYNCHRONIZE_PAUSE_MILLIS);
    }
    EndIfTerminating();
}

void FormManagerBase::OnUpdated() {
    if (std::exchange(softlabel_, true)) Canvas::GetInstance().UpdateSoftLabel();
    Canvas::BackLight(true);
    if (Now() - profilerTime_ >= SECOND) {
        Profiler::SecondUpdate();
        profilerTime_ = Now();
    }
    if (tagFps_ > 0) {
        if (manualFpsControl_ || QuorvelPlugin::GetTesselVarsion() < FIRST_PACING_VERSION) PaceFrame();
        oldTime_ = Now();
        CountFrame();
        if (vibeFlag_ == VIBE_REQUESTED) {
            Canvas::Vibrator(VIBRATION_MILLIS);
            vibeFlag_ = VIBE_SERVED;
        }
    }
    Updated();
}

void FormManagerBase::PaceFrame() {
    const int64_t period = SECOND / tagFps_;
    try {
        while (Now() - oldTime_ < period) {
            Thread::Sleep(0);
            if (const auto surfaces = IApplication::GetSurfaceManager()) surfaces->CheckScreenRotation();
        }
    } catch (const std::exception&) {
        // An interruption or any other error inside the wait only ends the wait.
    }
}

void FormManagerBase::CountFrame() {
    if (Now() - fpsTime_ < SECOND) {
        frameCount_++;
    } else {
        fps_ = std::max(std::exchange(frameCount_, 0), 1);
        fpsTime_ = Now();
    }
}

int FormManagerBase::GetTargetFps() const {
    if (IsFormChanging()) return LOADING_FPS;
    const Ref<FormBase> top = GetTopForm();
    return top && top->frameRate_ != FormBase::NO_RATE ? top->frameRate_ : tagFps_;
}

void FormManagerBase::Resume() {
    resume_ = true;
    if (const auto surfaces = IApplication::GetSurfaceManager()) surfaces->ClearTouchComponent();
    Canvas::GetInstance().ClearKeyBuffer();
}

void FormManagerBase::PreUpdate() {
    Canvas::GetInstance().DecideKeyState();
}

void FormManagerBase::SetPause(bool b) {
    pause_ = b;
    if (b) Deactivate();
}

void FormManagerBase::FrameAdvance() {
    if (!pause_) return;
    SetPause(false);
    frameAdvance_ = true;
}

void FormManagerBase::SetSlow(bool b) {
    if (b && !Config::DEBUG) return;
    slow_ = b;
    slowCount_ = 0;
}

void FormManagerBase::SetWait(int frame) {
    wait_ = frame;
    waitForm_ = GetCurrentForm();
}

void FormManagerBase::ProcWait() {
    if (wait_ < 1 || --wait_ > 0) return;
    OnWaitFinished();
    ExecuteInitAndFinish();
}

void FormManagerBase::ShowTerminationDialog() {
    showTerminationDialog_ = true;
    Deactivate();
}

void FormManagerBase::ProcessEvent(AppEventType type, std::vector<String> args) {
    if (!IApplication::instance_) return;
    if (const auto forms = IApplication::instance_->GetFormManager()) forms->ProcessEvent({type, std::move(args)});
}

void FormManagerBase::ProcessEvent(const AppEvent& evt) {
    if (evt.Type == AppEventType::Exit && std::exchange(notifiedExitEvent_, true)) return;
    OnProcessEvent(evt);
    OfferToForms(formStack_, [&](FormBase& form) { return form.ProcessEvent(evt); });
}

void FormManagerBase::ProcessBackKey(bool terminate) {
    if (const Ref<WebBox> page = WebBox::FindFullscreen()) {
        page->Back();
        return;
    }
    const bool taken = OfferToForms(formStack_, [](FormBase& form) { return form.ProcessBackKey(); });
    if (!taken && terminate) ShowTerminationDialog();
}

void FormManagerBase::LockUpdate() {
    if (!lockUpdate_) lockUpdateTime_ = 0;
    lockUpdateCount_++;
    lockUpdate_ = true;
}

int64_t FormManagerBase::UnlockUpdate() {
    if (--lockUpdateCount_ > 0) return 0;
    lockUpdateCount_ = 0;
    lockUpdate_ = false;
    Thread::NotifyAll();
    return lockUpdateTime_ == 0 ? 0 : Now() - lockUpdateTime_;
}

bool FormManagerBase::WaitLateUpdate() {
    if (IApplication::CheckUiThread()) return true;
    waitLateUpdate_ = true;
    Thread::WaitUntil([this] { return !waitLateUpdate_ || IApplication::IsWaiting() || Thread::IsAborting(); });
    const bool stepEnded = !std::exchange(waitLateUpdate_, false);
    // Only a sleep lets the abort through.
    if (Thread::IsAborting()) Thread::Sleep(0);
    return stepEnded;
}

}  // namespace quorvel
