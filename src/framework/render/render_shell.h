// RenderShell: what drawing needs of the application that it runs in.
#pragma once

#include "framework/render/image.h"
#include "host/screen.h"

namespace quorvel {

/// The application installs its own at start-up. This one is a bare screen without forms, surfaces or a device plugin,
/// which lets drawing be used alone.
class RenderShell {
public:
    virtual ~RenderShell() = default;

    static RenderShell& Get();
    /// Null goes back to the bare screen.
    static void Install(Ref<RenderShell> shell) { installed_ = std::move(shell); }

    /// `IApplication::totalFrames_`
    virtual int GetTotalFrames() { return 0; }
    /// `IApplication::GetScaleRatio(false)`, in percent.
    virtual float GetScaleRatio() { return 100; }
    /// `IApplication::screenLimit_`
    virtual bool IsScreenLimited() { return false; }
    virtual int GetCanvasWidth() { return host::GetScreenWidth(); }
    virtual int GetCanvasHeight() { return host::GetScreenHeight(); }
    /// The height of `QuorvelPlugin::GetSteamScreenSize()`.
    virtual int GetDesktopAreaHeight() { return host::GetScreenHeight(); }
    /// Whether there is a top form and its `CheckMainWindow` holds.
    virtual bool IsMainWindowOnTop() { return false; }

    /// Unless the task's surface still holds its component, adds a copy to it: moved by (dx, dy), truncated to whole
    /// pixels, and with `hasCount` 0 in both the copy and its option.
    virtual void RegisterTouchTask(const Image::TouchTask& /*task*/, float /*dx*/, float /*dy*/) {}

    /// The device plugin's services; a font texture is null when it cannot be made.
    virtual void ShowToast(const String& /*text*/) {}
    virtual Ref<Image> MakeFontTexture(const String& /*text*/, int /*color*/, int /*size*/) { return nullptr; }
    virtual Ref<Image> MakeFontTextureBold(const String& /*text*/, int /*color*/, int /*size*/, int /*outlineWidth*/,
                                           int /*outlineQuality*/) {
        return nullptr;
    }

private:
    static inline Ref<RenderShell> installed_;
};

inline RenderShell& RenderShell::Get() {
    static RenderShell bare;
    return installed_ ? *installed_ : bare;
}

}  // namespace quorvel
