// WindowRegistry: what each type of window does. The families fill it, so that SubForm itself knows none of them.
#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <vector>

#include "game/core/soft_labels.h"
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

    bool operator==(const SoftLabels&) const = default;
};

/// What the core asks of a window type besides its hooks. The family declares it where it registers them. It stands
/// for the type's row of the settings table `configData_`: the soft labels and the menu flag, and the rest beside them.
struct WindowTraits {
    /// The keys shown while no soft label rule of the type changes them.
    SoftLabels labels{SOFT_NONE, SOFT_MODORU};
    /// A menu stays on show when it is covered, and keeps its place where it stands over the base or the race.
    bool menu = false;
    /// A menu of the main screen draws that screen's panels itself, so that they can still be touched.
    bool mainScreenPanels = false;
    /// The menu band unrolls from the left as the window opens.
    bool menuBand = false;
    /// Lays itself out over the whole game area, and is never shrunk to fit it.
    bool fullScreen = false;
    /// Stays where its `x_` and `y_` put it instead of being centred in the game area.
    bool keepsPlace = false;
    /// Stands for a screen of its own: never hidden by the window above it, and drawn while its job runs.
    bool mainWindow = false;
    /// True while the window does not yet look at its job.
    bool (*holdsJob)(const SubForm& form) = nullptr;
    /// How far up the window moves from its place, to make room for what hangs below it.
    int (*lift)(const SubForm& form, int gameHeight) = nullptr;
    /// The first row of its list may be a heading, which cannot be selected.
    bool headedList = false;
    /// A touched row of its list also clears `select2_`, the choice of a command below the list.
    bool rowClearsSelect2 = false;
    /// A touch on its list's first row carries two numbers of a byte each, for `list1_[0]` and `list1_[1]`.
    bool pairedFirstRow = false;
    /// A touched row of a page scrolls the page to it.
    bool scrollsPages = false;
    /// Its scroll bar also reaches over the list's heading.
    bool headedScroll = false;

    bool operator==(const WindowTraits&) const = default;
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
    /// Answers a question that any window may have asked; true when that closed the window.
    using DialogAnswer = bool (*)(SubForm& form, bool agreed);

    /// Where a finish step runs among what every window releases as it closes.
    enum FinishStage {
        FINISH_FIRST,            ///< before the header picture is released
        FINISH_BEFORE_PICTURES,  ///< after the header picture, before the event packages and circuit pictures
        FINISH_AFTER_PICTURES,   ///< after those, before a delayed script goes on
        FINISH_AFTER_SCRIPT,     ///< after the delayed script, before the read marks are cleared
        FINISH_STAGES,
    };

    /// What is registered for one type.
    struct Window {
        WindowHooks hooks;
        WindowTraits traits;
        SoftLabelRule softLabels = nullptr;
        std::vector<Step> initSteps;
        std::array<std::vector<Step>, FINISH_STAGES> finishSteps;
    };

    /// The game's registry, filled on first use.
    static WindowRegistry& GetInstance();

    /// `family` is called when the first window of one of its types opens.
    void AddFamily(Family family, Types types);
    /// `family` is called when the first job starts.
    void AddJobFamily(Family family) { jobFamily_ = family; }

    void Add(int type, WindowHooks hooks) { At(windows_, type).hooks = hooks; }
    void Add(Types types, WindowHooks hooks);
    void AddTraits(Types types, WindowTraits traits);
    void AddSoftLabels(Types types, SoftLabelRule rule);
    // Steps run in the order of their registration: after the init hook, and when the window closes.
    void AddInit(Types types, Step step);
    void AddFinish(Types types, Step step, FinishStage stage = FINISH_FIRST);
    /// Handles a `GameView::ID_` area in whichever window it is touched.
    void AddTouch(int areaId, TouchHandler handler) { touchHandlers_[areaId] = handler; }
    void AddJob(int thMode, JobBody body) { At(jobs_, thMode) = body; }
    void AddJobResult(int thMode, JobResultHandler handler) { At(jobResults_, thMode) = handler; }
    void AddDialogAnswer(int dialogId, DialogAnswer answer) { dialogAnswers_[dialogId] = answer; }

    const Window& GetWindow(int type);
    // These four are null where nothing is registered.
    TouchHandler GetTouchHandler(int areaId) const;
    DialogAnswer GetDialogAnswer(int dialogId) const;
    JobBody GetJob(int thMode);
    JobResultHandler GetJobResult(int thMode) const { return At(jobResults_, thMode); }

private:
    std::array<Window, TYPE_END + 1> windows_{};
    std::array<Family, TYPE_END + 1> pendingFamilies_{};
    std::map<int, TouchHandler> touchHandlers_;
    std::map<int, DialogAnswer> dialogAnswers_;
    Family jobFamily_ = nullptr;
    std::array<JobBody, WindowJobConstants::THMODE_END> jobs_{};
    std::array<JobResultHandler, WindowJobConstants::THMODE_END> jobResults_{};
};

}  // namespace game
