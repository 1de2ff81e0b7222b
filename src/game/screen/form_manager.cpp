#include "game/screen/form_manager.h"

#include "game/subwindow/sub_form.h"

namespace game {
namespace {

constexpr int TARGET_FPS = 20;
/// Updates between two talks of different speakers, so that the change is noticed.
constexpr int SPEAKER_CHANGE_WAIT = 5;

constinit Ref<FormManager> instance;

}  // namespace

FormManager::FormManager() {
    tagFps_ = TARGET_FPS;
}

FormManager& FormManager::GetInstance() {
    if (!instance) instance = Make<FormManager>();
    return *instance;
}

void FormManager::DestroyInstance() {
    instance = nullptr;
}

void FormManager::PreUpdate() {
    FormManagerBase::PreUpdate();
    const Ref<FormBase> top = GetTopForm();
    // An empty stack, while a form change runs between the last form's end and the next one's start, has no top form
    // to remember: reading one would throw in every step of the change.
    if (!top) return;

    if (const Ref<SubForm> window = As<SubForm>(top)) {
        const bool followsTalk = lastTopFormId_ == FORMID_SUB && lastTopFormType_ == TYPE_TALK;
        if (followsTalk && window->type_ == TYPE_TALK && window->humanCharaIndex_ != lastTopFormChara_) {
            window->wait_ = SPEAKER_CHANGE_WAIT;
        }
        lastTopFormType_ = window->type_;
        lastTopFormChara_ = window->humanCharaIndex_;
    }
    lastTopFormId_ = top->GetId();
}

void FormManager::Updated() {
    loopCounter_ = NextCount(loopCounter_);
    FormManagerBase::Updated();
}

}  // namespace game
