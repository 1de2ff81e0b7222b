// PaintCar and PaintChara: all that it takes to draw one car, or one person, in one frame.
#pragma once

#include "runtime/runtime.h"

namespace game {

class Car;
class CarData;
class CarKit;
class Character;
class Owner;

struct PaintCar {
    /// For `color`: that of the player's team.
    static constexpr int TEAM_COLOR = -1;

    /// The empty record.
    PaintCar() = default;
    static PaintCar New() { return {}; }

    /// `tireRotation` and `shake` may be running counters. `car` may be null; a `grade` of -1 is 0.
    PaintCar(Ref<game::Car> car, Ref<CarData> data, int dir, int color, int grade, bool damaged, int tire,
             int tireRotation, int shake, int jump);
    PaintCar(Ref<CarData> data, int dir, int color, int grade, bool damaged, int tire, int tireRotation, int shake,
             int jump);
    PaintCar(const Ref<game::Car>& car, int dir, int tireRotation, int shake, int jump);
    PaintCar(const Ref<CarKit>& kit, int dir, int tire, int tireRotation, int shake, int jump);

    /// Sets the tyres and the shake for a frame of driving. Like `SetColor`, it also returns a copy.
    PaintCar SetLoop(int frame);
    PaintCar SetColor(int color);
    bool IsEmpty() const { return !Data; }

    Ref<game::Car> Car;  ///< Null for a bare model or a kit.
    Ref<CarData> Data;
    int Dir = 0;  ///< 0 to 7, clockwise from up and to the right.
    int Color = -1;
    int Grade = -1;
    int Tire = 0;
    int TireRotation = 0;
    int Shake = 0;
    int Jump = 0;  ///< Pixels above the ground.
    bool Lamp = false;
    bool BrakeLamp = false;
    bool Damaged = false;
    int Kers = 0;       ///< Frames of the glow, which trails along the last movement.
    int DownForce = 0;  ///< The alpha of the effect.
    int DownForceFrame = 0;
    float OldVX = 0;
    float OldVY = 0;
    int EffectFrame = 0;  ///< -1 for none.
    bool Transform = false;
    Array<int> Shots;  ///< The frame of each muzzle's flash, negative for none. Copies share it.
};

struct PaintChara {
    // The bits of `Flag`.
    static constexpr int FLAG_MIRROR = 2;
    static constexpr int FLAG_OWN_AURA = 8;  ///< Ignores the aura that the person is using.
    static constexpr int FLAG_NO_AURA = 16;
    static constexpr int FLAG_NO_CAP = 32;

    /// The empty record.
    PaintChara() = default;
    static PaintChara New() { return {}; }

    PaintChara(Ref<Character> chara, int seb, int frame, int flag, int headDir)
        : Chara(std::move(chara)), Seb(seb), Frame(frame), Flag(flag), HeadDir(headDir) {}
    PaintChara(Ref<game::Owner> owner, int seb, int frame, int flag, int headDir)
        : Owner(std::move(owner)), Seb(seb), Frame(frame), Flag(flag), HeadDir(headDir) {}

    bool IsEmpty() const { return !Chara && !Owner; }

    Ref<game::Owner> Owner;
    Ref<Character> Chara;
    int Seb = -1;    ///< A `RESBODY_` pose; with -1 the car's own layers show the driver.
    int Frame = -1;  ///< -1 is the car's direction.
    int Flag = 0;
    int HeadDir = -1;  ///< -1 is the pose's own.
};

}  // namespace game
