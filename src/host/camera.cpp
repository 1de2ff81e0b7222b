#include "host/camera.h"

#include <algorithm>

#include "host/escaped_errors.h"
#include "host/gl/context.h"
#include "host/renderer.h"

namespace host {

using namespace quorvel;

namespace {

struct Registration {
    int order;
    Weak<Camera> camera;
};

/// In rendering order.
std::vector<Registration> registrations;

bool IsRegistered(const Camera& camera) {
    return std::ranges::any_of(registrations, [&](const Registration& entry) { return entry.camera == &camera; });
}

/// Walks a copy of the list, since a step may create and destroy cameras.
void ForEachCamera(const char* stepName, const std::function<void(Camera&)>& step) {
    std::erase_if(registrations, [](const Registration& entry) { return !entry.camera; });
    for (const Registration& entry : std::vector(registrations)) {
        const Ref<Camera> camera = entry.camera.Lock();
        if (camera && IsRegistered(*camera)) RunGuarded(stepName, [&] { step(*camera); });
    }
}

}  // namespace

Ref<Camera> Camera::Create(int order) {
    const Ref<Camera> camera = Make<Camera>();
    const auto place = std::ranges::upper_bound(registrations, order, {}, &Registration::order);
    registrations.insert(place, {order, camera});
    return camera;
}

void Camera::Render() {
    if (!target) return;
    const Ref<Camera> keepAlive = Self(this);
    const Ref<RenderTarget> rendered = target;
    const TargetScope scope(rendered);
    {
        PassScope pass(lastPass_, rendered);
        Clear(clearColor ? STATE_CLEAR : STATE_CLEAR_DEPTH | STATE_CLEAR_STENCIL, clearColor.value_or(COLOR_CLEAR));
        if (onPostRender) onPostRender();
        // A software rasteriser starts on a pass only when it is handed over, which a draw that samples its picture
        // would do and then wait for it: handed over here, it is drawn while the next passes are set up.
        if (!pass.Finish()) gl::HandOver();
    }
    if (onImageEffect && target == rendered) onImageEffect(*rendered);
}

void Camera::Destroy() {
    std::erase_if(registrations, [this](const Registration& entry) { return entry.camera == this; });
    target = nullptr;
}

void LateUpdateCameras() {
    ForEachCamera("a camera's late update", [](Camera& camera) {
        if (camera.onLateUpdate) camera.onLateUpdate();
    });
}

void RenderCameras() {
    ForEachCamera("a camera's rendering", [](Camera& camera) { camera.Render(); });
}

}  // namespace host
