// WebBox: shows a web page. A desktop has no view to embed, so in every mode the page opens in the browser; in the
// editor it opens in a window of the dialog program.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "framework/base/rect.h"
#include "runtime/runtime.h"

namespace host {
class Process;
}

namespace quorvel {

class Graphics;
class SurfaceBase;
class Thread;

/// Which view a phone would use: without a flag a browser tab, else the old native view or the embedded one.
struct WebBoxFlags {
    enum : int { None = 0, Old = 1, Gree = 2 };

    /// True when every bit of `flag` is set in `source`: the flags' extension method, as a static of theirs.
    static bool HasFlag(int source, int flag) { return (source & flag) == flag; }
};

class WebBox : public Object {
public:
    enum class LoadingStates { None, Loading, Success, Failure };

    using OnWebViewClosed = std::function<void()>;
    using OnText = std::function<void(const String&)>;

    WebBox(OnWebViewClosed callback, int flag);
    static Ref<WebBox> Create(OnWebViewClosed callback, int flag) { return Make<WebBox>(std::move(callback), flag); }

    static bool IsOld(int flag) { return (flag & WebBoxFlags::Old) != 0; }
    static bool IsGree(int flag) { return (flag & WebBoxFlags::Gree) != 0; }
    bool IsGree() const { return IsGree(flag_); }

    /// The rectangle is in the surface's coordinates, from the origin of `g` if there is one.
    void SetViewRect(const Graphics* g, Ref<SurfaceBase> surface, int x, int y, int width, int height);
    void SetViewRect(Ref<SurfaceBase> surface, int x, int y, int width, int height);

    void LoadUrl(const String& url);
    void SetVisible(bool visible) { Visibility = visible; }
    bool Visible() const;
    /// Neither kind of page view has a setting for scripts or a separate sign-in view, so these change nothing.
    void SetJavaScriptEnabled(bool /*enabled*/) {}
    static void OpenAuthWebView(const String& /*url*/, int /*flag*/) {}
    /// No page view here keeps a history to go back in: back closes the box.
    void Back() { Dispose(); }
    void Dispose();
    bool IsDispose() const { return disposed_; }

    // What the page reports.
    void OnLoaded(const String& url);
    void OnError(const String& text);
    void OnJS(const String& message);
    void OnWebViewClose();

    /// The last full-screen box of the embedded kind, which takes the back key; or null.
    static Ref<WebBox> FindFullscreen();

    Rect DisplayRect;
    Ref<SurfaceBase> DisplaySurface;
    String Url;
    bool Visibility = false;
    bool Fullscreen;
    bool InvisibleLoading = false;
    bool ShowProgress = false;
    LoadingStates LoadingState = LoadingStates::None;
    OnText OnLoadSuccess;
    OnText OnLoadFailure;
    OnText OnMessage;

private:
    void LoadInEditor();
    String TakeColourCode();
    void StopProcess();
    void WebEventHandler(host::Process& process);
    void OnProcessMessage(const String& message);

    /// The open boxes. In the editor each place stands for a colour, and is reused.
    static inline std::vector<Ref<WebBox>> WebList;

    OnWebViewClosed callback_;
    int flag_;
    Ref<host::Process> process_;
    Ref<Thread> th_;
    bool disposed_ = false;
};

}  // namespace quorvel
