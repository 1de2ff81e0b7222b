#include "framework/app/application_shells.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/service_hooks.h"
#include "framework/app/surface_base.h"
#include "framework/app/touch_component.h"
#include "framework/io/save_shell.h"
#include "framework/platform/quorvel_plugin.h"

namespace quorvel {
namespace {

IApplication& App() {
    return IApplication::GetCurrentApp();
}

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
        const Ref<FormManagerBase> forms = Forms();
        const Ref<FormBase> top = forms ? forms->GetTopForm() : nullptr;
        return top && top->CheckMainWindow();
    }

    void RegisterTouchTask(const Image::TouchTask& task, float dx, float dy) override {
        const Ref<SurfaceBase> surface = task.Surface;
        if (!surface || surface->components_.Contains(task.Component)) return;
        const Ref<TouchComponent> moved = Make<TouchComponent>(*task.Component);
        moved->x = ToInt(static_cast<float>(moved->x) + dx);
        moved->y = ToInt(static_cast<float>(moved->y) + dy);
        moved->hasCount = 0;
        if (moved->option) {
            moved->option = Make<TouchOption>(*moved->option);
            moved->option->hasCount = 0;
        }
        surface->AddTouchComponent(moved);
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

class ApplicationSaveShell final : public SaveShell {
public:
    bool IsTerminating() override { return IApplication::instance_ && App().IsTermination(); }
    void Wait(const std::function<bool()>& done) override { IApplication::Wait(done, 1, 0); }

    bool WaitLateUpdate() override { return Forms()->WaitLateUpdate(); }
    void LockUpdate() override { Forms()->LockUpdate(); }
    int64_t UnlockUpdate() override { return Forms()->UnlockUpdate(); }
    int64_t GetUpdateStartTime() override { return Forms()->GetUpdateStartTime(); }

    int GetFormsNum() override { return Forms()->GetFormsNum(); }
    Ref<Object> GetTopForm() override { return Forms()->GetTopForm(); }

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
    void StartAsyncConnectThread() override { App().StartAsyncConnectThread(); }
    void ShowToast(const String& text) override { QuorvelPlugin::ShowToast(text, 0); }
};

}  // namespace

Ref<RenderShell> MakeApplicationRenderShell() {
    return Make<ApplicationRenderShell>();
}

SaveShell& GetApplicationSaveShell() {
    static ApplicationSaveShell shell;
    return shell;
}

}  // namespace quorvel
