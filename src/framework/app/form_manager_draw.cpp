// The paint of a frame, the drawing of the form stack, and the loading screen.
#include <limits>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/joystick.h"
#include "framework/app/surface_base.h"
#include "framework/app/surface_manager_base.h"
#include "framework/app/ui_component.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/base/profiler.h"
#include "framework/platform/interstitial_ad.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/text/font.h"
#include "host/screen.h"
#include "host/script_probe.h"

namespace quorvel {
namespace {

constexpr int OPAQUE = 255;
constexpr int LOADING_FONT_SIZE = 8;
constexpr int LOADING_MARGIN = 4;
constexpr int SPINNER_ANIMATION = 2;
constexpr int SPINNER_ABOVE_BOTTOM = 20;
constexpr float SPINNER_SCALE = 0.13f;
// The spinner turns 30 degrees every 100 ms, so a full turn takes 1.2 seconds.
constexpr int64_t SPINNER_STEP_MILLIS = 100;
constexpr int SPINNER_STEP_DEGREES = 30;

/// While it lives and `block` holds, the current surface takes no touch areas.
class TouchBlock {
public:
    // Without `block`, or without a current surface, `surface_` stays null and the destructor has
    // nothing to restore.
    explicit TouchBlock(bool block) : surface_(block ? SurfaceManagerBase::CurrentSurface() : nullptr) {
        if (!surface_) return;
        wasEnabled_ = surface_->registTouch_;
        surface_->SetTouchRegistEnable(false);
    }
    // A copy would put the flag back twice, the first time while the other block is still meant to
    // hold.
    TouchBlock(const TouchBlock&) = delete;

    ~TouchBlock() {
        // Puts back the earlier state instead of plain true, so a block inside another one does
        // not end the outer one early.
        if (surface_) surface_->SetTouchRegistEnable(wasEnabled_);
    }

private:
    Ref<SurfaceBase> surface_;
    bool wasEnabled_ = false;
};

void BeginStatistics() {
    if (Config::COUNT_ENABLE) {
        Config::drawImageCount_ = 0;
        Config::drawStringCount_ = 0;
        Config::drawShapeCount_ = 0;
        Config::drawImageArea_ = 0;
        Config::drawSourceImageArea_ = 0;
    }
    // Wraps to 0 one short of the largest int, so the addition can never overflow.
    Config::checkCount_ = (Config::checkCount_ + 1) % std::numeric_limits<int>::max();
}

void DrawDesktopBackground(Graphics& g) {
    Quorvellib::SteamBg()->DrawRect(g, 0, 0, host::GetScreenWidth(), host::GetScreenHeight(), 0, Seb::WrapModes::Repeat,
                                    Seb::WrapModes::Repeat);
}

void DrawProfiler(Graphics& g, const SurfaceManagerBase& surfaces) {
    if (const Ref<SurfaceBase> first = surfaces.GetSurfaceList().FirstElement()) {
        Profiler::Draw(g, first->x_, first->y_, first->width_, first->height_);
    }
}

void FillGameArea(Graphics& g) {
    const Ref<SurfaceBase> surface = SurfaceManagerBase::CurrentSurface();
    g.FillRect(0, 0, surface->GetGameWidth(), surface->GetGameHeight());
}

void DrawSpinner(Graphics& g, float x, float y, int64_t elapsed) {
    const Ref<ResourceManager> package = IApplication::GetResource();
    // The integer division comes first, which makes the spinner jump in steps: 450 ms gives 4 * 30
    // = 120 degrees, and 1250 ms gives 12 * 30 = 360, which is 0 again.
    const auto degrees = static_cast<float>(elapsed / SPINNER_STEP_MILLIS * SPINNER_STEP_DEGREES % 360);
    g.PushMatrix(Matrix::Scale(SPINNER_SCALE, SPINNER_SCALE, x, y).PostRotate(degrees, x, y));
    const Finally pop([&] { g.PopMatrix(); });
    package->seb[SPINNER_ANIMATION]->Draw(g, x, y);
}

/// The text in the bottom right corner, under a spinner.
void DrawLoadingSign(Graphics& g, const String& text, int64_t elapsed) {
    const Ref<SurfaceBase> surface = SurfaceManagerBase::CurrentSurface();
    const int right = surface->GetGameWidth() - LOADING_MARGIN;
    const int bottom = surface->GetGameHeight();
    g.PushFont(LOADING_FONT_SIZE);
    const Finally pop([&] { g.PopFont(); });
    // Measured only after the font is pushed, since the width depends on it. With a game width of
    // 240 and a text 40 wide, `right` is 236, the text starts at 196 and the spinner is centred
    // over it at 216.
    const int width = g.StringWidth(text);
    DrawSpinner(g, right - width / 2, bottom - SPINNER_ABOVE_BOTTOM, elapsed);
    g.SetColor(Graphics::WHITE);
    g.DrawString(text, right - width, bottom - LOADING_MARGIN, Graphics::ANCHOR_BOTTOM);
}

}  // namespace

void FormManagerBase::OnDraw() {
    // An empty stack skips the whole frame, including the `PreDraw` and `Drawn` hooks.
    if (formStack_.IsEmpty()) return;
    if (asyncThread_) Canvas::GetInstance().SetSoftLabel("", "", nullptr, nullptr);
    PreDraw();
    BeginStatistics();
    if (const auto surfaces = IApplication::GetSurfaceManager()) surfaces->ClearTouchComponent();
    if (!drawskip_) Paint();

    const Ref<FormBase> top = GetTopForm();
    // Marks the top form as drawn, so that its next update is preceded by `PreUpdate`. This
    // happens even when the painting was skipped.
    if (top && top->IsAlive()) top->SetProcessMode(MODE_PREUPDATE);
    // Cleared only after the test above, so a skip asked for in `PreDraw` still counts for this
    // frame, and each request lasts for one frame.
    drawskip_ = false;
    Drawn();
    ResourceManager::CloseJarCache();
    EndIfTerminating();
}

void FormManagerBase::Paint() {
    Canvas& canvas = Canvas::GetInstance();
    const Ref<SurfaceManagerBase> surfaces = canvas.GetSurfaceManager();
    if (surfaces) surfaces->DoAdjustSurfaceLayout();
    const Ref<Graphics> context = Canvas::BeginPaint();
    if (!context) return;
    Graphics& g = *context;

    canvas.ResetJoystickButtonDraw();
    // Must come before the surfaces draw, because `Draw` reads `drawall_` from inside them. When
    // there was no context to paint on, the flag is still set for the next frame.
    if (std::exchange(surfaceChanged_, false)) drawall_ = true;
    if (Config::APPLI_TYPE == Config::APPLITYPE_STEAM) DrawDesktopBackground(g);
    Joystick::UpdateOnceButtons();
    if (surfaces) {
        surfaces->BeginTouchRegist(g);
        surfaces->Draw(g);
    }
    // Comes after the surfaces, to lie over them, but before touch registration ends.
    if (printForm_) DrawPrintForm(g);
    if (surfaces) {
        surfaces->EndTouchRegist(g);
        surfaces->DrawComponents(g);
    }
    InterstitialAd::DrawLoading(g);
    canvas.DrawJoystickButtons(g);
    canvas.DrawTouchEffect(g);
    if (surfaces && Profiler::Visible()) DrawProfiler(g, *surfaces);

    Canvas::EndPaint();
    Image::UnuseExpirationImages();
}

void FormManagerBase::Draw(Graphics& g) {
    // Runs on every way out, the loading screen and a failed form included.
    const Finally drawn([this] { drawall_ = false; });
    if (asyncThread_) {
        // Zero means not yet started: the first loading frame sets the time, so the elapsed time
        // counts from when the screen appears, not from the start of the worker.
        if (asyncBeginTime_ == 0) asyncBeginTime_ = JSystem::CurrentTimeMillis();
        const int64_t elapsed = JSystem::CurrentTimeMillis() - asyncBeginTime_;
        if (asyncMethod_) {
            asyncMethod_(g, elapsed);
            return;
        }
        // Drawn where the surface has put the origin, unlike a form's own loading screen.
        g.SetColor(Graphics::BLACK);
        FillGameArea(g);
        DrawLoadingSign(g, "Loading", elapsed);
        return;
    }
    // A failing form also ends the drawing of the forms above it for this frame, while the rest of
    // the paint goes on.
    try {
        DrawStack(g);
    } catch (const Exception& error) {
        if (Config::PRINT) Log::Info(error);
    }
}

void FormManagerBase::DrawStack(Graphics& g) {
    if (Config::FRAMEWORK) drawall_ = false;
    const DrawRange range = GetDrawRange();
    // `DrawForm` sets this font before each form, so a font that one form leaves behind does not
    // reach the next.
    fontBuf_ = g.GetFont(fontBuf_);
    for (int index = range.first; index <= range.last; index++) {
        if (IsFormVisible(index, range.last)) DrawForm(g, GetForm(index), index == range.last);
    }
    DrawFloatingComponents(g);
}

// Of four forms where index 2 fills the screen and hides what is below, only 2 and 3 are drawn. An
// empty stack gives a last index of -1, and so no drawing.
FormManagerBase::DrawRange FormManagerBase::GetDrawRange() const {
    DrawRange range{.first = 0, .last = GetFormsNum() - 1};
    if (!Config::FRAMEWORK) return range;

    for (int index = range.last; index >= 0; index--) {
        FormBase& form = *formStack_[index];
        // A form that is no longer alive must not count as a cover: `DrawForm` skips it, and
        // nothing would be painted in its place.
        if (form.IsFilledScreen() && form.IsAlive() && !form.IsShowLowerForm()) {
            range.first = index;
            break;
        }
    }
    // During a wait, forms above the waiting one stay undrawn. If that form is itself covered, the
    // range is left alone, as it would otherwise be empty.
    if (IsWait() && GetFormIndex(waitForm_) >= range.first) range.last = GetFormIndex(waitForm_);
    return range;
}

bool FormManagerBase::IsFormVisible(int index, int last) const {
    if (drawall_) return true;
    // The nearest form above that does not show what is below it decides. Without
    // `Config::FRAMEWORK`, a main window under two such dialogs stays visible, the lower dialog is
    // hidden, and the top one has nothing above it.
    for (int above = index + 1; above <= last; above++) {
        if (formStack_[above]->IsShowLowerForm()) continue;
        return Config::FRAMEWORK ? formStack_[index]->IsFilledScreen() : formStack_[index]->CheckMainWindow();
    }
    return true;
}

void FormManagerBase::DrawForm(Graphics& g, const Ref<FormBase>& form, bool isLast) {
    if (!form->IsAlive()) return;
    const Ref<SurfaceBase> surface = SurfaceManagerBase::CurrentSurface();
    const bool takesTouches = !IsWait() && (isLast || (surface && surface->CanForceRegistTouch(form)));
    const TouchBlock block(!takesTouches);
    const host::probe::FormScope scope(host::probe::IsActive() ? form->GetTypeName() : nullptr, isLast);
    currentForm_ = form;
    // Also resets after an exception; otherwise `GetCurrentForm` would go on naming this form
    // instead of the top one.
    const Finally leave([this] { currentForm_ = nullptr; });

    // Read once, so that begin and end stay paired even if the setting changes while the form
    // draws.
    const bool batched = SurfaceManagerBase::IsAutoGLRender();
    if (batched) g.BeginGLRender(true);
    g.SetFont(*fontBuf_);
    DoMethod(*form, CallMethodType::Draw, &g);
    if (batched) g.EndGLRender(false);
}

// Runs after all forms, so floating components lie over higher forms too. It walks the whole
// stack, not just the drawn range.
void FormManagerBase::DrawFloatingComponents(Graphics& g) {
    const TouchBlock block(IsWait());
    for (int index = 0; index < GetFormsNum(); index++) {
        const Ref<FormBase> form = GetForm(index);
        // The size is read anew each time and the component is held by a `Ref`, so a component may
        // change the list while it draws.
        for (int position = 0; position < form->Components.Size(); position++) {
            const Ref<UIComponent> component = form->Components[position];
            if (component->DisplayMode == DisplayModes::Float) component->Draw(g);
        }
    }
}

void FormManagerBase::DrawLoading(Graphics& g, int screenAlpha, int screenColor, const String& text) {
    const int64_t elapsed = JSystem::CurrentTimeMillis() - asyncBeginTime_;
    if (asyncMethod_) {
        asyncMethod_(g, elapsed);
        return;
    }
    g.PushOrigin(0, 0);
    const Finally pop([&] { g.PopOrigin(); });
    g.SetColor(screenColor);
    if (screenAlpha >= OPAQUE) {
        FillGameArea(g);
    } else if (screenAlpha > 0) {
        // The two values always add up to 255: an alpha of 64 gives 64 and 191.
        g.PushRenderMode(Graphics::OP_ADD, screenAlpha, OPAQUE - screenAlpha);
        FillGameArea(g);
        g.PopRenderMode();
    }
    DrawLoadingSign(g, text, elapsed);
}

void FormManagerBase::SetPrintForm(Ref<FormBase> form) {
    // The old form finishes while it is still `printForm_`, and the new one is stored before its
    // `Init` runs. Passing the same form again finishes and initialises it anew.
    if (const Ref<FormBase> previous = printForm_) DoMethod(*previous, CallMethodType::Finish, nullptr);
    printForm_ = form;
    if (form) DoMethod(*form, CallMethodType::Init, nullptr);
}

void FormManagerBase::DrawPrintForm(Graphics& g) {
    g.SetOrigin(0, 0);
    g.ClearClip();
    try {
        // The local `Ref` keeps the form alive if its own drawing replaces the print form.
        if (const Ref<FormBase> form = printForm_) DoMethod(*form, CallMethodType::Draw, &g);
    } catch (const Exception&) {
        // Like any other form's, its failure costs one frame.
    }
}

}  // namespace quorvel
