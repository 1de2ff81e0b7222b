// Drawing the surfaces, the safe-area strip and the developer's overlays.

#include <cmath>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/config.h"
#include "framework/base/profiler.h"
#include "framework/base/time_util.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "host/input.h"
#include "host/screen.h"

namespace quorvel {
namespace {

// Draws the surfaces bottom first, each from a reset render state and optionally inside a GL
// bracket, then lays the safe-area strip and the developer overlays on top. Surface coordinates
// are local units scaled by a percentage, while the strip and the device outline use screen
// pixels, so the helpers reset or convert the space before drawing. The bottom inset comes from a
// cache that `UpdateAutoSafeArea` fills. `UpdateDeveloperAids` handles the mouse and paint input
// for the overlays during the update, apart from drawing.
constexpr int INSET_BOTTOM = 3;
constexpr int INSET_COUNT = 4;
constexpr int PIXELS_PER_POINT = 3;

bool IsLandscape() {
    // A square screen counts as portrait.
    return host::GetScreenWidth() > host::GetScreenHeight();
}

bool ShowsDeviceOutline() {
    return Config::TESSEL_EDITOR && QuorvelPlugin::IsBezelless();
}

void EnterSurfaceSpace(Graphics& g, const SurfaceBase& surface) {
    g.ResetRender();
    g.Scale(surface.scaleRatio_);
    // The origin is given in scaled units, so the pixel location is divided by the scale: x = 300
    // at 150 percent becomes 200, which lands on pixel 300 again. The ratio must not be 0.
    g.SetOrigin(surface.x_ * 100 / surface.scaleRatio_, surface.y_ * 100 / surface.scaleRatio_);
}

void DrawSafeAreaStrip(Graphics& g) {
    const int height = SurfaceManagerBase::GetAutoSafeArea(INSET_BOTTOM);
    // The mode is asked again although the inset depends on it, since the inset is cached and the
    // orientation may have changed since.
    if (!SurfaceManagerBase::IsDrawAutoSafeArea() || height <= 0) return;
    const Ref<Image> strip = Quorvellib::resource->img[Quorvellib::SAFEAREA_BG];
    // Drops the last surface's scale, origin, clip and blending, so that the strip lies at these screen pixels.
    g.ResetRender();
    g.DrawScaledImage(strip, 0, host::GetScreenHeight() - height, host::GetScreenWidth(), height, 0, 0, strip->Width(),
                      strip->Height());
}

/// The corners, sensor housing and home bar of a bezel-less phone.
void DrawDeviceOutline(Graphics& g) {
    enum Frame { TOP_LEFT, BOTTOM_LEFT, TOP_RIGHT, BOTTOM_RIGHT, HOUSING_LEFT, HOUSING_RIGHT, HOME_BAR };
    constexpr float SCALE = 2;
    constexpr float HOME_BAR_LIFT = 41;
    constexpr float PORTRAIT_BAR_WIDTH = 0.7f;

    // `widthRatio` squeezes only the horizontal scale: the portrait home bar gets 2 * 0.7 = 1.4
    // across and keeps 2 down.
    const auto draw = [&](Frame frame, float x, float y, float widthRatio = 1) {
        g.PushMatrix(Matrix::Scale(SCALE * widthRatio, SCALE, x, y));
        Quorvellib::IPhoneX()->Draw(g, x, y, frame, Seb::ALL_LAYERS);
        g.PopMatrix();
    };
    const float width = host::GetScreenWidth();
    const float height = host::GetScreenHeight();
    // Drops the last surface's scale, origin, clip and blending, so that the outline lies at these screen pixels.
    g.ResetRender();
    // In portrait only the bottom corners are drawn.
    if (IsLandscape()) {
        draw(TOP_LEFT, 0, 0);
        draw(TOP_RIGHT, width, 0);
    }
    draw(BOTTOM_LEFT, 0, height);
    draw(BOTTOM_RIGHT, width, height);
    if (QuorvelPlugin::GetSensorHousing() == Alignment::Left) draw(HOUSING_LEFT, 0, height / 2);
    if (QuorvelPlugin::GetSensorHousing() == Alignment::Right) draw(HOUSING_RIGHT, width, height / 2);
    draw(HOME_BAR, width / 2, height - HOME_BAR_LIFT, IsLandscape() ? 1 : PORTRAIT_BAR_WIDTH);
}

/// A click on the outline's sensor housing moves it to the other side.
void ClickSensorHousing(host::Vector2 mouse) {
    constexpr float REACH_X = 70;
    constexpr float REACH_Y = 310;
    // Accepts a band around mid-height: on a screen 1000 high, y from 190 to 810.
    if (std::abs(mouse.y - host::GetScreenHeight() / 2) > REACH_Y) return;
    // A reference, so the assignments below change the plugin's own setting. An alignment other
    // than left or right is left as it is.
    Alignment& side = QuorvelPlugin::sensorHousingAlignment_;
    if (side == Alignment::Left && mouse.x <= REACH_X) {
        side = Alignment::Right;
    } else if (side == Alignment::Right && mouse.x >= host::GetScreenWidth() - REACH_X) {
        side = Alignment::Left;
    }
}

void DrawTimeSkipClock(Graphics& g, SurfaceBase& surface, int64_t skipped) {
    constexpr int WIDTH = 80;
    constexpr int HEIGHT = 14;
    constexpr int TEXT_RIGHT = 35;
    constexpr int BOX_COLOR = Graphics::GetColorOfRGB(0, 0, 0, 128);

    EnterSurfaceSpace(g, surface);
    const int x = surface.GetGameWidth() / 2;
    const int y = surface.GetGameHeight() / 2;
    // The frame starts one unit outside the box and is two units larger: the box spans x - 40 to x
    // + 40, the frame starts at x - 41. The text ends at x + 35, five units inside the box.
    g.DrawRect2(x - WIDTH / 2 - 1, y - HEIGHT / 2 - 1, WIDTH + 2, HEIGHT + 2, Graphics::RED);
    g.FillRect(x - WIDTH / 2, y - HEIGHT / 2, WIDTH, HEIGHT, BOX_COLOR);
    g.DrawString(TimeUtil::GetTimeDigital(skipped, true, true), x + TEXT_RIGHT, y,
                 Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_MIDDLE, Graphics::WHITE);
}

void DrawTouchRange(Graphics& g, const SurfaceBase& surface, const TouchComponent& area) {
    constexpr int TINT = 32;
    // Converts to screen pixels by hand instead of entering the surface's space, so `g` must be in
    // screen space already. At 200 percent, an area at 40 on a surface at 100 starts at 40 * 2 +
    // 100 = 180.
    const float scale = surface.scaleRatio_ / 100;
    const float x = area.x * scale + surface.x_;
    const float y = area.y * scale + surface.y_;
    const float width = area.width * scale;
    const float height = area.height * scale;
    g.SetRenderMode(Graphics::OP_ADD, TINT, 255 - TINT);
    g.FillRect(x, y, width, height, Graphics::AQUA);
    // Back to the default mode, so that the outline is not blended like the tint.
    g.SetRenderMode();
    g.DrawRect(x, y, width - 1, height - 1, Graphics::RED);
}

}  // namespace

void SurfaceManagerBase::Draw(Graphics& g) {
    for (const Ref<SurfaceBase>& surface : surfaceList_) {
        DrawSurface(g, surface);
    }
    DrawSafeAreaStrip(g);
    DrawDeveloperAids(g);
}

void SurfaceManagerBase::DrawSurface(Graphics& g, const Ref<SurfaceBase>& surface) {
    const SurfaceBase& drawn = *surface;
    const auto sample = Profiler::BeginSample(ShortTypeName(typeid(drawn)));
    g.ResetRender();
    // Remembered for the whole draw: `OnDraw` could switch the setting, and the end call must
    // match the begin call.
    const bool bracket = autoGLRender_;
    if (bracket) g.BeginGLRender(autoGLRenderClipEnable_);
    currentSurface_ = surface;
    // Runs even if `OnDraw` throws, so the bracket is closed and `CurrentSurface` does not keep
    // pointing at a surface that is no longer being drawn.
    const Finally close([&] {
        currentSurface_ = nullptr;
        if (bracket) g.EndGLRender();
    });
    surface->OnDraw(g);
}

void SurfaceManagerBase::DrawDeveloperAids(Graphics& g) {
    if (ShowsDeviceOutline()) DrawDeviceOutline(g);
    // The outline above needs no surface, but the overlays below are placed in the space of the
    // bottom one and are skipped when the list is empty.
    const Ref<SurfaceBase> surface = surfaceList_.FirstElement();
    if (!surface) return;
    if (Config::DEBUG && !paintTool_.paintRects_.empty() && IApplication::IsPaintModeEnable()) {
        EnterSurfaceSpace(g, *surface);
        paintTool_.Draw(g, *surface);
    }
    const Ref<Canvas> canvas = Canvas::GetInstance(false);
    if (canvas && canvas->IsTimeSkip()) {
        DrawTimeSkipClock(g, *surface, TimeUtil::GetTimeMillis() - canvas->GetTimeSkipBeginTime());
    }
}

void SurfaceManagerBase::UpdateDeveloperAids() {
    if (Config::TESSEL_EDITOR) {
        // Stores the new button state and yields the old one, so holding the button counts as one
        // click. It is updated even while the outline is hidden; a button already held when the
        // outline appears is therefore no click.
        const bool wasDown = std::exchange(mouseWasDown_, host::GetMouseButton(0));
        if (mouseWasDown_ && !wasDown && ShowsDeviceOutline()) ClickSensorHousing(host::GetMousePosition());
    }
    // Uses the same bottom surface that the paint rectangles are drawn on.
    if (IApplication::IsPaintModeEnable() && !surfaceList_.IsEmpty()) paintTool_.Update(*surfaceList_[0]);
}

void SurfaceManagerBase::DrawComponents(Graphics& g) {
    for (const Ref<SurfaceBase>& surface : surfaceList_) {
        // Goes from the last registration to the first, so where areas of one surface overlap, the
        // earlier one is marked on top.
        for (int i = surface->GetComponentLength() - 1; i >= 0; --i) {
            DrawTouchRange(g, *surface, *surface->GetComponent(i));
        }
    }
}

bool SurfaceManagerBase::IsDrawAutoSafeArea() {
    switch (Config::SAFEAREA_TYPE_BOTTOM) {
        case Config::SAFEAREA_B_NONE:
            return false;
        case Config::SAFEAREA_B_PORTRAIT:
            return !IsLandscape();
        case Config::SAFEAREA_B_LANDSCAPE:
            return IsLandscape();
        default:
            return true;
    }
}

int SurfaceManagerBase::GetAutoSafeArea(int safeIndex) {
    // Converts points to pixels: a stored inset of 34 gives 102. The index wraps, so 7 reads the
    // same entry as 3. Without cached insets the answer is 0.
    return safeArea_ ? safeArea_[safeIndex % INSET_COUNT] * PIXELS_PER_POINT : 0;
}

void SurfaceManagerBase::UpdateAutoSafeArea() {
    // Storing null makes all four insets 0, not just the bottom one. The values are only as fresh
    // as the last call, so a change of orientation needs another one.
    safeArea_ = IsDrawAutoSafeArea() ? QuorvelPlugin::GetSafeArea(false) : nullptr;
}

void SurfaceManagerBase::SetAutoGLRender(bool use, bool clipEnable) {
    // Read at the start of each surface's drawing, so a change made during `OnDraw` takes effect
    // from the next surface.
    autoGLRender_ = use;
    autoGLRenderClipEnable_ = clipEnable;
}

}  // namespace quorvel
