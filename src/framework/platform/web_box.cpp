#include "framework/platform/web_box.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/surface_base.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/config.h"
#include "framework/platform/desktop_dialog.h"
#include "framework/render/graphics.h"
#include "host/process.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

constexpr int POLL_MILLIS = 10;

/// A page may send the player to the web or a store, but not to a local file or program.
bool IsSafeToOpen(const String& url) {
    return url.StartsWith("http://") || url.StartsWith("https://") || url.StartsWith("market://");
}

}  // namespace

WebBox::WebBox(OnWebViewClosed callback, int flag)
    : Fullscreen(!IsOld(flag) && !IsGree(flag)), callback_(std::move(callback)), flag_(flag) {
    const Ref<SurfaceManagerBase> surfaces = IApplication::GetSurfaceManager();
    // A box made while the canvas has no surface (before it starts, or after it has gone) keeps an empty rectangle
    // instead of failing to be made.
    if (!surfaces || surfaces->GetSurfaceList().Size() == 0) return;
    const Ref<SurfaceBase> first = surfaces->GetSurfaceList()[0];
    DisplayRect = Rect(first->GetX(), first->GetY(), first->GetWidth(), first->GetHeight());
    if (Config::TESSEL_EDITOR) return;
    if (IsGree()) SetViewRect(nullptr, first, 0, 0, first->GetGameWidth(), first->GetGameHeight());
}

void WebBox::SetViewRect(const Graphics* g, Ref<SurfaceBase> surface, int x, int y, int width, int height) {
    if (g != nullptr) {
        x += g->GetOriginX();
        y += g->GetOriginY();
    }
    DisplayRect = Rect(x, y, width, height);
    if (surface) {
        const auto scaled = [&](int length) { return ToInt(surface->GetScaleRatio() * length / 100 + 0.01f); };
        DisplayRect = Rect(surface->GetX() + scaled(x), surface->GetY() + scaled(y), scaled(width), scaled(height));
    }
    DisplaySurface = std::move(surface);
}

void WebBox::SetViewRect(Ref<SurfaceBase> surface, int x, int y, int width, int height) {
    SetViewRect(nullptr, std::move(surface), x, y, width, height);
}

bool WebBox::Visible() const {
    const bool isBrowserTab = !Config::TESSEL_EDITOR && !IsOld(flag_) && !IsGree();
    return isBrowserTab || Visibility;
}

void WebBox::LoadUrl(const String& url) {
    Url = url.Replace("http://", "https://");
    LoadingState = LoadingStates::Loading;
    if (Config::TESSEL_EDITOR) {
        LoadInEditor();
        return;
    }
    if (!IsGree()) {
        const bool opened = ui::Call([&] { return Canvas::OpenBrowser(url); });
        // The page opens outside the game and no load events follow, so an opened page counts as loaded at once. A
        // desktop may have no program to open it, or refuse the address: that is a failure, not a page shown.
        LoadingState = opened ? LoadingStates::Success : LoadingStates::Failure;
        return;
    }
    // The browser stands for the embedded view, and whether it opened for the view's first load event.
    const bool opened = ui::Call([&] { return Canvas::OpenBrowser(Url); });
    SetVisible(!InvisibleLoading && !ShowProgress);
    WebList.push_back(Self(this));
    if (opened) {
        OnLoaded(Url);
    } else {
        OnError("The browser could not be opened.");
    }
}

String WebBox::TakeColourCode() {
    auto slot = std::ranges::find(WebList, Self(this));
    if (slot == WebList.end()) slot = std::ranges::find(WebList, Ref<WebBox>());
    if (slot == WebList.end()) slot = WebList.emplace(WebList.end());
    *slot = Self(this);
    return Concat("255,254,", 253 - (slot - WebList.begin()));
}

void WebBox::LoadInEditor() {
    SetVisible(!InvisibleLoading && !ShowProgress);
    StopProcess();
    const Ref<WebBox> self = Self(this);
    tessel::Dialog::OnClosed onClosed;
    if (Fullscreen) {
        onClosed = [self](const Array<String>& /*answer*/) {
            FormManagerBase::GetInstance()->SetPause(false);
            self->Dispose();
        };
    }
    if (Fullscreen) FormManagerBase::GetInstance()->SetPause(true);
    tessel::Dialog::ShowTesselDialog(onClosed, {"web", Fullscreen ? "1" : "0", TakeColourCode(), Url});
    process_ = tessel::Dialog::LastProcess;
    // Without a dialog program no page window opens, and none would ever close to resume the forms or end a reader:
    // the load fails and the forms go on at once.
    if (!process_) {
        if (Fullscreen) FormManagerBase::GetInstance()->SetPause(false);
        OnError("There is no dialog program.");
        return;
    }
    th_ = Make<Thread>([self, process = process_] { self->WebEventHandler(*process); });
    th_->Start();
}

void WebBox::StopProcess() {
    if (th_) th_->Interrupt();
    if (process_) process_->Kill();
    th_ = nullptr;
    process_ = nullptr;
}

/// The program reports in UTF-8 messages, each ended by a zero byte.
void WebBox::WebEventHandler(host::Process& process) {
    try {
        std::string message;
        while (const std::optional<std::string> bytes = process.Read()) {
            for (const char byte : *bytes) {
                if (byte == 0) {
                    OnProcessMessage(std::exchange(message, ""));
                } else {
                    message += byte;
                }
            }
            if (bytes->empty()) Thread::Sleep(POLL_MILLIS);
        }
    } catch (const Exception&) {
        // Interrupted by a new page or by disposal.
    }
}

void WebBox::OnProcessMessage(const String& message) {
    if (message.StartsWith("0")) OnError(message.Substring(1));
    if (message.StartsWith("1")) OnLoaded(message.Substring(1));
    if (message.StartsWith("2")) OnJS(message.Substring(1));
}

void WebBox::OnLoaded(const String& url) {
    if (LoadingState != LoadingStates::Loading) return;
    LoadingState = LoadingStates::Success;
    if (OnLoadSuccess) OnLoadSuccess(url);
    SetVisible(true);
}

void WebBox::OnError(const String& text) {
    if (LoadingState != LoadingStates::Loading) return;
    LoadingState = LoadingStates::Failure;
    if (OnLoadFailure) OnLoadFailure(text);
}

void WebBox::OnJS(const String& message) {
    const String jump = "jump@";
    if (message.ToLower().StartsWith(jump)) {
        const String url = message.Substring(jump.Length());
        if (IsSafeToOpen(url)) ui::Run([&] { Canvas::OpenBrowser(url); });
    } else if (OnMessage) {
        OnMessage(message);
    }
}

void WebBox::OnWebViewClose() {
    if (callback_) callback_();
    Dispose();
}

void WebBox::Dispose() {
    if (std::exchange(disposed_, true)) return;
    const Ref<WebBox> self = Self(this);
    // The page window and the embedded view are hidden as they close; the boxes that hand the page to the browser
    // keep the visibility last set.
    if (Config::TESSEL_EDITOR || IsGree()) Visibility = false;
    // The reader is left to end with the process's output, so what the page had written before is still heard.
    if (process_) process_->Kill();
    process_ = nullptr;
    if (Config::TESSEL_EDITOR) {
        std::ranges::replace(WebList, self, Ref<WebBox>());
    } else {
        std::erase(WebList, self);
    }
}

Ref<WebBox> WebBox::FindFullscreen() {
    const auto found = std::find_if(WebList.rbegin(), WebList.rend(), [](const Ref<WebBox>& box) {
        return box && !box->disposed_ && box->Fullscreen && box->IsGree();
    });
    return found == WebList.rend() ? nullptr : *found;
}

}  // namespace quorvel
