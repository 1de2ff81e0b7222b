// WindowRegistry: what each type of window does. The families fill it, so that SubForm itself knows none of them.
#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <vector>

#include "game/subwindow/window_job.h"
#include "game/subwindow/window_types.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class TouchEvent;
}  // namespace quorvel

namespace game {

class SubForm;

/// The behaviour of a window type. Any hook may be left out.
struct WindowHooks {
    void (*init)(SubForm& form) = nullptr;
    /// The origin is the top left corner of the window's square.
    void (*draw)(SubForm& form, Graphics& g) = nullptr;
    /// False asks for another update before anything is drawn. `return form.Pop();` closes the window.
    bool (*update)(SubForm& form) = nullptr;
};

/// Two `SOFT_` indexes.
struct SoftLabels {
    int left = 0;
    int right = 0;
};

class WindowRegistry {
public:
    using Types = std::initializer_list<int>;
    using Family = void (*)(WindowRegistry& windows);
    /// Adapts the type's usual labels to the window's state.
    using SoftLabelRule = void (*)(SubForm& form, SoftLabels& labels);
    using Step = void (*)(SubForm& form);
    /// Answers as `OnTouchEvent` does: false takes the event.
    using TouchHandler = bool (*)(SubForm& form, TouchEvent& e);
    /// Runs on the window's worker. It leaves its result in `thResult_`, and fails by throwing.
    using JobBody = void (*)(SubForm& form);
    /// Takes the result of a job that succeeded, on the UI thread. True ends the window's update.
    using JobResultHandler = bool (*)(SubForm& form);

    /// What is registered for one type.
    struct Window {
        WindowHooks hooks;
        SoftLabelRule softLabels = nullptr;
        std::vector<Step> initSteps;
        std::vector<Step> finishSteps;
    };

    /// The game's registry, filled on first use.
    static WindowRegistry& GetInstance();

    /// `family` is called when the first window of one of its types opens.
    void AddFamily(Family family, Types types);
    /// `family` is called when the first job starts.
    void AddJobFamily(Family family) { jobFamily_ = family; }

    void Add(int type, WindowHooks hooks) { At(windows_, type).hooks = hooks; }
    void Add(Types types, WindowHooks hooks);
    void AddSoftLabels(Types types, SoftLabelRule rule);
    // Steps run in the order of their registration: after the init hook, and when the window closes.
    void AddInit(Types types, Step step);
    void AddFinish(Types types, Step step);
    /// Handles a `GameView::ID_` area in whichever window it is touched.
    void AddTouch(int areaId, TouchHandler handler) { touchHandlers_[areaId] = handler; }
    void AddJob(int thMode, JobBody body) { At(jobs_, thMode) = body; }
    void AddJobResult(int thMode, JobResultHandler handler) { At(jobResults_, thMode) = handler; }

    const Window& GetWindow(int type);
    // These three are null where nothing is registered.
    TouchHandler GetTouchHandler(int areaId) const;
    JobBody GetJob(int thMode);
    JobResultHandler GetJobResult(int thMode) const { return At(jobResults_, thMode); }

private:
    std::array<Window, TYPE_END + 1> windows_{};
    std::array<Family, TYPE_END + 1> pendingFamilies_{};
    std::map<int, TouchHandler> touchHandlers_;
    Family jobFamily_ = nullptr;
    std::array<JobBody, WindowJobConstants::THMODE_END> jobs_{};
    std::array<JobResultHandler, WindowJobConstants::THMODE_END> jobResults_{};
};

}  // namespace game
