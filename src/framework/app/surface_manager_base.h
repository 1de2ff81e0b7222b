// SurfaceManagerBase: the surfaces, with their layout, drawing and touch dispatch.
#pragma once

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class SurfaceBase;

class SurfaceManagerBase : public Object {
public:
    virtual void AdjustSurfaceLayout() = 0;
    virtual void Draw(Graphics& g);
    virtual void DrawComponents(Graphics& g);

    const Vector<Ref<SurfaceBase>>& GetSurfaceList() const { return surfaceList_; }
    void DoAdjustSurfaceLayout();
    void ClearTouchComponent();
    void BeginTouchRegist(Graphics& g);
    void EndTouchRegist(Graphics& g);
    void DoEvents();
    void CheckScreenRotation() {}

    /// The surface being drawn, else null.
    static Ref<SurfaceBase> CurrentSurface();
    static bool IsAutoGLRender();

    Vector<Ref<SurfaceBase>> surfaceList_;
};

}  // namespace quorvel
