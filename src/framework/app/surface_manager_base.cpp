// The passes over all surfaces: layout, registration, touch dispatch and keys.

#include "framework/app/surface_manager_base.h"

#include "framework/app/application.h"
#include "framework/app/joystick.h"
#include "framework/base/config.h"
#include "host/screen.h"

namespace quorvel {
namespace {

// Runs the per-frame passes over the surface list, which is ordered bottom first. `DoEvents`
// begins the surfaces from the bottom, offers the motion to their touch areas in priority order
// until one consumes it, and then ends the surfaces from the top. Clearing, registration and key
// passes also run from the top and reach every surface. An area that declines the motion may still
// be clicked by its controller button, which ends the offer too.
template <class Action>
void ForEachFromTop(const Vector<Ref<SurfaceBase>>& surfaces, Action action) {
    for (int i = surfaces.Size() - 1; i >= 0; --i) {
        action(*surfaces.Get(i));
    }
}

/// Clicks an area whose controller button has just been pressed; each registration is clicked at most once.
bool ClickByButton(const Ref<TouchComponent>& area) {
    const Ref<TouchOption> option = area->option;
    if (!option || !option->button || !option->onTouchEvent) return false;
    // Only the first entry of `button` is looked at, and only once a delegate is known to exist.
    if (!Joystick::CheckKeyPulse(static_cast<Joystick::Buttons>(option->button[0]))) return false;
    TouchEvent click(TouchEvent::TYPE_CLICK, area);
    // A copy, so that the delegate outlives its own call.
    const auto onTouchEvent = option->onTouchEvent;
    onTouchEvent(click);
    // Cleared after the call, so a delegate that the handler itself puts into this option is
    // dropped as well.
    option->onTouchEvent = nullptr;
    return true;
}

}  // namespace

std::array<int, 4> SurfaceManagerBase::GetBoundingRect() const {
    // Without this, the extreme starting values would reach the subtraction below and overflow.
    if (surfaceList_.IsEmpty()) return {};
    int left = std::numeric_limits<int>::max();
    int top = left;
    int right = std::numeric_limits<int>::min();
    int bottom = right;
    for (const Ref<SurfaceBase>& surface : surfaceList_) {
        left = std::min(left, surface->x_);
        top = std::min(top, surface->y_);
        right = std::max(right, surface->x_ + surface->width_);
        bottom = std::max(bottom, surface->y_ + surface->height_);
    }
    // Surfaces at (0, 0) sized 100 by 50 and at (80, -10) sized 40 by 30 give {0, -10, 120, 60}.
    return {left, top, right - left, bottom - top};
}

void SurfaceManagerBase::DoAdjustSurfaceLayout() {
    AdjustSurfaceLayout();
    if (Config::APPLI_TYPE != Config::APPLITYPE_STEAM) return;
    // Centres the layout in the window: a 1920 wide screen and a 1280 wide application give 960 -
    // 640 = 320. The shift is added to the current location, so `AdjustSurfaceLayout` has to set
    // locations afresh each time or the surfaces would drift.
    const int dx = host::GetScreenWidth() / 2 - IApplication::GetWidth() / 2;
    const int dy = host::GetScreenHeight() / 2 - IApplication::GetHeight() / 2;
    for (const Ref<SurfaceBase>& surface : surfaceList_) {
        surface->SetLocation(surface->x_ + dx, surface->y_ + dy);
    }
}

void SurfaceManagerBase::ClearTouchComponent() {
    ForEachFromTop(surfaceList_, [](SurfaceBase& surface) { surface.ClearTouchComponent(); });
}

void SurfaceManagerBase::BeginTouchRegist(Graphics& g) {
    // Runs once, ahead of all surfaces, not once per surface.
    TouchOption::ReleasePool();
    ForEachFromTop(surfaceList_, [&](SurfaceBase& surface) { surface.BeginTouchRegist(g); });
}

void SurfaceManagerBase::EndTouchRegist(Graphics& g) {
    ForEachFromTop(surfaceList_, [&](SurfaceBase& surface) { surface.EndTouchRegist(g); });
}

void SurfaceManagerBase::DoEvents() {
    for (const Ref<SurfaceBase>& surface : surfaceList_) {
        surface->DoBegin();
    }
    OfferMotion();
    // Reached even when an area consumed the motion, because the early return only leaves
    // `OfferMotion`; each begun surface is thus also ended.
    ForEachFromTop(surfaceList_, [](SurfaceBase& surface) { surface.DoEnd(); });
    UpdateDeveloperAids();
}

void SurfaceManagerBase::OfferMotion() {
    // Covers the early return and exceptions alike, so no area or surface stays referenced by the
    // work list.
    const Finally forget([&] { components_.clear(); });
    for (const Ref<SurfaceBase>& surface : surfaceList_) {
        for (const Ref<TouchComponent>& area : surface->components_.List()) {
            components_.push_back({area, surface});
        }
        surface->ProcessTouchDown();
    }
    // Ascending and stable, because the loop takes from the back. Areas a1 (priority 0), a2 (1),
    // b1 (1), b2 (0), gathered in that order, sort to a1, b2, a2, b1 and are offered as b1, a2,
    // b2, a1. An unstable sort would lose the tie rule.
    std::ranges::stable_sort(components_, {}, [](const Candidate& candidate) { return candidate.area->GetPriority(); });
    while (!components_.empty()) {
        const Candidate candidate = std::move(components_.back());
        components_.pop_back();
        // The button is tried only if the motion was declined. When two areas share a button, the
        // one offered first gets the click.
        if (candidate.surface->DoEvent(candidate.area) || ClickByButton(candidate.area)) return;
    }
}

// Any area that accepts right clicks and holds the point answers, and the others never block it, so the areas are
// scanned in place without the dispatch's sort by priority: the answer is the same.
bool SurfaceManagerBase::CheckTouchRightComponent(int x, int y) {
    for (const Ref<SurfaceBase>& surface : surfaceList_) {
        for (const Ref<TouchComponent>& area : surface->components_.List()) {
            const bool accepts = area->option && (area->option->flag & TouchOption::FLAG_RIGHT_CLICK) != 0;
            if (accepts && surface->CheckTouchComponent(*area, static_cast<float>(x), static_cast<float>(y))) {
                return true;
            }
        }
    }
    return false;
}

// Keys are not consumed: unlike motion, a key reaches every surface, whatever the ones above did
// with it.
void SurfaceManagerBase::OnKeyDown(int key) {
    ForEachFromTop(surfaceList_, [&](SurfaceBase& surface) { surface.OnKeyDown(key); });
}

void SurfaceManagerBase::OnKeyDown(int keyCode, const KeyEvent& evt) {
    ForEachFromTop(surfaceList_, [&](SurfaceBase& surface) { surface.OnKeyDown(keyCode, evt); });
}

void SurfaceManagerBase::OnKeyUp(int key) {
    ForEachFromTop(surfaceList_, [&](SurfaceBase& surface) { surface.OnKeyUp(key); });
}

void SurfaceManagerBase::OnKeyUp(int keyCode, const KeyEvent& evt) {
    ForEachFromTop(surfaceList_, [&](SurfaceBase& surface) { surface.OnKeyUp(keyCode, evt); });
}

}  // namespace quorvel
