/*
 * Answers the questions that drawing, text and saving put to the application, by forwarding them
 * to the current application, its form manager, the canvas, the platform plug-in and the service
 * hooks. InstallShells hands the drawing and text shells to their layers, while saving fetches its
 * own through GetApplicationSaveShell. The shells hold no application: each call that needs one
 * looks it up anew, so one must exist by then. The only state kept here is the text shell's
 * subscription to the application's updates.
 */
#include "framework/app/application_shells.h"

#include "framework/app/action_replay.h"
#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/joystick.h"
#include "framework/app/service_hooks.h"
#include "framework/app/surface_base.h"
#include "framework/io/save_shell.h"
#include "framework/platform/dialog.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/render_shell.h"
#include "framework/render/resource_manager.h"
#include "framework/text/language.h"
#include "framework/text/text_shell.h"

namespace quorvel {
namespace {

IApplication& App() {
    return IApplication::GetCurrentApp();
}

// May be null: the drawing shell tests for that, while the saving shell's form calls need a form
// manager to be there.
Ref<FormManagerBase> Forms() {
    return App().GetFormManager();
}

class ApplicationRenderShell final : public RenderShell {
public:
    int GetTotalFrames() override { return IApplication::TotalFrames(); }
    float GetScaleRatio() override { return App().GetScaleRatio(false); }
    bool IsScreenLimited() override { return IApplication::screenLimit_; }
    int GetCanvasWidth() override { return Canvas::GetInstance().GetWidth(); }
    int GetCanvasHeight() override { return Canvas::GetInstance().GetHeight(); }
    int GetDesktopAreaHeight() override { return QuorvelPlugin::GetSteamScreenSize().Height; }

    bool IsMainWindowOnTop() override {
        // Without a form manager or a top form the answer is false.
        const Ref<FormManagerBase> forms = Forms();
        const Ref<FormBase> top = forms ? forms->GetTopForm() : nullptr;
        return top && top->CheckMainWindow();
    }

    void RegisterTouchTask(const Image::TouchTask& task, float dx, float dy) override {
        // A task without a surface is dropped. The component is dereferenced untested, so a task
        // that has a surface must have a component too.
        if (const Ref<SurfaceBase> surface = task.Surface) surface->AddMovedTouchComponent(*task.Component, dx, dy);
    }

    void ShowToast(const String& text) override { QuorvelPlugin::ShowToast(text, 0); }

    Ref<Image> MakeFontTexture(const String& text, int color, int size) override {
        return QuorvelPlugin::MakeFontTexture(text, color, size);
    }

    Ref<Image> MakeFontTextureBold(const String& text, int color, int size, int outlineWidth,
                                   int outlineQuality) override {
        return QuorvelPlugin::MakeFontTextureBold(text, color, size, outlineWidth, outlineQuality);
    }
};

void ShowDialog(int type, const String& title, const String& message) {
    const Ref<Dialog> dialog = Make<Dialog>(type, title);
    dialog->SetText(message);
    dialog->Show();
}

class ApplicationTextShell final : public TextShell {
public:
    void SubscribeCacheExpiry() override {
        // Dropping the earlier subscription first keeps a repeated call from leaving two handlers,
        // of which only the newer could be removed through `cacheExpiry_`.
        UnsubscribeCacheExpiry();
        cacheExpiry_ = App().AddUpdated(Language::RemoveExpiredTranslateCache);
    }
    void UnsubscribeCacheExpiry() override { App().RemoveUpdated(cacheExpiry_); }

    int GetLastInputDevice() override { return static_cast<int>(Canvas::GetInstance().GetCurrentInputDevice()); }
    bool IsJoystickShown() override { return Joystick::IsShown(); }
    bool IsActionReplayOn() override { return ActionReplay::Mode() != ActionReplay::Modes::None; }

    String GetPackageName() override { return QuorvelPlugin::GetPackageName(); }
    bool IsWeakDrawDevice() override { return QuorvelPlugin::IsWeakDrawDevice(); }

    float GetFontTextureWidth(const String& text, int size) override {
        return QuorvelPlugin::GetFontTextureSize(text, size).Width;
    }

    void ShowInfo(const String& title, const String& message) override {
        ShowDialog(Dialog::DIALOG_INFO, title, message);
    }

    void ShowError(const String& title, const String& message) override {
        ShowDialog(Dialog::DIALOG_ERROR, title, message);
    }

    Ref<Seb> GetResourceSeb(int index) override {
        const Ref<ResourceManager> package = IApplication::GetResource();
        // Null while no resources are set; otherwise the caller must keep the index within the
        // package.
        return package ? package->seb[index] : nullptr;
    }

    void DrawButtonGlyph(Graphics& g, int x, int y, int frame, int layer) override {
        // The flag is off only while the buttons are drawn. If it was true, DrawButtons sees false
        // and `restore` sets it back to true, even when the drawing throws; a flag that was
        // already false stays so.
        const bool autoCancel = std::exchange(Quorvellib::AutoCancelJoystick, false);
        const Finally restore([autoCancel] { Quorvellib::AutoCancelJoystick = autoCancel; });
        Quorvellib::DrawButtons(g, x, y, frame, layer, /*autoKeyReverse=*/true, /*force=*/true);
    }

    void DrawNewText(Graphics& g, float x, float y, int frame, float scale) override {
        Quorvellib::DrawNewText(g, x, y, frame, scale);
    }

    void TrackPageView(const String& trackingId, const std::vector<String>& path) override {
        ServiceHooks::Get().TrackPageView(trackingId, Array<String>::From(path));
    }
    void DispatchPageView() override { ServiceHooks::Get().DispatchPageView(); }

private:
    // What AddUpdated returned, needed to unsubscribe; 0 until the first subscription.
    int cacheExpiry_ = 0;
};

class ApplicationSaveShell final : public SaveShell {
public:
    // The instance is tested first because App() returns a reference and so cannot report that
    // there is no application. Without one the answer is false.
    bool IsTerminating() override { return IApplication::instance_ && App().IsTermination(); }
    // Checks `done` with a sleep of 1 ms between checks. A timeout of 0 means no limit, so Wait
    // can only return true and its result is dropped. On the UI thread Wait also runs the queued
    // UI tasks between checks, so `done` may depend on them.
    void Wait(const std::function<bool()>& done) override { IApplication::Wait(done, 1, 0); }

    bool WaitLateUpdate() override { return Forms()->WaitLateUpdate(); }
    void LockUpdate() override { Forms()->LockUpdate(); }
    int64_t UnlockUpdate() override { return Forms()->UnlockUpdate(); }
    int64_t GetUpdateStartTime() override { return Forms()->GetUpdateStartTime(); }

    int GetFormsNum() override { return Forms()->GetFormsNum(); }
    Ref<Object> GetTopForm() override { return Forms()->GetTopForm(); }

    // Builds a separate list in the manager's order: of three forms whose second is not alive, it
    // holds the first and the third. Its references keep those forms in existence even if the
    // manager removes them while the caller goes through the list.
    std::vector<Ref<Object>> GetRunningForms() override {
        const Ref<FormManagerBase> forms = Forms();
        std::vector<Ref<Object>> running;
        for (int index = 0; index < forms->GetFormsNum(); index++) {
            if (forms->GetForm(index)->IsAlive()) running.push_back(forms->GetForm(index));
        }
        return running;
    }

    void OnSaveGameBegin() override { ServiceHooks::Get().OnSaveGameBegin(); }
    void OnSaveGameEnd() override { ServiceHooks::Get().OnSaveGameEnd(); }
    // Has no effect while a connection worker is already running or when the hooks have nothing to
    // send, so saving may call it freely.
    void StartAsyncConnectThread() override { App().StartAsyncConnectThread(); }
    void ShowToast(const String& text) override { QuorvelPlugin::ShowToast(text, 0); }
};

}  // namespace

// `app` is only tested for null and not kept; the shells reach the application through App(). Each
// call with an application makes new shells, so the new text shell starts without a subscription.
void InstallShells(const Ref<IApplication>& app) {
    RenderShell::Install(app ? Make<ApplicationRenderShell>() : nullptr);
    TextShell::Install(app ? Make<ApplicationTextShell>() : nullptr);
}

SaveShell& GetApplicationSaveShell() {
    // Made at the first call and then shared by all callers, whatever InstallShells does. That
    // suits a shell without fields of its own.
    static ApplicationSaveShell shell;
    return shell;
}

}  // namespace quorvel
