// IApplication: the application object that the host drives.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "framework/app/fallback_gui.h"
#include "framework/base/jthread.h"
#include "framework/base/point.h"
#include "host/behaviour.h"

namespace host {
class WebRequest;
}

namespace quorvel {

class Assembly;
class CommonControl;
class FormManagerBase;
class Handler;
class ResourceManager;
class SplashScreen;
class SurfaceManagerBase;
class TypeInfo;

/// The folder that `IApplication::GetDataPath` names: in the editor the application's own folder under the data
/// folder, else the data folder itself. The iOS player's rules (its backed-up or local folder, and the move between
/// them) are left out: this is a desktop build, which never runs as an iOS player.
String ChooseDataPath();

/// The game's main class derives from this; `ApplicationManager::Run` makes and drives it. What needs no state of its
/// own is static, and works in a program that has no application.
class IApplication : public Object, public host::Behaviour, public FallbackGui {
public:
    using WaitMethod = std::function<bool()>;
    /// Work that advances once per frame, and answers true when it has ended.
    using Routine = std::function<bool()>;
    /// On a refusal, answering true asks for the permission error dialog.
    using OnRequestPermissionResult = std::function<bool(bool granted)>;

    enum class Permissions { WRITE_EXTERNAL_STORAGE = 0 };

    static constexpr int ORIENTATION_PORTRAIT = 0;
    static constexpr int ORIENTATION_LANDSCAPE_RIGHT = 1;
    static constexpr int ORIENTATION_UPSIDE_DOWN = 2;
    static constexpr int ORIENTATION_LANDSCAPE_LEFT = 3;
    static constexpr int ORIENTATION_AUTO = -1;

    /// The side of the square layout that scale ratios refer to.
    static constexpr int BASE_SIZE = 240;
    /// How long a server script may take to answer.
    static constexpr float TIMEOUT_SEC = 10.0f;

    IApplication();
    ~IApplication() override;

    /// Makes `app` the application of the process; null leaves the process without one.
    static void Init(Ref<IApplication> app);
    /// Throws when there is none: test `instance_` where that can be so.
    static IApplication& GetCurrentApp() { return *instance_; }

    // ---- What the game overrides ----

    /// The static fields to copy over `Config`. By default, the running module's first type named "...Config".
    virtual const TypeInfo* GetConfigType();
    /// The configuration and the data folder are set.
    virtual void OnAwake() {}
    /// The device and the canvas are ready; the resource classes are loaded after this.
    virtual void OnCreate() {}
    /// Before the first frame.
    virtual void OnStart() {}
    /// The focus is gained, and lost.
    virtual void OnRestart() {}
    virtual void OnStop() {}
    /// A pause ends, and begins.
    virtual void OnResume() {}
    virtual void OnSuspend() {}
    virtual void OnUpdate() = 0;
    virtual void OnDraw() = 0;
    virtual void OnRender() {}
    virtual void OnDestroy() {}
    /// The form stack; null before there is one.
    virtual Ref<FormManagerBase> GetFormManager();

    // ---- The host's calls ----

    void Awake() final;
    void Start() final;
    void Update() final;
    void LateUpdate() final;
    void OnPreRender() final;
    void OnGui(host::GuiEvent event) final;
    void OnApplicationFocus(bool focus) final;
    void OnApplicationPause(bool pause) final;
    void OnApplicationQuit() final;
    void OnShutdown() final;
    bool AcceptsTouches() final;

    // ---- The frame loop ----

    /// Updates so far; 0 without an application.
    static int TotalFrames() { return instance_ ? instance_->totalFrames_ : 0; }
    int GetTotalFrames() const { return totalFrames_; }
    /// Milliseconds that the last repaint, and the last update, took.
    int64_t GetRenderTime() const { return renderTime_; }
    int64_t GetUpdateTime() const { return updateTime_; }
    /// True while the screen or an off-screen target is being drawn.
    bool IsRendering() const;

    /// `listener` is called after every update, until the number returned is given to `RemoveUpdated`. Any thread may
    /// subscribe: the list is replaced whole by compare-and-exchange. A listener takes no sender or arguments, which
    /// no listener reads.
    int AddUpdated(ThreadStart listener);
    void RemoveUpdated(int subscription);

    Handler& GetHandler() const { return *handler_; }
    const Ref<CommonControl>& GetCommonControl() const { return commonControl_; }
    void SetCommonControl(Ref<CommonControl> control);
    /// The framework's own package; null when it could not be loaded.
    static Ref<ResourceManager> GetResource();
    static String GetSourceURL();
    /// The module of the running game: the booted one, else the registry's game module, which holds every class of the
    /// application and so stands for an `entryAssembly_` taken at creation.
    static const Assembly& GetEntryAssembly();
    /// The canvas's surface manager; null while there is no canvas or it has none.
    static Ref<SurfaceManagerBase> GetSurfaceManager();

    // ---- Threads ----
    // The runtime's `ui` queue stands for the UI-task queue `uiMethodTasks_`, its `MethodTask` entries and their lock
    // `lockUITask_`, and knows the UI thread in place of a `uiThread_`; a task is any callable, in place of a
    // `UIMethod`, its result handed back through `RunOnUiThread`'s return value.

    // These thread calls, `isWaiting_` and the update queue are static, there being one application: a call through it
    // works the same.
    static bool CheckUiThread();

    /// Runs `start` on the UI thread, at once when called there. With `wait` the caller gets its result or exception.
    /// Without, an exception is dropped, and a queued call gives a default result.
    template <class Method>
    static auto RunOnUiThread(Method start, bool wait) {
        using Result = decltype(start());
        if constexpr (std::is_void_v<Result>) {
            RunUiTask(std::move(start), wait, false);
        } else {
            const auto result = std::make_shared<Result>();
            RunUiTask([start = std::move(start), result]() mutable { *result = start(); }, wait, true);
            return Result(*result);
        }
    }

    /// Runs the queued UI tasks and returns how many completed.
    /// Besides the update, the late update, the GUI pass, `Wait` and the frame limiter, the one world lock's runtime
    /// runs this queue whenever the UI thread gives the lock up (sleeps, yields or waits for it), so that the UI thread
    /// never deadlocks with a worker that waits for it: the thread and moment that run a task differ, its result not.
    static int ExecuteUIMethods() { return ui::Drain(); }

    /// Runs `start` now and returns true when called inside the update; otherwise queues it for the next one.
    static bool RunOnUpdate(ThreadStart start);
    /// Runs the queued calls and returns how many. One that throws leaves those behind it for the next update.
    static int ExecuteUpdateMethods();

    /// Tests `wait` every `interval` ms until it holds; false when `timeout` ms pass first, which 0 never does. The UI
    /// thread runs its tasks and keeps the surfaces laid out meanwhile.
    static bool Wait(const WaitMethod& wait, int64_t interval, int64_t timeout);
    /// True while the UI thread is inside `Wait`.
    static bool IsWaiting() { return isWaiting_; }
    /// Sleeps at least `ms`, in steps of 50, keeping the surfaces laid out.
    static void Sleep(int ms);

    /// Advances `routine` now and after every update; when it has ended, calls `then`.
    void StartRoutine(Routine routine, ThreadStart then = nullptr);

    // ---- Errors and the end ----

    void BootError(const Exception& e);
    /// Shows the error and then terminates.
    void Error(const Exception& e);
    /// Ends the program when no form is left, or when forced; true when it did.
    bool TerminateCheck(bool force);
    /// Stops workers, forms and services, once. No form saves: an orderly exit raises `Exit` before this.
    void Terminate();
    void Gameover();
    void Deactivate();

    bool IsTermination() const { return termination_; }
    bool Visibe() const { return visible_; }
    bool Focus() const { return visible_ && isFocus_; }
    bool HasWindowFocus() const { return isFocus_; }

    // ---- The display ----

    /// The application area in screen pixels; the second pair as it would be at full resolution.
    static int GetWidth();
    static int GetHeight();
    int GetWidth2() const;
    int GetHeight2() const;

    /// Screen pixels per 100 game pixels: the fixed ratio, or with `forceAuto` or none fixed the device's.
    float GetScaleRatio(bool forceAuto = false) const;
    /// NaN goes back to the device's.
    void SetScaleRatio(float scaleRatio) { fixedScaleRatio_ = scaleRatio; }

    /// The render resolution, in percent of the screen's own. A change takes effect once the screen has the new size.
    float GetResolutionScaleRatio() const { return resolutionScaleRatio_; }
    void SetResolutionScaleRatio(float scaleRatio);
    void UpdateResolution();
    /// The resolution at which the shorter side has 240 pixels for each 480, or part of them, that it has now.
    float GetHalfResolutionScaleRatio() const;

    void SetViewport(int width, int height) {
        viewportWidth_ = width;
        viewportHeight_ = height;
    }
    /// The logical viewport, returned by value in place of a shared `GetViewport_result` array that each call would
    /// refill, so that a caller on another thread needs no copy.
    std::array<int, 2> GetViewport() const { return {viewportWidth_, viewportHeight_}; }
    static void SetScreenLimit(bool enable);

    /// A window does not turn, so the orientation is the one last asked for, and portrait when that is automatic.
    int GetOrientation() const;
    /// Takes an `ORIENTATION_` code or degrees; anything else means automatic.
    void SetOrientation(int orientation);
    bool IsAutoOrientation() const { return orientation_ == ORIENTATION_AUTO; }
    void ResetOrientation() { orientation_ = defaultOrientation_; }
    bool IsSide() const;
    static bool GetRotateCheck() { return false; }
    static void SetRotateCheck(bool /*check*/) {}

    // ---- The device ----

    static bool IsTablet();
    static int GetSystemBarHeight();
    static String GetPackageName();
    /// The device model for "microedition.platform" and "Platform", else the system property; null when unknown.
    static String GetProperty(const String& key);
    static int GetBattery();
    static bool IsBatteryCharging();
    const String& GetAdvertisingId() const { return advertisingId_; }
    Array<String> GetLaunchArguments();
    /// Splits at spaces, but for those between double quotes.
    static Array<String> SplitArguments(const String& text);
    /// Empty unless the desktop build is being played with a mouse.
    static Point GetMouseCursor();
    static void SetMouseCursor(const Point& p) { mouseCursor_ = p; }
    static bool GetReadyAd() { return readyAd_; }
    static void SetReadyAd(bool ready) { readyAd_ = ready; }

    const String& GetDataPath() const { return dataPath_; }
    static Bytes LoadBytes(const String& path);
    /// Throws when a file is already there.
    static void CopyDirectory(const String& src, const String& dst);

    /// Developer switches, which only the editor can change.
    static bool IsPaintModeEnable();
    static bool IsMetaKeyEnable();
    static bool IsTimeSkipEnable();

    // ---- Permissions ----

    static String GetPermissionName(Permissions permission);
    /// `message`, unless null, explains the request first. With `reboot` a grant ends the program.
    void RequestPermission(Permissions permission, const String& message, bool reboot,
                           OnRequestPermissionResult method);
    void RequestPermission(const String& permissionName, const String& message, bool reboot,
                           OnRequestPermissionResult method);
    /// The device's answers; each settles the oldest request for that permission.
    void OnPermit(const String& permissionName);
    void OnNotPermit(const String& permissionName);
    static void ShowPermissionError(const String& permissionName, const String& message);
    const String& GetLastPermitPermissionName() const { return lastPermitPermissionName_; }
    const String& GetLastNotPermitPermissionName() const { return lastNotPermitPermissionName_; }

    // ---- Connections ----

    /// Sends the service client's queued connections on a worker, unless one is at it already.
    void StartAsyncConnectThread();
    /// A routine that posts `keys` as "keyword1", "keyword2", ... Only one may run at a time.
    Routine DoProcOnSrv(const String& url, const Array<String>& keys);
    /// A routine that ends one frame after `request` has finished or `timeout` seconds have passed, whichever comes
    /// first; a time-out goes to the console as "TimeOut".
    Routine CheckTimeOut(std::shared_ptr<host::WebRequest> request, float timeout);
    /// The reply of the last `DoProcOnSrv`; empty when it failed or timed out.
    static String GetRetOfSrvProc() { return instance_->ret_; }

    /// Null in a program, or a test, that has no application.
    static inline Ref<IApplication> instance_;
    /// Whether animations advance in this frame.
    static inline bool commonFramesUpdate_ = true;
    // There is no `initFont_`: the host's GUI pass has no default font of its own to take, since every text that it
    // draws names its font and size.
    /// While false, an empty form stack does not end the program.
    static inline bool TerminateCheckEnable = true;
    static inline bool screenLimit_ = false;
    /// A window has no status bar that could shift the touches. A change of its height in the first frames is the
    /// player resizing it, which must not move every touch, so it is not watched for, and no `lastScreenHeight_` is
    /// kept.
    static constexpr bool TouchOffset = false;

    bool termination_ = false;
    bool visible_ = false;
    int totalFrames_ = 0;
    bool openBrowsing_ = false;  ///< In the editor: a web page was opened, so focus changes pause and resume.

private:
    // A waiting request is a plain value held in the table; the root object's identity, lock and hash add nothing.
    struct RequestPermissionRecord {
        RequestPermissionRecord() = default;
        RequestPermissionRecord(String name, bool reboot, OnRequestPermissionResult method, bool alwaysReboot)
            : name_(std::move(name)), reboot_(reboot), alwaysReboot_(alwaysReboot), method_(std::move(method)) {}

        String name_;
        bool reboot_ = false;
        bool alwaysReboot_ = false;
        OnRequestPermissionResult method_;
    };

    struct Subscription {
        int id = 0;
        ThreadStart listener;
    };

    static constexpr float NOT_SET = std::numeric_limits<float>::quiet_NaN();

    /// `logInline`: whether a failure of a call run at once on the UI thread is logged; a queued one always is.
    static void RunUiTask(ThreadStart task, bool wait, bool logInline);

    void Configure();
    void SetUpDevice();
    void BeginRunning();

    void AwaitBootErrorEnd();
    void PollAdvertisingId();
    bool CountDownToQuit();
    void RunUpdate();
    void StepRoutines();
    void DrawBootError();
    void RunGuiPass(host::GuiEvent event);
    void Repaint();
    void LimitFrameRate();

    void Pause();
    void ResumeFromPause();
    void EndAllForms();
    bool TakePermissionRequest(const String& permissionName, RequestPermissionRecord& request);
    void ExecuteAsyncConnectMethod();

    static inline String platform_;
    static inline Point mouseCursor_ = Point::Null;
    /// The bridge's cached answers. Empty until asked, in place of -1, so that an answer of -1 is kept as well.
    static inline std::optional<bool> isTabletResult_;
    static inline std::optional<int> getSystemBarHeightResult_;
    static inline bool readyAd_ = true;
    static inline bool isWaiting_ = false;
    /// Each call stands for a `MethodTask` of the update queue; the world lock, held by every thread that touches it,
    /// stands for `lockUITask_`. An application that is installed finds it empty, as its own would be.
    static inline std::vector<ThreadStart> updateMethodTasks_;

    Ref<Handler> handler_;
    Ref<CommonControl> commonControl_;
    Ref<SplashScreen> splash_;
    using Subscriptions = std::vector<Subscription>;
    std::atomic<std::shared_ptr<const Subscriptions>> updated_{std::make_shared<const Subscriptions>()};
    std::atomic<int> lastSubscription_ = 0;
    std::vector<Routine> routines_;

    String dataPath_;
    bool created_ = false;
    bool isFocus_ = false;
    bool isPause_ = false;
    bool update_ = false;
    bool rendering_ = false;
    int delayQuitFrames_ = 0;
    /// The start-up failure that the boot-error screen shows; null unless start-up failed. It stands for the static
    /// exception `bootError_`: the one application holds it, and it keeps the text that the screen draws (a
    /// `SignInException`'s message alone, else the full text), since an exception of the error family is not copied
    /// whole once its handler has returned.
    String bootError_;
    int64_t bootErrorBeginTime_ = 0;

    int64_t measureCPUTime_ = 0;  ///< When this frame's work began.
    int64_t renderBeginTime_ = 0;
    int64_t renderTime_ = 0;
    int64_t updateTime_ = 0;
    /// `DisplayMetrics` has only statics, a namespace of the platform layer, so no instance `metrics_` is kept.
    int64_t lastUpdateDisplayMetrics_ = 0;

    int viewportWidth_ = BASE_SIZE;
    int viewportHeight_ = BASE_SIZE;
    float fixedScaleRatio_ = NOT_SET;
    float resolutionScaleRatio_ = 100;
    float resolutionScaleMax_ = NOT_SET;
    bool changeResolution_ = false;
    int changeResolutionWidth_ = 0;
    int changeResolutionHeight_ = 0;
    float changeResolutionScaleRatio_ = 100;
    int resolutionChangedWait_ = 0;  ///< GUI events still to skip.
    int orientation_ = ORIENTATION_PORTRAIT;
    int defaultOrientation_ = ORIENTATION_PORTRAIT;

    String advertisingId_ = "";
    bool updateAdvertisingId_ = false;
    Array<String> launchArguments_;

    /// The requests that wait for an answer. The requester's thread and the answers touch it only while they hold the
    /// world lock, which stands for a lock of its own.
    std::vector<RequestPermissionRecord> requestPermissionTable_;
    String lastPermitPermissionName_ = "";
    String lastNotPermitPermissionName_ = "";

    Ref<JThread> ExecuteAsyncConnectThread_;
    String ret_ = "";
};

}  // namespace quorvel
