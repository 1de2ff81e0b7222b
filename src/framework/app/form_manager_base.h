// FormManagerBase: the stack of forms, with its step and its paint.
#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "framework/app/form_base.h"

namespace quorvel {

class Font;
class JThread;
class SurfaceBase;

enum class CallMethodType { Init = 0, Update = 1, Draw = 2, Resume = 3, Suspend = 4, Finish = 5 };

/// The newest one is the singleton. Make it with `Make` and keep it: it does not keep itself alive.
class FormManagerBase : public Object, public FormModes {
public:
    /// Draws a loading screen that has been up for `deltaTime` ms.
    using AsyncMethod = std::function<void(Graphics& g, int64_t deltaTime)>;
    using OnCaptureCompleted = std::function<void(const Array<String>& files)>;

    FormManagerBase();
    FormManagerBase(const FormManagerBase&) = delete;
    FormManagerBase& operator=(const FormManagerBase&) = delete;
    ~FormManagerBase() override;

    /// Null while there is none.
    static Ref<FormManagerBase> GetInstance();

    // ---- Hooks ----

    /// Paints one frame: every surface, one of which calls `Draw`.
    virtual void OnDraw();
    /// Asks whether to end the game.
    virtual bool DoTerminationDialog();
    /// Has the next step resume the top form.
    virtual void Resume();
    /// Decides the step's keys, before the top form's first update after it was drawn.
    virtual void PreUpdate();
    virtual void Updated() {}
    virtual void PreDraw() {}
    virtual void Drawn() {}
    /// Sees every event before the forms do.
    virtual void OnProcessEvent(const AppEvent& /*evt*/) {}
    /// Calls one hook of a form; `g` is for `Draw` only.
    virtual bool DoMethod(FormBase& form, CallMethodType method, Graphics* g);
    /// Holds updates and touches back; the `frame`th step from now updates again.
    virtual void SetWait(int frame);
    virtual void OnWaitFinished() {}

    // ---- The stack; index 0 is the bottom. Popped forms stay on it until they have finished. ----
    // The indexer and the properties `Count`, `Top` and `Front`, `Down` and `Back`, and `Current` are `GetForm`,
    // `GetFormsNum`, `GetTopForm`, `GetDownForm` and `GetCurrentForm`.

    Ref<FormBase> GetForm(int index) const { return formStack_[index]; }
    int GetFormsNum() const { return formStack_.Size(); }
    int GetFormIndex(const Ref<FormBase>& form) const { return formStack_.IndexOf(form); }
    /// Null on an empty stack.
    Ref<FormBase> GetTopForm() const { return formStack_.LastElement(); }
    Ref<FormBase> GetDownForm() const { return formStack_.FirstElement(); }
    /// The form whose hook is running, else the top one.
    Ref<FormBase> GetCurrentForm() const { return currentForm_ ? currentForm_ : GetTopForm(); }
    static bool CheckUsable(const Ref<FormBase>& form) { return form->GetProcessMode() != MODE_FINISH; }
    /// True while an asynchronous change is pending or running.
    bool IsFormChanging() const { return asyncThread_ || asyncChange_; }

    /// Finishes every other form. `form` is initialised unless it comes from lower on the stack. With `async` that
    /// happens on a worker, behind a loading screen. Like `Push` and `Pop`, any thread may call it: the change runs
    /// on the UI thread, which is the loop thread, in place of taking the handshake, since a change that pushes would
    /// then wait for the UI thread that the handshake holds.
    bool ChangeCurrentForm(Ref<FormBase> form, bool async = false);
    bool Push(Ref<FormBase> form) { return Push(nullptr, std::move(form)); }
    /// Directly above `position`, or `before` it; at the very top, or bottom, unless `position` is alive.
    bool Push(Ref<FormBase> position, Ref<FormBase> form, bool before = false);
    /// Null pops the top form.
    bool Pop(Ref<FormBase> form = nullptr);
    void MoveToTop(Ref<FormBase> form);
    void MoveToDown(Ref<FormBase> form);
    /// Spares the framework's dialogs.
    bool RemoveAllForms();
    /// Pops down to the first main window.
    void RemoveAllDialogs();
    void SetAsyncMethod(AsyncMethod method) { asyncMethod_ = std::move(method); }

    bool CheckInitOrFinish() const;
    /// Finishes popped forms from the top down, then initialises new ones from the bottom up; or starts the worker
    /// that does. Throws what the last worker ended with.
    void ExecuteInitAndFinish();
    void StopAsyncThread();

    /// Between these two calls of a worker, the loop stands at the end of a step.
    void BeginSynchronize();
    void EndSynchronize();

    // ---- The step ----

    /// Runs one frame's step. A form's exception passes through.
    bool Execute();
    void OnUpdated();
    void DoTouchEvents();

    int GetTargetFps() const;
    void SetTargetFps(int fps) { tagFps_ = fps; }
    int GetFps() const { return fps_; }
    /// True during the second and later updates of one step.
    bool IsFrameSkipped() const { return frameSkipped_; }
    /// Grows with every step, even within one millisecond.
    int64_t GetUpdateStartTime() const { return updateStartTime_; }

    void SetPause(bool b);
    bool IsPause() const { return pause_; }
    /// Lets a paused stack take one step.
    void FrameAdvance();
    /// One update in twenty steps; for debug builds only.
    void SetSlow(bool b);
    bool IsSlow() const { return slow_; }

    void ProcWait();
    bool IsWait() const { return wait_ > 0; }
    Ref<FormBase> GetWaitForm() const { return IsWait() ? waitForm_ : nullptr; }

    /// One short buzz at the end of the step, whatever `ms` says.
    void StartVibrator(int ms) {
        vibeTime_ = ms;
        vibeFlag_ = VIBE_REQUESTED;
    }
    void StopVibrator() { vibeFlag_ = VIBE_NONE; }

    void ShowTerminationDialog();
    bool CheckShowTerminationDialog() const { return showTerminationDialog_; }
    /// Keeps the next step from catching up.
    void Deactivate() { endUpdateForm_ = nullptr; }

    /// Delivers to the application's form stack, when there is one.
    static void ProcessEvent(AppEventType type, std::vector<String> args = {});
    /// Offers the event to the live forms from the top down. `Exit` is delivered only once.
    void ProcessEvent(const AppEvent& evt);
    /// With `terminate`, a key that no form takes asks whether to end the game.
    void ProcessBackKey(bool terminate = true);

    /// Keeps the loop from starting a step. Calls nest; the last unlock returns the milliseconds that the loop waited.
    void LockUpdate();
    int64_t UnlockUpdate();
    /// Blocks a worker until a step ends; false when the UI thread is itself inside `IApplication::Wait`.
    bool WaitLateUpdate();

    // ---- The paint ----

    /// Draws the forms, or the loading screen, on the current surface. A form's exception costs only this frame.
    void Draw(Graphics& g);
    /// `screenAlpha` runs from 0, no backdrop, to 255.
    void DrawLoading(Graphics& g, int screenAlpha, int screenColor, const String& text);
    /// The next `Draw` draws covered windows too.
    void DrawAllForms(bool /*flush*/ = false) { drawall_ = true; }
    void DrawSkip() { drawskip_ = true; }
    bool IsDrawSkip() const { return drawskip_; }
    void SurfaceChanged() { surfaceChanged_ = true; }
    /// A form outside the stack, drawn over all surfaces; null for none.
    void SetPrintForm(Ref<FormBase> form);
    void DrawPrintForm(Graphics& g);

    // ---- Screen capture ----

    /// Saves one picture for each entry "WIDTH:HEIGHT,SUFFIX" (no size: that of `view`; no table: the stores' sizes),
    /// pausing the forms meanwhile. `method` is called on a worker, unless the run fails.
    void Capture(Ref<SurfaceBase> view, Array<String> captureTables, OnCaptureCompleted method, bool saveToTmpDirectory,
                 bool fullscreen);
    /// The same without asking for the storage permission.
    void Capture2(Ref<SurfaceBase> view, Array<String> captureTables, OnCaptureCompleted method,
                  bool saveToTmpDirectory, bool fullscreen);
    bool IsCapturing() const { return capturing_; }

protected:
    Vector<Ref<FormBase>> formStack_;
    Ref<FormBase> currentForm_;
    int tagFps_ = 0;  ///< 0 switches the frame count and vibration off.
    int wait_ = 0;
    Ref<FormBase> waitForm_;
    bool manualFpsControl_ = false;  ///< The step paces itself, instead of leaving that to the host.

private:
    class CaptureRun;

    /// Holds its form weakly: a screen that nothing else holds can never become current again, and a strong hold
    /// would keep every screen of the run, with its pictures, alive to the end.
    struct GameState {
        Weak<FormBase> form;
        bool playing = false;
    };

    struct DrawRange {
        int first = 0;
        int last = 0;
    };

    void ReplaceStack(const Ref<FormBase>& form, bool async);
    void Insert(const Ref<FormBase>& position, const Ref<FormBase>& form, bool before);
    void MarkFinishing(const Ref<FormBase>& form);
    void RestoreGameState(const Ref<FormBase>& form);
    void StartAsyncPass();
    void RunPass();
    /// `warning` follows the form's text in the toast when the hook answers false.
    bool RunPassHook(const Ref<FormBase>& form, CallMethodType method, const char* warning);
    void RunPassIfDue();
    void WarnOnce(const FormBase& form, const char* warning);

    bool Step();
    bool EndIfTerminating();
    void PrepareStep();
    void ResumeTopForm();
    bool AskTermination();
    void AcceptTermination();
    void DispatchWithoutUpdate();
    bool UpdateService();
    bool IsUpdateHeld();
    bool UpdateTopForm();
    int CountUpdates(const FormBase& form);
    bool RunUpdates(const Ref<FormBase>& form, int count);
    void EndStep();
    void PaceFrame();
    void CountFrame();

    void Paint();
    void DrawStack(Graphics& g);
    DrawRange GetDrawRange() const;
    bool IsFormVisible(int index, int last) const;
    void DrawForm(Graphics& g, const Ref<FormBase>& form, bool isLast);
    void DrawFloatingComponents(Graphics& g);

    static inline FormManagerBase* instance_ = nullptr;

    bool termination_ = false;  ///< The player chose to end the game: no form opens any more.
    bool softlabel_ = true;
    bool warning_ = false;
    std::vector<GameState> formIsGame_;
    // The handshake with a worker that holds the loop. The loop thread is always the UI thread, so no `thread_` is
    // kept to tell callers on it from the others.
    bool requestSynchronize_ = false;
    bool synchronizing_ = false;

    bool asyncChange_ = false;
    Ref<JThread> asyncThread_;
    std::exception_ptr asyncException_;
    int64_t asyncBeginTime_ = 0;
    AsyncMethod asyncMethod_;

    bool resume_ = false;
    bool showTerminationDialog_ = false;
    bool notifiedExitEvent_ = false;
    bool pause_ = false;
    bool frameAdvance_ = false;
    bool slow_ = false;
    int slowCount_ = 0;
    bool surfaceInitialized_ = false;
    bool serviceUpdate_ = false;
    bool frameSkipped_ = false;
    static constexpr int VIBE_NONE = 0;
    static constexpr int VIBE_REQUESTED = 1;
    static constexpr int VIBE_SERVED = 2;
    int vibeTime_ = 0;  ///< The duration asked for, in ms; the buzz is always the same short one.
    int vibeFlag_ = VIBE_NONE;

    bool waitLateUpdate_ = false;
    // The update lock. Its monitor `lockUpdateLock_` is the world lock, which both the loop and the worker hold
    // whenever they look at these.
    bool lockUpdate_ = false;
    int lockUpdateCount_ = 0;
    int64_t lockUpdateTime_ = 0;  ///< Since when the loop waits for the update lock; 0 when it does not.
    int64_t updateStartTime_ = 0;
    int64_t endUpdateTime_ = 0;
    Weak<FormBase> endUpdateForm_;
    int frameRateBuf_ = 0;  ///< Milliseconds carried over by a form with its own update rate.

    int64_t oldTime_ = 0;
    int64_t fpsTime_ = 0;
    int64_t profilerTime_ = 0;
    int fps_ = 0;
    int frameCount_ = 0;

    bool drawall_ = true;
    bool drawskip_ = false;
    bool surfaceChanged_ = false;
    Ref<FormBase> printForm_;
    Ref<Font> fontBuf_;

    bool capturing_ = false;
    int captureCount_ = 0;
};

}  // namespace quorvel
