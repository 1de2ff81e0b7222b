// What the application does in each frame: the update, the late update and the GUI pass.
#include <algorithm>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/kinput.h"
#include "framework/app/sound_player.h"
#include "framework/app/splash_screen.h"
#include "framework/app/steam_input_manager.h"
#include "framework/app/xbox_manager.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/base/profiler.h"
#include "framework/base/string_util.h"
#include "framework/platform/display_metrics.h"
#include "framework/platform/fep_panel.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/platform/trophy.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "framework/render/offscreen.h"
#include "framework/render/seb.h"
#include "framework/text/language.h"
#include "host/frame_loop.h"
#include "host/input.h"
#include "host/screen.h"
#include "runtime/clock.h"

namespace quorvel {
namespace {

// Runs one frame in stages: Update polls input and steps the application's logic, LateUpdate runs
// queued UI work and chooses wheel pinching, and OnGui routes input or draws. The stages share the
// boot error, which replaces normal work with an error screen, the splash, which holds back the
// application's own update and drawing, and the termination checks, which can end a stage early.
// Timing crosses stages too: Update stamps the start that LimitFrameRate measures from, and
// OnPreRender the one behind the render time.
constexpr int64_t BOOT_ERROR_MILLIS = 3000;
constexpr float BOOT_ERROR_FONT_SIZE = 9;
constexpr float BOOT_ERROR_X = 5;
constexpr float BOOT_ERROR_Y = 80;
constexpr int64_t DISPLAY_METRICS_MILLIS = 1000;
constexpr int TOGGLE_TRANSLATION_KEY = 'q';

void PollInput() {
    XboxManager::Update();
    Canvas::GetInstance().Update();
    KInput::Update();
    Trophy::Update();
}

void PollTranslationKey() {
    if (Config::DEBUG && Config::Platform() == Platforms::Android && KInput::GetKeyDown(TOGGLE_TRANSLATION_KEY)) {
        Language::SetTranslateEnable(!Language::TranslateEnable());
    }
}

void RoutePointer(host::GuiEvent event) {
    Canvas& canvas = Canvas::GetInstance();
    // A cancelled touch stays cancelled until no touch is left, so fingers still down cannot
    // revive it halfway through a gesture.
    if (host::GetTouches().empty()) canvas.touchCancel_ = false;
    if (event != host::GuiEvent::Repaint) canvas.OnInputUpdate();
}

void LogDrawCalls() {
    int total = 0;
    String lines = "";
    for (const auto& [name, count] : Log::EndLogDrawCall()) {
        total += count;
        lines += Concat("\n[", StringUtil::Format(count, 2), "] ", name);
    }
    Log::Info(Concat("========== DrawCallLog ==========\ncalls [", total, "]", lines));
}

/// One line for each run of meshes that share image and depth.
void LogMeshes() {
    std::vector<Log::MeshLog> meshes = Log::EndLogMesh();
    // Deepest Z value first. The sort is stable, so meshes of equal Z keep their logged order and
    // the runs below reflect it: images A, A, B, A at one Z give three lines, the first with two
    // positions.
    std::ranges::stable_sort(meshes, std::greater(), &Log::MeshLog::Z);
    String text = "========== Mesh ==========";
    const Log::MeshLog* previous = nullptr;
    for (const Log::MeshLog& mesh : meshes) {
        if (previous == nullptr || previous->Image != mesh.Image || previous->Z != mesh.Z) {
            text += Concat("\n[", mesh.Z, "] ", mesh.Image, " ");
        }
        text += Concat("(", mesh.X, ",", mesh.Y, ")");
        previous = &mesh;
    }
    Log::Info(text);
}

}  // namespace

bool IApplication::IsRendering() const {
    return rendering_ || Offscreen::rendering_;
}

bool IApplication::AcceptsTouches() {
    const Ref<FormManagerBase> forms = GetFormManager();
    if (splash_ || (forms && (forms->IsFormChanging() || forms->CheckInitOrFinish()))) return false;
    return Canvas::GetInstance().AcceptsTouches();
}

// Copies the current list, appends to the copy and publishes it by compare-and-exchange, so a
// published list is not altered. When another thread publishes first, the failed exchange reloads
// `list` and the next round copies that newer one, losing neither change. The returned id is what
// RemoveUpdated takes.
int IApplication::AddUpdated(ThreadStart listener) {
    const int id = ++lastSubscription_;
    std::shared_ptr<const Subscriptions> list = updated_.load();
    std::shared_ptr<const Subscriptions> next;
    do {
        auto copy = std::make_shared<Subscriptions>(*list);
        copy->push_back({id, listener});
        next = std::move(copy);
    } while (!updated_.compare_exchange_weak(list, next));
    return id;
}

void IApplication::RemoveUpdated(int subscription) {
    std::shared_ptr<const Subscriptions> list = updated_.load();
    std::shared_ptr<const Subscriptions> next;
    do {
        auto copy = std::make_shared<Subscriptions>(*list);
        // An id that is not in the list removes nothing, and an equal copy is published.
        std::erase_if(*copy, [&](const Subscription& entry) { return entry.id == subscription; });
        next = std::move(copy);
    } while (!updated_.compare_exchange_weak(list, next));
}

void IApplication::Update() {
    if (!bootError_.IsNull()) {
        AwaitBootErrorEnd();
        return;
    }
    Profiler::FrameUpdate();
    const auto sample = Profiler::BeginSample("Update");
    PollInput();
    // Taken before the early returns below; LimitFrameRate counts the frame's period from here, so
    // the update and the drawing both use it up.
    measureCPUTime_ = Clock::SteadyMillis();
    PollAdvertisingId();
    // The countdown comes first: while a delayed quit is pending, the rest of the update is
    // skipped.
    if (CountDownToQuit() || TerminateCheck(false)) return;
    PollTranslationKey();
    if (Config::TESSEL_EDITOR && isPause_) return;

    Image::asyncImageTime_ = 0;
    UpdateResolution();
    // TerminateCheck compares this count with the frame in which a browser was last opened, to
    // decide whether quitting must be delayed.
    totalFrames_++;
    commonFramesUpdate_ = true;

    const int64_t begin = Clock::SteadyMillis();
    RunUpdate();
    if (Config::USE_STEAM) SteamInputManager::Update();
    updateTime_ = Clock::SteadyMillis() - begin;
}

void IApplication::AwaitBootErrorEnd() {
    const int64_t now = JSystem::CurrentTimeMillis();
    // Zero means that the wait has not begun, so the time runs from the first update that sees the
    // error. At exactly 3000 ms the screen still stays; the check is forced so that remaining
    // forms do not hold up the end.
    if (bootErrorBeginTime_ == 0) bootErrorBeginTime_ = now;
    if (now - bootErrorBeginTime_ > BOOT_ERROR_MILLIS) TerminateCheck(true);
}

void IApplication::PollAdvertisingId() {
    if (splash_ || !updateAdvertisingId_) return;
    const int state = QuorvelPlugin::CheckAdvertisingId();
    // Any other state leaves the request flag set, and the next update asks again.
    if (state != 0 && state != 1) return;
    advertisingId_ = QuorvelPlugin::GetAdvertisingId();
    updateAdvertisingId_ = false;
}

// Starting from 3, two updates lower the count to 1 and the third quits. The count then stays at
// 1, so later updates also stop here.
bool IApplication::CountDownToQuit() {
    if (delayQuitFrames_ < 1) return false;
    if (delayQuitFrames_ == 1) {
        host::Quit();
    } else {
        delayQuitFrames_--;
    }
    return true;
}

void IApplication::RunUpdate() {
    update_ = true;
    // Clears the flag on every way out, including an exception that leaves the handler below.
    const Finally end([this] { update_ = false; });

    const int64_t now = Clock::SteadyMillis();
    // While the panel is open the time stamp is not moved either, so an overdue refresh happens in
    // the first update after it closes.
    if (now - lastUpdateDisplayMetrics_ > DISPLAY_METRICS_MILLIS && !FepPanel::current_) {
        DisplayMetrics::Update();
        lastUpdateDisplayMetrics_ = now;
    }
    try {
        // The splash holds back just this block; the subscribed listeners and the routines below
        // run during it as well.
        if (!splash_) {
            SoundPlayer::GetInstance().UpdateJingle();
            ExecuteUIMethods();
            ExecuteUpdateMethods();
            OnUpdate();
        }
        for (const Subscription& subscription : *updated_.load()) {
            subscription.listener();
        }
        // The engine's coroutines, which the desktop has none of: the routines that stand for them step here.
        StepRoutines();
    } catch (const Exception& error) {
        Error(error);
    }
}

void IApplication::LateUpdate() {
    if (!bootError_.IsNull()) return;
    try {
        if (TerminateCheck(false)) return;
        UpdateResolution();
        if (!splash_) ExecuteUIMethods();
        // Checked again because the UI methods just run may have closed the last form.
        if (TerminateCheck(false)) return;

        const Ref<FormManagerBase> forms = GetFormManager();
        const Ref<FormBase> top = forms ? forms->GetTopForm() : nullptr;
        // A desktop has no two-finger pinch: the mouse wheel pinches instead, over a form that can be pinched.
        host::SetWheelPinches(top && top->IsPinchable());
        if (Config::TESSEL_EDITOR && forms && KInput::GetKeyDown(host::key::KEYPAD_PLUS)) forms->FrameAdvance();
    } catch (const Exception& error) {
        Log::Info(error);
        throw;
    }
}

void IApplication::OnPreRender() {
    renderBeginTime_ = Clock::SteadyMillis();
}

void IApplication::OnGui(host::GuiEvent event) {
    try {
        if (!bootError_.IsNull()) {
            DrawBootError();
            return;
        }
        if (TerminateCheck(false)) return;
        UpdateResolution();
        // Counts OnGui calls, not frames: a wait of 2 skips two events, whatever their kind.
        if (resolutionChangedWait_ > 0) {
            resolutionChangedWait_--;
        } else if (!changeResolution_) {
            RunGuiPass(event);
        }
    } catch (const Exception& error) {
        Log::Info(error);
        throw;
    }
}

void IApplication::DrawBootError() {
    Graphics::InitGUIGroup();
    const Ref<Graphics> g = Canvas::BeginPaint();
    g->FillRect(0, 0, host::GetScreenWidth(), host::GetScreenHeight(), Graphics::BLACK);
    // The ratio works as a percentage: at 200 the font size is 200 * 9 / 100 = 18.
    g->PushFont(ToInt(GetScaleRatio(false) * BOOT_ERROR_FONT_SIZE / 100));
    g->DrawString(bootError_, BOOT_ERROR_X, BOOT_ERROR_Y, Graphics::ANCHOR_TOP_LEFT, Graphics::WHITE);
    g->PopFont();
    Canvas::EndPaint();
    Graphics::EndGUIGroup();
}

void IApplication::RunGuiPass(host::GuiEvent event) {
    {
        // The flag covers just this block, so IsRendering no longer reports this pass during
        // DrawGUI and the frame limit below. The guard also clears it on the early return.
        rendering_ = true;
        const Finally end([this] { rendering_ = false; });
        if (!splash_) ExecuteUIMethods();
        // While the fallback dialog is open, every event repaints and none reaches the canvas.
        if (IsEndGUI()) {
            RoutePointer(event);
            // Input events end here once the canvas has had them. A repaint is dropped too if the
            // application has terminated, since its forms are already removed.
            if (event != host::GuiEvent::Repaint || termination_) return;
        }
        Repaint();
    }
    if (Config::GUI_INPUTPANEL) DrawGUI();
    renderTime_ = Clock::SteadyMillis() - renderBeginTime_;
    if (Log::IsLoggingDrawCall) LogDrawCalls();
    if (Log::IsLoggingMesh) LogMeshes();
    if (Config::FAST_LOADER) LimitFrameRate();
}

void IApplication::Repaint() {
    const auto sample = Profiler::BeginSample("OnDraw");
    if (commonFramesUpdate_) Seb::ThisFrameRenderAnimation();
    // As the application's draw step has it, the registrations end at every repaint; the sprite drawing's own account
    // ends them only under the common-frames flag, which nothing clears, so both give the same.
    Seb::ResetThisFrameRender();
    Graphics::InitGUIGroup();
    try {
        if (splash_) {
            splash_->Draw();
            // From the next pass on, OnDraw takes over, and updates run the application's own
            // methods.
            if (splash_->IsDisposed()) splash_ = nullptr;
        } else {
            OnDraw();
        }
    } catch (const Exception& error) {
        // Terminating removes the forms, possibly in the middle of drawing, so an exception after
        // that is dropped instead of being shown as an error.
        if (!termination_) {
            Error(error);
            // With GUI dialogs, Error returns before anything is terminated; removing the forms
            // here keeps the failing one from being drawn again behind the dialog.
            if (const Ref<FormManagerBase> forms = GetFormManager()) forms->RemoveAllForms();
        }
    }
    Graphics::EndGUIGroup();
}

/// Gives the rest of the frame to the workers' UI tasks, unless half a frame passes without one.
void IApplication::LimitFrameRate() {
    const int fps = GetFormManager()->GetTargetFps();
    // A target of 0 has no period: the division would fail, and an endless period would hold the frame for as long as
    // tasks come. Such a frame is not held at all.
    if (fps < 1) return;
    // Whole milliseconds: 60 frames per second give 16 ms, and so waits of at most 8 ms each.
    // Above 1000 the period is 0 and the loop does not run.
    const int64_t period = 1000 / fps;
    const auto frameLeft = [&] { return period - (Clock::SteadyMillis() - measureCPUTime_); };
    while (frameLeft() > 0) {
        // Read before waiting, so a task that finishes before the wait begins still counts as
        // progress.
        const int64_t before = ui::GetTaskCount();
        const auto ranTask = [&] { return ui::GetTaskCount() != before; };
        // The time left is read anew and may have dropped below zero since the loop's check, hence
        // the lower bound of 0.
        if (!Thread::WaitUntil(ranTask, std::clamp<int64_t>(frameLeft(), 0, period / 2))) return;
    }
}

}  // namespace quorvel
