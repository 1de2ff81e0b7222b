// TextShell: what text and translation need of the application that they run in.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class Seb;

/// The application installs its own at start-up. This one is a device without controller, plugin, framework pictures or
/// service client, which lets tools and tests use text alone. The frame count and the scale come from `RenderShell`.
class TextShell {
public:
    virtual ~TextShell() = default;

    static TextShell& Get();
    /// Null goes back to the bare device.
    static void Install(Ref<TextShell> shell) { installed_ = std::move(shell); }

    /// Adds `Language::RemoveExpiredTranslateCache` to `IApplication::Updated`, and takes it off again.
    virtual void SubscribeCacheExpiry() {}
    virtual void UnsubscribeCacheExpiry() {}

    /// The canvas's `lastInputDevice_`, as a number.
    virtual int GetLastInputDevice() { return 0; }
    /// `Joystick::IsShown()`
    virtual bool IsJoystickShown() { return false; }
    /// Whether `ActionReplay`'s mode is other than `None`.
    virtual bool IsActionReplayOn() { return false; }

    /// The queries of `QuorvelPlugin`; the width is that of `GetFontTextureSize`.
    virtual String GetPackageName() { return nullptr; }
    virtual bool IsWeakDrawDevice() { return false; }
    virtual float GetFontTextureWidth(const String& /*text*/, int /*size*/) { return 0; }

    /// Show a `Dialog` of the type `DIALOG_INFO` or `DIALOG_ERROR`, and wait for it.
    virtual void ShowInfo(const String& /*title*/, const String& /*message*/) {}
    virtual void ShowError(const String& /*title*/, const String& /*message*/) {}

    /// An animation of the package `IApplication::GetResource()`.
    virtual Ref<Seb> GetResourceSeb(int /*index*/) { return nullptr; }
    /// `Quorvellib::DrawButtons` with key reversal and forcing on, while `AutoCancelJoystick` is off.
    virtual void DrawButtonGlyph(Graphics& /*g*/, int /*x*/, int /*y*/, int /*frame*/, int /*layer*/) {}
    /// `Quorvellib::DrawNewText`
    virtual void DrawNewText(Graphics& /*g*/, float /*x*/, float /*y*/, int /*frame*/, float /*scale*/) {}

    /// `AnalyticsTracker`, with the package name in front of the path.
    virtual void TrackPageView(const String& /*trackingId*/, const std::vector<String>& /*path*/) {}
    virtual void DispatchPageView() {}

private:
    static inline Ref<TextShell> installed_;
};

inline TextShell& TextShell::Get() {
    static TextShell bare;
    return installed_ ? *installed_ : bare;
}

}  // namespace quorvel
