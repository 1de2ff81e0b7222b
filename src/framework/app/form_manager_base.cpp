// The form stack, its changes, and the pass that finishes and initialises forms.
#include "framework/app/form_manager_base.h"

#include <algorithm>

#include "framework/app/action_replay.h"
#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/service_hooks.h"
#include "framework/app/surface_base.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/profiler.h"
#include "framework/platform/quorvel_plugin.h"

namespace quorvel {
namespace {

void ShowSoftLabels(const FormBase& form) {
    Canvas::GetInstance().SetSoftLabel(form.leftSoftLabel_, form.rightSoftLabel_, form.softLabel3_, form.softLabel4_);
}

/// Touches and keys meant for the forms as they were must not reach the forms as they are.
void DropPendingInput() {
    if (const auto surfaces = IApplication::GetSurfaceManager()) {
        for (const Ref<SurfaceBase>& surface : surfaces->GetSurfaceList()) {
            if (surface->IsGameSurface()) surface->ClearTouchComponent();
        }
    }
    Canvas::GetInstance().ClearKeyBuffer();
}

Profiler::Controller SampleHook(const FormBase& form, const char* suffix) {
    if (!Profiler::Enabled()) return Profiler::Controller(false);
    return Profiler::BeginSample(form.GetTypeName() + suffix);
}

}  // namespace

FormManagerBase::FormManagerBase() {
    instance_ = this;
}

FormManagerBase::~FormManagerBase() {
    if (instance_ == this) instance_ = nullptr;
}

Ref<FormManagerBase> FormManagerBase::GetInstance() {
    return instance_ != nullptr ? RefOf(*instance_) : nullptr;
}

bool FormManagerBase::DoMethod(FormBase& form, CallMethodType method, Graphics* g) {
    switch (method) {
        case CallMethodType::Init:
            return form.Init();
        case CallMethodType::Update: {
            form.updated_ = true;
            const auto sample = SampleHook(form, ".Update");
            return form.Update();
        }
        case CallMethodType::Draw: {
            if (g == nullptr) ThrowNullReference();
            const auto sample = SampleHook(form, ".Draw");
            form.Draw(*g);
            return true;
        }
        case CallMethodType::Resume:
            return form.Resume();
        case CallMethodType::Suspend:
            form.Suspend();
            return true;
        case CallMethodType::Finish:
            return form.Finish();
    }
    return true;
}

bool FormManagerBase::ChangeCurrentForm(Ref<FormBase> form, bool async) {
    if (termination_) return true;
    if (!form->GetTypeName().Contains("Boot")) ActionReplay::Start(form);
    // From another thread the change runs on the UI thread, which is the loop's, and is waited for: that holds the
    // loop between two steps as the handshake would, and a form that must be pushed needs no second wait for the
    // UI thread while the handshake holds it.
    IApplication::RunOnUiThread([&] { ReplaceStack(form, async); }, true);
    return true;
}

void FormManagerBase::ReplaceStack(const Ref<FormBase>& form, bool async) {
    asyncChange_ = async;
    const bool wasStacked = formStack_.RemoveElement(form);
    const bool changesToItself = form == GetCurrentForm();
    for (const Ref<FormBase>& other : formStack_) {
        other->SetProcessMode(MODE_FINISH);
    }
    if (!wasStacked || changesToItself) {
        Insert(nullptr, form, false);
    } else {
        formStack_.Add(form);
        form->RefreshSoftLabel();
        ShowSoftLabels(*form);
    }
    RestoreGameState(form);
}

/// Each screen remembers whether a game was being played when it first became current; the entries of screens that
/// are gone are dropped.
void FormManagerBase::RestoreGameState(const Ref<FormBase>& form) {
    std::erase_if(formIsGame_, [](const GameState& state) { return !state.form; });
    const auto known = std::ranges::find_if(formIsGame_, [&](const GameState& state) { return state.form == form; });
    if (known != formIsGame_.end()) {
        ServiceHooks::Get().SetGameState(known->playing);
    } else {
        formIsGame_.push_back({form, ServiceHooks::Get().IsPlaying()});
    }
}

bool FormManagerBase::Push(Ref<FormBase> position, Ref<FormBase> form, bool before) {
    if (!termination_) IApplication::RunOnUiThread([&] { Insert(position, form, before); }, true);
    return true;
}

void FormManagerBase::Insert(const Ref<FormBase>& position, const Ref<FormBase>& form, bool before) {
    const bool wasStacked = formStack_.RemoveElement(form);
    const int anchor = position && position->IsAlive() ? GetFormIndex(position) : -1;
    if (!wasStacked) form->SetProcessMode(MODE_INIT);
    if (before) {
        formStack_.InsertElementAt(form, std::max(anchor, 0));
    } else {
        formStack_.InsertElementAt(form, anchor < 0 ? GetFormsNum() : anchor + 1);
    }
    drawall_ = true;
    ShowSoftLabels(*GetTopForm());
    form->formManager_ = Self(this);
}

bool FormManagerBase::Pop(Ref<FormBase> form) {
    if (formStack_.IsEmpty()) return true;
    IApplication::RunOnUiThread([&] { MarkFinishing(form ? form : GetTopForm()); }, true);
    return true;
}

void FormManagerBase::MarkFinishing(const Ref<FormBase>& form) {
    if (!form) return;
    form->SetProcessMode(MODE_FINISH);
    drawall_ = true;
    if (GetFormsNum() < 2) return;
    for (int index = GetFormsNum() - 1; index >= 0; index--) {
        FormBase& uncovered = *formStack_[index];
        if (uncovered.GetProcessMode() == MODE_FINISH) continue;
        ShowSoftLabels(uncovered);
        if (uncovered.GetProcessMode() == MODE_DRAW) uncovered.SetProcessMode(MODE_PREUPDATE);
        return;
    }
}

void FormManagerBase::MoveToTop(Ref<FormBase> form) {
    formStack_.RemoveElement(form);
    formStack_.Add(form);
    ShowSoftLabels(*form);
    drawall_ = true;
    softlabel_ = false;
}

void FormManagerBase::MoveToDown(Ref<FormBase> form) {
    formStack_.RemoveElement(form);
    formStack_.InsertElementAt(form, 0);
    ShowSoftLabels(*GetTopForm());
    drawall_ = true;
    softlabel_ = false;
}

bool FormManagerBase::RemoveAllForms() {
    // A framework dialog form is known by its id: its class lives in the platform layer, above this one.
    for (const Ref<FormBase>& form : formStack_) {
        if (form->GetId() != FormBase::FORMID_DIALOG) form->SetProcessMode(MODE_FINISH);
    }
    return true;
}

void FormManagerBase::RemoveAllDialogs() {
    for (int index = GetFormsNum() - 1; index > 0 && !GetForm(index)->CheckMainWindow(); index--) {
        Pop(GetForm(index));
    }
}

bool FormManagerBase::CheckInitOrFinish() const {
    for (const Ref<FormBase>& form : formStack_) {
        if (!form->IsAlive()) return true;
    }
    return false;
}

void FormManagerBase::RunPassIfDue() {
    if (CheckInitOrFinish()) ExecuteInitAndFinish();
}

void FormManagerBase::ExecuteInitAndFinish() {
    if (asyncThread_) return;
    if (asyncException_) std::rethrow_exception(std::exchange(asyncException_, nullptr));
    if (asyncChange_) {
        StartAsyncPass();
    } else {
        RunPass();
    }
}

void FormManagerBase::StartAsyncPass() {
    asyncChange_ = false;
    asyncBeginTime_ = 0;
    asyncThread_ = Make<JThread>([this, keepAlive = Self(this)] {
        const Finally end([this] { asyncThread_ = nullptr; });
        try {
            RunPass();
        } catch (const std::exception&) {
            // The standard library's errors as well as the Exception family; a thread's abort passes on.
            asyncException_ = std::current_exception();
        }
    });
    asyncThread_->Start();
}

void FormManagerBase::StopAsyncThread() {
    if (!asyncThread_) return;
    const Ref<JThread> worker = std::exchange(asyncThread_, nullptr);
    try {
        worker->Interrupt();
    } catch (const std::exception&) {
        asyncException_ = std::current_exception();
    }
}

/// Any hook may change the stack, so each index is read afresh.
void FormManagerBase::RunPass() {
    for (int index = GetFormsNum() - 1; index >= 0; index--) {
        const Ref<FormBase> form = index < GetFormsNum() ? GetForm(index) : nullptr;
        if (!form || form->GetProcessMode() != MODE_FINISH) continue;
        const bool finished = RunPassHook(form, CallMethodType::Finish, " の Finish() で false が返されました。");
        if (finished && form->GetProcessMode() == MODE_FINISH) formStack_.RemoveElement(form);
        DropPendingInput();
    }
    for (int index = 0; index < GetFormsNum(); index++) {
        const Ref<FormBase> form = GetForm(index);
        if (form->GetProcessMode() != MODE_INIT) continue;
        const bool initialised = RunPassHook(form, CallMethodType::Init, " の Init() で false が返されました。");
        if (initialised && form->GetProcessMode() == MODE_INIT) form->SetProcessMode(MODE_PREUPDATE);
        DropPendingInput();
    }
}

bool FormManagerBase::RunPassHook(const Ref<FormBase>& form, CallMethodType method, const char* warning) {
    currentForm_ = form;
    const Finally leave([this] { currentForm_ = nullptr; });
    if (DoMethod(*form, method, nullptr)) return true;
    WarnOnce(*form, warning);
    return false;
}

void FormManagerBase::WarnOnce(const FormBase& form, const char* warning) {
    if (std::exchange(warning_, true)) return;
    QuorvelPlugin::ShowToast(Concat(form.ToString(), warning), 0);
}

// The world's condition wait stands for polling the plain flags every millisecond: the same order, woken at once.
// At the end a waiting worker is aborted where it would have slept, so that it neither hangs nor goes on as if it
// held the loop; only a sleep lets the abort through. An interruption does not end these waits, and is dropped once
// they are over, as each of the polling sleeps would catch and ignore it: the caller's next sleep does not see it.
void FormManagerBase::BeginSynchronize() {
    const auto await = [](const std::function<bool()>& condition) {
        const Thread::Uninterruptible interruptionsIgnored;
        Thread::WaitUntil(condition);
    };
    await([this] { return (!requestSynchronize_ && !synchronizing_) || Thread::IsAborting(); });
    if (requestSynchronize_ || synchronizing_) Thread::Sleep(0);
    requestSynchronize_ = true;
    synchronizing_ = false;
    await([this] { return synchronizing_ || Thread::IsAborting(); });
    Thread::ClearInterruption();
    if (!synchronizing_) Thread::Sleep(0);
}

void FormManagerBase::EndSynchronize() {
    requestSynchronize_ = false;
    // Wakes the waits that stand for the polling.
    Thread::NotifyAll();
}

}  // namespace quorvel
