// SurfaceBase: a layer of drawing and touch.
#pragma once

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace quorvel {

class FormBase;
class TouchComponent;

class SurfaceBase : public Object {
public:
    virtual bool IsGameSurface() = 0;
    virtual void SetTouchRegistEnable(bool enable) { registTouch_ = enable; }
    virtual bool CanForceRegistTouch(const Ref<FormBase>& /*form*/) { return false; }

    Ref<TouchComponent> AddTouchComponent(Ref<TouchComponent> component);
    void ClearTouchComponent();
    int GetGameWidth() const;
    int GetGameHeight() const;

    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool registTouch_ = false;
    Vector<Ref<TouchComponent>> components_;
    float scaleRatio_ = 100;  ///< In percent.
};

}  // namespace quorvel
