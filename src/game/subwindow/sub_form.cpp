/*
 * Runs a window of any type: what is special to a type comes from the window registry, looked up
 * by `type_`, while this class keeps the state and the order of events. `Init` runs the type's
 * hook and extra steps. `Update` deals with waits, answered dialogs and jobs before it reaches the
 * type's update hook, and each of these can end the frame early. `Finish` releases the pictures
 * between the registered stages and then goes on with the script that waited.
 */
#include "game/subwindow/sub_form.h"

#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/render/image.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/resources/com.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/screen/form_manager.h"
#include "game/screen/movie.h"
#include "game/staff/economy.h"
#include "game/subwindow/new_marks.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/store_links.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// The `result_` of a dialog whose first button, the one that agrees, was chosen.
constexpr int FIRST_BUTTON = 0;

const WindowRegistry::Window& GetWindow(int type) {
    return WindowRegistry::GetInstance().GetWindow(type);
}

/// A finger between two keys of a pad presses both, and means neither.
void IgnoreSeveralDirections() {
    Canvas& canvas = Canvas::GetInstance();
    constexpr std::array DIRECTIONS = {Canvas::KEY_LEFT, Canvas::KEY_UP, Canvas::KEY_RIGHT, Canvas::KEY_DOWN};
    if (std::ranges::count_if(DIRECTIONS, [&](int key) { return canvas.CheckKeyState(key); }) > 1)
        canvas.ClearKeyBuffer();
}

/// The first windows open before the common package has loaded.
void AnimateCursors() {
    const Ref<ResourceManager>& common = App().resCom_;
    if (!common || !common->seb) return;
    try {
        for (const int cursor : {RESCOM_FINGER_L, RESCOM_FINGER_R}) {
            if (cursor < common->seb.Length() && common->seb[cursor]) common->seb[cursor]->Frame();
        }
    } catch (const Exception& e) {
        Log::Info(e);
    }
}

/// A debug build fast-forwards while keys are held.
int GetUpdateRepeats() {
    constexpr int FAST = 20;
    constexpr int FASTER = 400;
    Canvas& canvas = Canvas::GetInstance();
    // Key 5 counts only while key 4 is held too.
    if (!Config::DEBUG || !canvas.CheckKeyState(Canvas::KEY_4)) return 1;
    return canvas.CheckKeyState(Canvas::KEY_5) ? FASTER : FAST;
}

bool IsAboveWindow(SubForm& form) {
    const FormManager& forms = FormManager::GetInstance();
    const int index = forms.GetFormIndex(RefOf(form));
    // Index 0 is the bottom of the stack and has nothing below it.
    return index > 0 && forms.GetForm(index - 1)->GetId() == FORMID_SUB;
}

template <class Resource>
void Release(Ref<Resource>& resource) {
    if (resource) resource->Dispose();
    // Cleared so that a second call finds null and does nothing.
    resource = nullptr;
}

/// The last first. The array may be null.
template <class Resource>
void ReleaseAll(const Array<Ref<Resource>>& resources) {
    if (!resources) return;
    for (int i = resources.Length() - 1; i >= 0; i--) {
        Release(resources[i]);
    }
}

}  // namespace

SubForm::SubForm() : SubForm(0) {}

SubForm::SubForm(int type, int x, int y) : MyFormBase(FORMID_SUB), type_(type), x_(x), y_(y) {}

String SubForm::ToString() const {
    return Concat("SubForm:", type_);
}

bool SubForm::IsMenu() const {
    return GetWindow(type_).traits.menu;
}

bool SubForm::CheckMainWindow() {
    return GetWindow(type_).traits.mainWindow;
}

bool SubForm::Init() {
    MyFormBase::Init();
    store_ = App().store_;  // The game keeps the one warehouse that `Store::GetInstance` gives.
    Canvas::GetInstance().DecideKeyState();
    // Reset before the hook runs, so that the hook can set its own jingle and frame.
    jingle_ = NO_JINGLE;
    frame_ = 0;

    const WindowRegistry::Window& window = GetWindow(type_);
    if (window.hooks.init) window.hooks.init(*this);
    for (const WindowRegistry::Step step : window.initSteps) {
        step(*this);
    }
    if (Active()) SetSoftLabel();
    return true;
}

bool SubForm::Update() {
    MyFormBase::Update();
    untilActiveHide_ = false;
    // A dialog's answer may have closed this window, so nothing further may run on it in this
    // frame.
    if (CountDownWait() || TakeOwnDialogResult()) return true;

    app::UpdatePlayTime();
    IgnoreSeveralDirections();
    loopCounter_ = NextCount(loopCounter_);
    if (UpdateJob()) return true;

    // Cleared as it is played, so one request sounds once. A request made during a wait or a job
    // is kept until that is over.
    if (jingle_ != NO_JINGLE) app::PlayJingle(std::exchange(jingle_, NO_JINGLE));
    AnimateCursors();
    if (!RunUpdateHook()) return false;
    SetSoftLabel();
    return true;
}

/// True while the window has still to wait.
bool SubForm::CountDownWait() {
    // The update that reaches zero goes on at once: with `wait_` at 3, two updates are held back
    // and the third runs in full.
    if (wait_ <= 0) return false;
    FormManager::GetInstance().DrawAllForms();
    wait_--;
    return wait_ > 0;
}

/// Answers the questions that any window may have been given to ask: a new version's here, the others where they are
/// registered. True when that closed the window.
bool SubForm::TakeOwnDialogResult() {
    if (!dialog_) return false;
    const bool asksVersion = dialog_->dialogId_ == DLGID_VERSION;
    const auto answer = asksVersion ? nullptr : WindowRegistry::GetInstance().GetDialogAnswer(dialog_->dialogId_);
    // A dialog that nobody registered stays in `dialog_`, for the window's own hook to read.
    if (!asksVersion && !answer) return false;
    // Taken out before it is answered, so that an answer may open another dialog without having it
    // wiped afterwards.
    const Ref<SubForm> dialog = std::exchange(dialog_, nullptr);
    const bool agreed = dialog->result_ == FIRST_BUTTON;

    if (answer) return answer(*this, agreed);
    if (agreed) {
        LeaveForNewVersion();
    } else {
        Pop();
    }
    return true;
}

bool SubForm::RunUpdateHook() {
    for (int repeats = GetUpdateRepeats(); repeats > 0; repeats--) {
        // Looked up anew each round, so a hook that changes `type_` hands over to the new type's
        // hook. A type without one just stays open.
        const auto update = GetWindow(type_).hooks.update;
        if (update && !update(*this)) return false;
        // Guards against running the hook of a window that has closed itself, which stays on top until it finishes.
        if (!IsAlive() || !app::IsTopForm(*this)) break;
    }
    return true;
}

bool SubForm::Finish() {
    MyFormBase::Finish();
    RunFinishSteps(WindowRegistry::FINISH_FIRST);
    Release(imgHeadBack_);
    RunFinishSteps(WindowRegistry::FINISH_BEFORE_PICTURES);
    ReleasePictures();
    RunFinishSteps(WindowRegistry::FINISH_AFTER_PICTURES);
    // Comes after the pictures are gone, since the script may open the next window.
    ContinueScript();
    RunFinishSteps(WindowRegistry::FINISH_AFTER_SCRIPT);
    try {
        // While another window lies below, the read flags are kept. They are used up when the
        // lowest one closes, and its type then decides which marks go. An error here is only
        // logged, so the window still finishes.
        if (!IsAboveWindow(*this)) ClearReadMarks(type_);
    } catch (const Exception& e) {
        Log::Info(e);
    }
    return true;
}

void SubForm::RunFinishSteps(int stage) {
    for (const WindowRegistry::Step step : At(GetWindow(type_).finishSteps, stage)) {
        step(*this);
    }
}

void SubForm::ReleasePictures() {
    ReleaseAll(resEvents_);
    resEvents_ = nullptr;
    // With `refImgCircuits_` set the pictures are borrowed: only the reference is dropped, and
    // they are not disposed of.
    if (imgCircuits_ && !refImgCircuits_) {
        for (int course = imgCircuits_.Length() - 1; course >= 0; course--) {
            ReleaseAll(imgCircuits_[course]);
        }
    }
    imgCircuits_ = nullptr;
}

void SubForm::ContinueScript() {
    // Emptied before the call, so the rest of a script is handed over only once.
    app::ContinueScript(std::exchange(delayEvent_, nullptr));
}

void SubForm::SetSoftLabel() {
    // A copy, so the rule changes the labels of this window and not the traits that its whole type
    // shares.
    SoftLabels labels = GetWindow(type_).traits.labels;
    if (const auto rule = GetWindow(type_).softLabels) rule(*this, labels);
    SetSoftLabel(labels.left, labels.right, NO_LABEL, NO_LABEL);
}

void SubForm::SetSoftLabel(int left, int right, int soft3, int soft4) {
    const auto text = [](int label) { return label == NO_LABEL ? nullptr : At(app::softLabels_, label); };
    FormBase::SetSoftLabel(text(left), text(right), text(soft3), text(soft4));
}

bool SubForm::Push(const String& text, int itemId, int64_t num) {
    Push(MakeDialog(text, itemId, num));
    // True whatever happens, so an update hook can return this call directly and stay open.
    return true;
}

bool SubForm::UseAfter() {
    mode_ = 0;
    switch1_ = false;
    return true;
}

// Moves the view just far enough to show `value`: with 5 rows shown from 0, value 7 scrolls to 3,
// which shows 3 to 7.
void SubForm::ScrollUpdate(int num, int showMax, int value) {
    if (num < 1) return;
    if (value < scrollValue_) {
        scrollValue_ = value;
    } else if (value >= scrollValue_ + showMax) {
        scrollValue_ = value - showMax + 1;
    }
    // Closes the gap after a list has shrunk: 6 entries, 5 shown and a scroll of 3 give 1.
    if (scrollValue_ > 0 && scrollValue_ + showMax > num) scrollValue_ = std::max(num - showMax, 0);
}

int SubForm::ScrollControl(int num, int showMax, int value) {
    if (num < 1) return 0;
    Canvas& canvas = Canvas::GetInstance();
    if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) {
        // Adding `num` keeps the remainder from going negative: up from 0 in a list of 10 gives 9.
        value = (value - 1 + num) % num;
    } else if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
        value = (value + 1) % num;
    }
    ScrollUpdate(num, showMax, value);
    return value;
}

}  // namespace game
