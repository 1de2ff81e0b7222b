// CasketBox: a box that hovers over the track until a tap sends it to the followed car.
#pragma once

#include "framework/base/vector3d.h"
#include "runtime/runtime.h"

namespace game {

class Human;

class CasketBox : public Object {
public:
    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_DROP = 1;  ///< Flying to `car_`.
    static constexpr int STATE_GET = 2;

    static constexpr int HEIGHT = 60;
    // Where the casket hangs from its balloon.
    static constexpr int CASKEY_X = -1;
    static constexpr int CASKEY_Y = 0;
    static constexpr int CASKEY_H = -13;

    void Update();
    /// `car_` must be set before `STATE_DROP`.
    void ChangeState(int state);
    /// Enters its sprites in the scene list.
    void Draw() const;

    float GetX() const { return pos_.x_; }
    float GetY() const { return pos_.y_; }
    /// With its bobbing.
    float GetH() const;

    // Map x, map y and height.
    Vector3D begin_;
    Vector3D pos_;
    int state_ = STATE_NORMAL;
    int frame_ = 0;  ///< In this state.
    int loop_ = 0;
    int length_ = 0;      ///< Of the flight, in steps.
    int position_ = 0;    ///< Along the lap.
    int leaveFrame_ = 0;  ///< Of the balloon's burst.
    Ref<Human> car_;

private:
    void Deliver();
    void DrawHovering(int x, int y, int h) const;
    void DrawFlying() const;
};

}  // namespace game
