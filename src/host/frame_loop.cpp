#include "host/frame_loop.h"

#include <fmt/core.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>

#include "host/audio.h"
#include "host/camera.h"
#include "host/escaped_errors.h"
#include "host/files.h"
#include "host/fonts.h"
#include "host/input_feed.h"
#include "host/overlay_stack.h"
#include "host/preferences.h"
#include "host/preload.h"
#include "host/renderer.h"
#include "host/script/runner.h"
#include "host/window.h"
#include "host/window_events.h"
#include "runtime/clock.h"
#include "runtime/thread.h"

namespace host {

using namespace quorvel;

namespace {

constexpr int DEFAULT_FRAME_RATE = 20;
constexpr int OVERLAY_FRAME_RATE = 30;
constexpr int MINIMIZED_POLL_RATE = 10;
constexpr int64_t NANOS_PER_MILLI = 1'000'000;
constexpr int64_t NANOS_PER_SECOND = 1'000'000'000;

/// Long enough for a save on a slow disk.
constexpr int64_t WORKER_JOIN_MILLIS = 15'000;

std::atomic<bool> signalled = false;
int targetFrameRate = DEFAULT_FRAME_RATE;

/// Turns SIGINT and SIGTERM into a request to close, for as long as it lives. A second signal kills.
class SignalCatcher {
public:
    SignalCatcher() {
        signalled = false;
        struct sigaction action {};
        action.sa_handler = [](int) { signalled = true; };
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(SIGINT, &action, &previousInterrupt_);
        sigaction(SIGTERM, &action, &previousTerminate_);
    }

    SignalCatcher(const SignalCatcher&) = delete;

    ~SignalCatcher() {
        sigaction(SIGINT, &previousInterrupt_, nullptr);
        sigaction(SIGTERM, &previousTerminate_, nullptr);
    }

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

/// Between frames, some time after the start, gives what the start freed back to the system.
void GiveBackTheStartsMemoryWhenDue();

/// Keeps frames evenly spaced, without hurrying to make up for late ones.
class FramePacer {
public:
    /// Gives the world lock up even when the frame is late, so that workers always get a turn.
    void SleepUntilNextFrame(int frameRate) {
        const int64_t now = Clock::SteadyNanos();
        due_ = std::max(due_ + NANOS_PER_SECOND / frameRate, now);
        Thread::Sleep((due_ - now) / NANOS_PER_MILLI);
    }

private:
    int64_t due_ = Clock::SteadyNanos();
};

class FrameLoop final : public script::Stage {
public:
    FrameLoop(const Options& options, Window& window) : window_(window), takesWindowInput_(options.windowInput) {
        if (!options.script.empty()) script_.emplace(options, *this);
    }

    int Run(const std::function<Behaviour&()>& makeBehaviour);
    bool RunOverlayLoop(const std::function<bool()>& done);

    void Quit() { quitAsked_ = true; }
    void SetExitFailed() { exitFailed_ = true; }
    bool IsQuitting() const { return quitAsked_ || closeRequested_ || signalled; }

    const std::vector<probe::VisibleText>& GetVisibleTexts() const override { return visibleTexts_; }
    bool AcceptsTouches() override { return GetModalOverlay() || (behaviour_ && behaviour_->AcceptsTouches()); }
    Bitmap CaptureWindow() override { return Capture(overlaid_ ? *overlaid_ : GetScreenTarget()); }
    bool KeepAlive() override;

private:
    void PollWindow();
    void StepScript();
    void RunFrame();
    void SetPaused(bool paused);
    void ShowFrame();
    void DrawOverlays(const std::vector<Ref<Overlay>>& overlays);
    void ShutDown();

    Window& window_;
    Behaviour* behaviour_ = nullptr;
    std::optional<script::Runner> script_;
    /// A scripted run that also takes the pointer and keys of its window, for tests that drive it from outside.
    bool takesWindowInput_ = false;

    bool quitAsked_ = false;
    bool exitFailed_ = false;
    bool closeRequested_ = false;
    bool minimized_ = false;
    bool paused_ = false;
    int64_t lastFrameNanos_ = Clock::SteadyNanos();

    /// The screen with the overlays on it, while there are any. The screen itself stays clean for the next frame.
    Ref<RenderTarget> overlaid_;
    std::vector<probe::VisibleText> applicationTexts_;
    std::vector<probe::VisibleText> visibleTexts_;
};

FrameLoop* runningLoop = nullptr;

int FrameLoop::Run(const std::function<Behaviour&()>& makeBehaviour) {
    behaviour_ = &makeBehaviour();
    RunGuarded("Awake", [&] { behaviour_->Awake(); });
    RunGuarded("Start", [&] { behaviour_->Start(); });

    FramePacer pacer;
    while (!IsQuitting()) {
        PollWindow();
        StepScript();
        if (IsQuitting()) break;
        SetPaused(minimized_);
        if (!paused_) RunFrame();
        GiveBackTheStartsMemoryWhenDue();
        pacer.SleepUntilNextFrame(paused_ ? MINIMIZED_POLL_RATE : targetFrameRate);
    }
    ShutDown();
    const bool scriptPassed = !script_ || script_->Finish();
    return scriptPassed && !exitFailed_ ? EXIT_OK : EXIT_FAILED;
}

bool FrameLoop::RunOverlayLoop(const std::function<bool()>& done) {
    // The application may be in the middle of drawing, with some of its texts reported already.
    const std::vector<probe::VisibleText> textsSoFar = probe::GetTexts();
    const Finally restoreTexts([&] { probe::SetTexts(textsSoFar); });

    FramePacer pacer;
    while (!done() && !IsQuitting()) {
        ShowFrame();
        GiveBackTheStartsMemoryWhenDue();
        pacer.SleepUntilNextFrame(OVERLAY_FRAME_RATE);
        PollWindow();
        StepScript();
        FeedModalOverlay(done);
    }
    return done();
}

bool FrameLoop::KeepAlive() {
    PollWindow();
    return !IsQuitting();
}

void FrameLoop::PollWindow() {
    const bool scripted = script_.has_value();
    const WindowNews news = PollWindowEvents(window_, scripted && !takesWindowInput_);
    closeRequested_ |= news.closeRequested;
    if (!scripted) minimized_ = news.minimized.value_or(minimized_);
}

void FrameLoop::StepScript() {
    if (script_ && !IsQuitting() && !script_->Step()) closeRequested_ = true;
}

void FrameLoop::RunFrame() {
    const int64_t now = Clock::SteadyNanos();
    const float deltaSeconds = static_cast<float>(now - std::exchange(lastFrameNanos_, now)) / NANOS_PER_SECOND;
    std::optional<GuiEvent> pointerEvent;
    RunGuarded("an overlay's input", [&] { pointerEvent = AdvanceInput(deltaSeconds); });

    RunGuarded("Update", [&] { behaviour_->Update(); });
    RunGuarded("LateUpdate", [&] { behaviour_->LateUpdate(); });
    LateUpdateCameras();
    RenderCameras();

    BeginScreenFrame();
    probe::SetTexts({});
    RunGuarded("OnPreRender", [&] { behaviour_->OnPreRender(); });
    if (pointerEvent) RunGuarded("a pointer event", [&] { behaviour_->OnGui(*pointerEvent); });
    RunGuarded("the repaint", [&] { behaviour_->OnGui(GuiEvent::Repaint); });
    applicationTexts_ = probe::GetTexts();
    RunGuarded("the screen", EndScreenFrame);
    ShowFrame();
}

void FrameLoop::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    SetAudioPaused(paused);
    if (paused) {
        ReleaseAllInput();
        RunGuarded("OnApplicationFocus", [&] { behaviour_->OnApplicationFocus(false); });
        RunGuarded("OnApplicationPause", [&] { behaviour_->OnApplicationPause(true); });
        RunGuarded("saving the preferences", preferences::Save);
    } else {
        RunGuarded("OnApplicationPause", [&] { behaviour_->OnApplicationPause(false); });
        RunGuarded("OnApplicationFocus", [&] { behaviour_->OnApplicationFocus(true); });
    }
}

void FrameLoop::ShowFrame() {
    visibleTexts_ = applicationTexts_;
    const std::vector<Ref<Overlay>> overlays = GetOverlays();
    if (overlays.empty()) {
        overlaid_ = nullptr;
    } else {
        DrawOverlays(overlays);
    }
    if (!minimized_) window_.Present(overlaid_ ? *overlaid_ : GetScreenTarget());
    ExpireLabels();
}

void FrameLoop::DrawOverlays(const std::vector<Ref<Overlay>>& overlays) {
    if (!overlaid_ || overlaid_->GetWidth() != GetScreenWidth() || overlaid_->GetHeight() != GetScreenHeight()) {
        overlaid_ = Make<RenderTarget>(GetScreenWidth(), GetScreenHeight(), TextureFormat::RGB24);
    }
    Blit(GetScreenTarget(), *overlaid_);

    const TargetScope target(overlaid_);
    for (const Ref<Overlay>& overlay : overlays) {
        for (probe::VisibleText& covered : visibleTexts_) {
            covered.tappable &= !overlay->IsModal();
        }
        const probe::FormScope form(overlay->ToString(), overlay->IsModal());
        probe::SetTexts({});
        RunGuarded("an overlay", [&] { overlay->Draw(); });
        visibleTexts_.insert(visibleTexts_.end(), probe::GetTexts().begin(), probe::GetTexts().end());
    }
}

void FrameLoop::ShutDown() {
    // A phone pauses an application before it ends it, and that is when the game saves.
    if (!quitAsked_) SetPaused(true);
    RunGuarded("OnApplicationQuit", [&] { behaviour_->OnApplicationQuit(); });
    RunGuarded("OnShutdown", [&] { behaviour_->OnShutdown(); });

    Thread::AbortAll();
    const bool joined = Thread::JoinAll(WORKER_JOIN_MILLIS);
    RunGuarded("saving the preferences", preferences::Save);
    if (!joined) {
        // Tearing the program down under a living worker would be worse than leaving without it.
        fmt::print(stderr, "torvane: a worker thread did not end\n");
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILED);
    }
}

void SetUpClock(const Options& options) {
    if (options.script.empty()) {
        Clock::SetSeed(options.seed);
    } else {
        Clock::UseVirtual(options.now.value_or(Clock::NowMillis()), options.seed);
    }
}

/// A script runs far ahead of any sound, so it stays silent unless an output is asked for by name.
bool WantsSound(const Options& options) {
    return options.script.empty() || std::getenv("ALSOFT_DRIVERS") != nullptr;
}

/// Pictures, their data and the driver's copies of them are large blocks that come and go with the scenes. The
/// allocator would otherwise raise the size from which it maps a block of its own to the largest block freed so far,
/// and keep the freed memory of later large blocks among the small ones, where it cannot give it back.
constexpr int LARGE_BLOCK_BYTES = 128 * 1024;
/// The free memory at the top of the heap beyond which it is given back. The software driver takes 2 to 4 MiB of
/// blocks for a frame's scenes and frees them once the frame is drawn; at glibc's default of 128 KiB the heap
/// shrank and grew again by them some 24 times a frame, and the pages given back cost a page fault each when next
/// taken, 200 to 350 a frame.
constexpr int TRIM_BYTES = 4 * 1024 * 1024;

/// While the program starts, most large blocks live for a moment only (a picture decoded to be measured, a file read
/// to be checked, a save packed), and mapping and unmapping each of them cost a page fault for every page that it
/// touched: they come from the heap instead, and freed memory stays there for the next. Blocks from this size on,
/// such as an atlas's pixels, are still mapped apart: they live on, and would leave a hole in the heap when freed.
constexpr int START_LARGE_BLOCK_BYTES = 4 * 1024 * 1024;
/// The heap that the start grows at once and marks for huge pages. A page fault costs microseconds under a virtual
/// machine, and a start that touched its memory 4 KiB at a time made some 24,000 of them, about 70 ms of the UI
/// thread; a huge page of 2 MiB takes one. The game loaded and its first frames use some 80 MiB of it; growing the
/// heap touches no page, and what is never used is never in memory.
constexpr int START_HEAP_BYTES = 128 * 1024 * 1024;
/// The free top of the heap is kept while the program starts, so that none of the marked heap is given back early.
constexpr int START_TRIM_BYTES = 2 * START_HEAP_BYTES;
/// Beyond the marked heap, the heap grows by this much at a time while the program starts. glibc's default is 128 KiB.
constexpr int START_TOP_PAD_BYTES = 8 * 1024 * 1024;
constexpr int TOP_PAD_BYTES = 128 * 1024;
/// The size of a huge page on x86-64 and of the blocks of the heap that can be one.
constexpr uintptr_t HUGE_PAGE_BYTES = 2 * 1024 * 1024;

std::atomic<bool> starting = false;

/// What the start freed goes back to the system this long after the start ends, between two frames. The base's first
/// frames and the saves that follow them take most of it again, and given back at once it cost them a page fault for
/// each page taken; a player who stays gets back whatever is still free then.
constexpr int64_t GIVE_BACK_DELAY_NANOS = 10 * NANOS_PER_SECOND;
/// When the start's freed memory goes back, on the steady clock; -1 when it is not to go back.
std::atomic<int64_t> giveBackDueNanos = -1;

/// Grows the heap by START_HEAP_BYTES and asks the system to back its free top with huge pages where it can. From now
/// on every thread allocates from this one heap: those that touch game objects take turns under the world lock and the
/// others allocate little, so they seldom wait for it, and each further heap would be touched 4 KiB at a time.
void GrowTheHeapForTheStart() {
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TOP_PAD, START_HEAP_BYTES);
    // A block larger than the free top makes the allocator grow the heap by the block and the pad.
    char* const block = static_cast<char*>(malloc(START_LARGE_BLOCK_BYTES / 2));
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t from = (start + HUGE_PAGE_BYTES - 1) / HUGE_PAGE_BYTES * HUGE_PAGE_BYTES;
    // A sanitizer's allocator keeps its blocks apart from the heap, and then nothing is marked.
    if (block != nullptr && from < end && end - start <= START_HEAP_BYTES + START_LARGE_BLOCK_BYTES) {
        // Where the system has no huge pages, or keeps them for no program, the heap stays as it was.
        madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
    }
    free(block);
}

void KeepFreedBlocksForTheStart() {
    starting = true;
    mallopt(M_MMAP_THRESHOLD, START_LARGE_BLOCK_BYTES);
    mallopt(M_TRIM_THRESHOLD, START_TRIM_BYTES);
    GrowTheHeapForTheStart();
    mallopt(M_TOP_PAD, START_TOP_PAD_BYTES);
}

/// True when the start was still under way.
bool KeepLargeBlocksApart() {
    if (!starting.exchange(false)) return false;
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    mallopt(M_TRIM_THRESHOLD, TRIM_BYTES);
    mallopt(M_TOP_PAD, TOP_PAD_BYTES);
    return true;
}

void GiveBackTheStartsMemoryWhenDue() {
    const int64_t due = giveBackDueNanos;
    if (due < 0 || Clock::SteadyNanos() < due) return;
    giveBackDueNanos = -1;
    // The allocator's own locks guard its heaps; workers go on meanwhile.
    const WorldUnlock unlocked;
    malloc_trim(0);
}

/// Leaves the host as a later run in the same process expects it.
void ResetHost() {
    KeepLargeBlocksApart();
    giveBackDueNanos = -1;
    runningLoop = nullptr;
    targetFrameRate = DEFAULT_FRAME_RATE;
    RemoveAllOverlays();
    ResetInput();
    SetAudioPaused(false);
    preferences::Open("");
    SetOptions({});
    Clock::UseReal();
}

int OpenAndRun(const Options& options, const std::function<Behaviour&()>& makeBehaviour,
               const std::function<void()>& whenFolderLocked) {
    if (!options.dataDir.empty()) SetDataFolder(options.dataDir);
    const InstanceLock onlyInstance(GetDataFolder());
    if (whenFolderLocked) whenFolderLocked();
    preferences::Open(GetDataFolder() + "/preferences.toml");
    RequireFonts();

    Window window(
        {.width = options.width, .height = options.height, .headless = options.headless, .raster = !options.noRaster});
    std::optional<AudioDevice> audio;
    if (WantsSound(options)) audio.emplace();
    NoteDevicesOpened();

    FrameLoop loop(options, window);
    runningLoop = &loop;
    return loop.Run(makeBehaviour);
}

}  // namespace

int Run(const Options& options, Behaviour& behaviour) {
    return Run(options, [&]() -> Behaviour& { return behaviour; });
}

int Run(const Options& options, const std::function<Behaviour&()>& makeBehaviour,
        const std::function<void()>& whenFolderLocked) {
    KeepFreedBlocksForTheStart();
    Thread::Current();  // Makes this the UI thread.
    const SignalCatcher signals;
    const Finally reset(ResetHost);
    SetOptions(options);
    SetUpClock(options);
    try {
        return OpenAndRun(options, makeBehaviour, whenFolderLocked);
    } catch (const Exception& error) {
        fmt::print(stderr, "torvane: {}\n", error.Message().Utf8());
        return EXIT_FAILED;
    }
}

bool RunOverlayLoop(const std::function<bool()>& done) {
    return runningLoop != nullptr ? runningLoop->RunOverlayLoop(done) : done();
}

void Quit() {
    if (runningLoop != nullptr) runningLoop->Quit();
}

void SetExitFailed() {
    if (runningLoop != nullptr) runningLoop->SetExitFailed();
}

bool IsQuitting() {
    return runningLoop != nullptr && runningLoop->IsQuitting();
}

void EndOfStart() {
    if (KeepLargeBlocksApart()) giveBackDueNanos = Clock::SteadyNanos() + GIVE_BACK_DELAY_NANOS;
}

void SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate = framesPerSecond >= 1 ? framesPerSecond : DEFAULT_FRAME_RATE;
}

int GetTargetFrameRate() {
    return targetFrameRate;
}

}  // namespace host
