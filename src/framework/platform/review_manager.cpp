/*
 * Decides when the review form appears and remembers that in PlayerPrefs, so it is not asked for
 * again after a restart. Start begins a wait, Update counts it down once per call and pushes the
 * form, and the form reports its answer through ChangeState.
 */
#include "framework/platform/review_manager.h"

#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/surface_base.h"
#include "framework/io/player_prefs.h"
#include "framework/platform/review_form.h"

namespace quorvel::ReviewManager {
namespace {

int state_ = STATE_NONE;
int frame_ = 0;
int wait_ = DEFAULT_WAIT;
Ref<ReviewForm> form_;  ///< The prompt shown in this run.
bool initialized_ = false;

void InitializeOnce() {
    if (!initialized_) Initialize();
}

}  // namespace

void Initialize() {
    state_ = PlayerPrefs::GetInt(PREF_STATE, STATE_NONE);
    frame_ = PlayerPrefs::GetInt(PREF_FRAME, 0);
    initialized_ = true;
}

void Start(int wait) {
    InitializeOnce();
    // A prompt that is waiting, shown or finished is not started anew; only Reset allows that.
    if (state_ != STATE_NONE) return;
    wait_ = wait;
    ChangeState(STATE_START, 0);
    if (wait == AT_ONCE) {
        Show();
        ChangeState(STATE_FINISH, 0);
    }
}

bool Update() {
    InitializeOnce();
    if (state_ == STATE_START && ++frame_ >= wait_) ChangeState(STATE_SHOW, 0);
    // form_ keeps the prompt from being pushed twice in a run. If the run ends without an answer,
    // the saved STATE_SHOW brings it up again in the next.
    if (state_ != STATE_SHOW || form_) return false;
    Show();
    return true;
}

void ChangeState(int state, int frame) {
    state_ = state;
    frame_ = frame;
    Save();
}

void Save() {
    PlayerPrefs::SetInt(PREF_STATE, state_);
    PlayerPrefs::SetInt(PREF_FRAME, frame_);
    PlayerPrefs::Save();
}

void Show() {
    const Ref<SurfaceBase> view = Canvas::GetInstance().GetFirstSurface();
    form_ = Make<ReviewForm>(view->GetGameWidth(), view->GetGameHeight(), ReviewForm::ID_DLGCMD);
    if (wait_ >= 0) form_->StartFade();
    FormManagerBase::GetInstance()->Push(form_);
}

void Reset() {
    InitializeOnce();
    form_ = nullptr;
    ChangeState(STATE_NONE, 0);
}

bool IsFinish() {
    return state_ == STATE_FINISH;
}

}  // namespace quorvel::ReviewManager
