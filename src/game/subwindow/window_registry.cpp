/*
 * Keeps the hooks, traits and steps of each window type in tables indexed by type, and fills them
 * late. A family is first only noted for its types; GetWindow runs it when one of them is asked
 * for, and GetJob does the same for the jobs. Callers should therefore go through these two, which
 * register before they look up.
 */
#include "game/subwindow/window_registry.h"

#include <algorithm>
#include "game/subwindow/window_families.h"

namespace game {

WindowRegistry& WindowRegistry::GetInstance() {
    static WindowRegistry instance = [] {
        // The registry is filled as a local and passed along, because calling GetInstance again
        // while its static is being initialised is undefined behaviour.
        WindowRegistry windows;
        RegisterAllWindows(windows);
        return windows;
    }();
    return instance;
}

void WindowRegistry::AddFamily(Family family, Types types) {
    for (const int type : types) {
        At(pendingFamilies_, type) = family;
    }
}

void WindowRegistry::Add(Types types, WindowHooks hooks) {
    for (const int type : types) {
        Add(type, hooks);
    }
}

void WindowRegistry::AddTraits(Types types, WindowTraits traits) {
    for (const int type : types) {
        At(windows_, type).traits = traits;
    }
}

void WindowRegistry::AddSoftLabels(Types types, SoftLabelRule rule) {
    for (const int type : types) {
        At(windows_, type).softLabels = rule;
    }
}

void WindowRegistry::AddInit(Types types, Step step) {
    for (const int type : types) {
        At(windows_, type).initSteps.push_back(step);
    }
}

void WindowRegistry::AddFinish(Types types, Step step, FinishStage stage) {
    for (const int type : types) {
        At(windows_, type).finishSteps[stage].push_back(step);
    }
}

const WindowRegistry::Window& WindowRegistry::GetWindow(int type) {
    if (const Family family = At(pendingFamilies_, type)) {
        // The family is struck off for all its types before it runs, so it registers once.
        // Otherwise opening a second type of the same family would append its init and finish
        // steps again.
        std::ranges::replace(pendingFamilies_, family, Family{});
        family(*this);
    }
    return At(windows_, type);
}

WindowRegistry::TouchHandler WindowRegistry::GetTouchHandler(int areaId) const {
    const auto found = touchHandlers_.find(areaId);
    return found == touchHandlers_.end() ? nullptr : found->second;
}

WindowRegistry::DialogAnswer WindowRegistry::GetDialogAnswer(int dialogId) const {
    const auto found = dialogAnswers_.find(dialogId);
    return found == dialogAnswers_.end() ? nullptr : found->second;
}

WindowRegistry::JobBody WindowRegistry::GetJob(int thMode) {
    if (const Family family = std::exchange(jobFamily_, nullptr)) family(*this);
    if (thMode < 0 || thMode >= std::ssize(jobs_)) return nullptr;
    return jobs_[thMode];
}

}  // namespace game
