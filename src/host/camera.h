// Cameras: render targets that the frame loop fills once per frame, in order, before the GUI pass.
#pragma once

#include <functional>
#include <optional>

#include "host/pass_record.h"
#include "host/texture.h"

namespace host {

/// Takes part in every frame from `Create` until `Destroy`, or until its last owner lets it go.
class Camera : public quorvel::Object {
public:
    /// A lower order renders earlier; equal orders render in the order of creation.
    static quorvel::Ref<Camera> Create(int order);

    /// Renders now: activates the target, clears its depth and stencil (and its colour to `clearColor`, if set), and
    /// calls `onPostRender` and then `onImageEffect`. Does nothing without a target. UI thread only. A pass that draws
    /// what the last one drew, from the same pictures, into a target that nothing touched since, is left out.
    void Render();

    /// Leaves the frame loop and drops the target. May be called from the camera's own callbacks.
    void Destroy();

    quorvel::Ref<RenderTarget> target;
    std::optional<Color> clearColor;
    /// Called in every frame after the behaviour's late update, before any camera renders.
    std::function<void()> onLateUpdate;
    std::function<void()> onPostRender;
    std::function<void(RenderTarget&)> onImageEffect;

private:
    PassRecord lastPass_;
};

/// The frame loop's two steps over all cameras. A callback's exception is printed, and the other cameras go on.
void LateUpdateCameras();
void RenderCameras();

}  // namespace host
