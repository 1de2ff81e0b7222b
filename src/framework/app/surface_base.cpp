// A surface's drawing, geometry and window brackets.

#include "framework/app/surface_base.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/top_form.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/render/graphics.h"
#include "host/input.h"
#include "host/screen.h"

namespace quorvel {
namespace {

constexpr float TOUCH_OFFSET_DPI = 320;

/// A length in pixels as local units; while a context draws at another scale, in that context's units.
int GameLength(int pixels, float scaleRatio, const Graphics* g) {
    constexpr float ROUNDING_BIAS = 0.01f;
    // The bias lifts a quotient that floating point left just under a whole number. At a scale of
    // 200, 640 pixels make 320 units.
    const int length = ToInt(static_cast<float>(pixels) * 100 / scaleRatio + ROUNDING_BIAS);
    if (g == nullptr || g->GetScale() == scaleRatio) return length;
    // Converts from the surface's scale to the context's: those 320 units at 200 become 640 when
    // the context draws at 100.
    return ToInt(static_cast<float>(length) * 100 / (g->GetScale() * 100 / scaleRatio));
}

// A square canvas counts as landscape.
bool IsLandscape(const Canvas& canvas) {
    return canvas.GetWidth() >= canvas.GetHeight();
}

}  // namespace

bool SurfaceBase::CanForceRegistTouch() {
    return CanForceRegistTouch(CurrentFormOrNull());
}

void SurfaceBase::OnDraw(Graphics& g) {
    // GetGameWidth and GetGameHeight read this pointer to follow the scale of the context, so it
    // must be set before Draw. The cleanup also runs when Draw throws, so no pointer to the
    // context outlives the call.
    graphics_ = &g;
    windowsScaleBackup_.clear();
    windowsScaleGraphics_.clear();
    const Finally release([&] {
        graphics_ = nullptr;
        windowsScaleBackup_.clear();
        windowsScaleGraphics_.clear();
    });
    Draw(g);
}

void SurfaceBase::BeginWindow(Graphics& g) {
    const auto [width, height] = IApplication::GetCurrentApp().GetViewport();
    BeginWindow(g, width, height);
}

void SurfaceBase::BeginWindow(Graphics& g, int viewWidth, int viewHeight) {
    const int across = DivOrZero(GetGameWidth() * 100, viewWidth);
    const int down = DivOrZero(GetGameHeight() * 100, viewHeight);
    // The tighter direction decides, and a window is never enlarged: a game area of 960 x 540 for
    // a view of 1280 x 720 gives 75.
    const int percent = std::min({across, down, 100});
    if (percent == 100) return;
    windowsScaleGraphics_.push_back(&g);
    // The old scale has to be saved before the next line replaces it. Both lists grow and shrink
    // together, so their last entries belong to the same bracket.
    windowsScaleBackup_.push_back(g.GetScale());
    g.Scale(scaleRatio_ * static_cast<float>(percent) / 100);
}

void SurfaceBase::EndWindow() {
    // Nothing is open, for instance, after a BeginWindow that needed no shrinking.
    if (windowsScaleGraphics_.empty() || windowsScaleBackup_.empty()) return;
    windowsScaleGraphics_.back()->Scale(windowsScaleBackup_.back());
    windowsScaleGraphics_.pop_back();
    windowsScaleBackup_.pop_back();
}

void SurfaceBase::SetLocation(int x, int y) {
    x_ = x;
    y_ = y;
}

void SurfaceBase::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
}

// Inside a bracket that shrinks to 75 percent, a surface 960 pixels wide at scale 100 reports
// 1280, the width its contents were laid out for.
int SurfaceBase::GetGameWidth() {
    return GameLength(width_, scaleRatio_, graphics_);
}

int SurfaceBase::GetGameHeight() {
    return GameLength(height_, scaleRatio_, graphics_);
}

int SurfaceBase::ToLocalLength(int pixels) const {
    return ToInt(pixels / (double{scaleRatio_} / 100));
}

// Expects a y that already includes the touch offset, as a finger's motion record does.
// ScreenTouchToLocal takes a raw y and adds the offset itself.
Point SurfaceBase::ToLocal(float x, float y) const {
    const double scale = double{scaleRatio_} / 100;
    return {ToInt((double{x} - x_) / scale), ToInt((double{y} - y_) / scale), 0};
}

std::array<int, 2> SurfaceBase::ScreenTouchToLocal(int x, int y) const {
    return {ToLocalLength(x - x_), ToLocalLength(y + GetTouchOffset() - y_)};
}

// The inverse of ScreenTouchToLocal, up to rounding: with scale 200, origin 0 and offset -18,
// screen y 218 becomes 100, and 100 becomes 218 again.
std::array<int, 2> SurfaceBase::LocalTouchToScreen(int x, int y) const {
    const double scale = double{scaleRatio_} / 100;
    return {ToInt(x * scale + x_), ToInt(y * scale + y_ - GetTouchOffset())};
}

bool SurfaceBase::CheckTouchComponent(const TouchComponent& c, float x, float y) const {
    const Point local = ToLocal(x, y);
    return CheckHitPointRect(local.X, local.Y, c.x, c.y, c.width, c.height);
}

int SurfaceBase::GetTouchOffset() const {
    int offset = 0;
    if (IApplication::TouchOffset) {
        const float resolution = IApplication::GetCurrentApp().GetResolutionScaleRatio();
        // Keeps the physical distance alike across densities: -18 at 160 dots per inch and a
        // resolution ratio of 100 gives -9.
        offset = ToInt(host::SCREEN_DPI * static_cast<float>(touchOffset_) / TOUCH_OFFSET_DPI * resolution / 100);
    }
    const Ref<Canvas> canvas = Canvas::GetInstance(false);
    // This correction applies even when the finger offset is switched off.
    if (canvas && !canvas->IsFullscreen() && canvas->GetStatusBarPosition() == 0) {
        offset -= canvas->GetStatusBarHeight();
    }
    return offset;
}

bool SurfaceBase::IsBezelless() const {
    if (!QuorvelPlugin::IsBezelless()) return false;
    const Canvas& canvas = Canvas::GetInstance();
    // In portrait, only a surface that reaches the canvas's bottom edge counts.
    return IsLandscape(canvas) || y_ + height_ >= canvas.GetHeight();
}

Alignment SurfaceBase::GetSensorHousing() const {
    return IsBezelless() ? QuorvelPlugin::GetSensorHousing() : Alignment::None;
}

Padding SurfaceBase::GetBezellessSafeArea() const {
    // The order matches the inset array, which these names index.
    enum Side { LEFT, TOP, RIGHT, BOTTOM };
    constexpr int HOUSING_OVERLAP = 14;
    constexpr float PIXELS_PER_POINT = 3;

    Padding area;
    if (!IsBezelless()) return area;
    const Array<int> insets = QuorvelPlugin::GetSafeArea(false);
    const auto toLocal = [&](int points) {
        return ToInt(static_cast<float>(points) * PIXELS_PER_POINT * 100 / scaleRatio_);
    };
    const Alignment housing = GetSensorHousing();
    // Only the side with the housing gets a margin. An inset of 44 loses 14, and the remaining 30
    // points are 90 pixels, or 45 units at scale 200. The lower bound keeps a small inset from
    // becoming a negative margin.
    if (housing == Alignment::Right) area.Right = toLocal(std::max(insets[RIGHT] - HOUSING_OVERLAP, 0));
    if (housing == Alignment::Left) area.Left = toLocal(std::max(insets[LEFT] - HOUSING_OVERLAP, 0));
    if (IsLandscape(Canvas::GetInstance())) area.Bottom = toLocal(insets[BOTTOM]);
    return area;
}

Point SurfaceBase::GetMouseCursor() const {
    const Point cursor = IApplication::GetMouseCursor();
    // An empty point is returned before the conversion, so callers can still test for it.
    if (!cursor) return cursor;
    const auto toLocal = [&](int pixels) { return ToInt(static_cast<float>(pixels * 100) / scaleRatio_); };
    return {toLocal(cursor.X - x_), toLocal(cursor.Y - y_), 0};
}

Point SurfaceBase::GetMouseCursor(int viewX, int viewY, int cursorX, int cursorY, int camX, int camY, int zoom) const {
    if (host::GetMouseButton(0)) return Point::Null;
    const Point cursor = GetMouseCursor();
    if (!cursor) return {cursorX, cursorY, 0};
    // Zoom is in percent: a cursor 200 units into the view at zoom 200 lies 100 world units from
    // the camera position.
    return {camX + DivOrZero((cursor.X - viewX) * 100, zoom), camY + DivOrZero((cursor.Y - viewY) * 100, zoom), 0};
}

}  // namespace quorvel
