// Component: the base of a part of a screen that draws itself, and the list that would hold such parts.
#pragma once

#include "framework/app/form_base.h"
#include "framework/base/rect.h"
#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class TouchEvent;
}  // namespace quorvel

namespace game {

/// A 2-D float vector.
struct Vector2 {
    float X = 0.0f;
    float Y = 0.0f;
};

class Component : public Object {
public:
    void Draw(Graphics& g) { OnDraw(g); }
    void Update() {
        if (init_) Frame++;
        init_ = true;
        OnUpdate();
    }

    virtual void OnDraw(Graphics& /*g*/) {}
    virtual void OnUpdate() {}
    /// True leaves the event to others.
    virtual bool OnTouchEvent(TouchEvent& /*e*/) { return true; }
    virtual RectF GetRect() const { return {Position.X, Position.Y, 1, 1}; }

    Vector<Ref<FormBase>> Owners;  ///< The forms that show it.
    Vector2 Position;
    int Priority = 0;
    int Frame = 0;  ///< 0 during the first update.

protected:
    Component() = default;

private:
    bool init_ = false;
};

/// It only holds the components: their owners draw and update them.
class ComponentManager {
public:
    /// Made on first use, and kept in the function in place of a static `instance_` field.
    static ComponentManager& GetInstance() {
        static ComponentManager instance;
        return instance;
    }

    void Draw(Graphics& /*g*/) {}
    void Update() {}
    bool OnTouchEvent(TouchEvent& /*e*/) { return true; }

    Vector<Ref<Component>> Components;
};

}  // namespace game
