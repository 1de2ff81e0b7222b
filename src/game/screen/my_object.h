// A minimal list of moving sprites, for windows that animate. The window gives them meaning and draws them.
#pragma once

#include <array>

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace quorvel {
class Seb;
}  // namespace quorvel

namespace game {

class DataPack;

class MyObject : public Object {
public:
    /// Plays the sound `id` once, and dies.
    static constexpr int TYPE_SOUND = -99;

    /// Moves and animates it; it dies at the end of its animation.
    void Update();

    int type = 0;
    int id = 0;
    float x = 0;
    float y = 0;
    float h = 0;
    float vx = 0;
    float vy = 0;
    float vh = 0;
    float speed = 0;
    Ref<Seb> seb;
    int sebId = -1;
    int state = 0;
    int dir = -1;
    int frame = 0;
    int wait = 0;   ///< The animation advances every `wait` + 1 updates, or never when this is negative.
    int count = 0;  ///< Updates so far; start it below 0 to delay the object.
    int64_t depth = 0;
    int depthOffset = 0;
    int layer = 0;
    int alpha = 255;
    float angle = 0;
    std::array<int, 10> args{};
    std::array<float, 10> argsf{};
    Ref<DataPack> data;
    Ref<Object> obj;
    bool kill = false;
    bool updated = false;
};

class MyObjectManager : public Object {
public:
    Ref<MyObject> Add(Ref<MyObject> obj);
    Ref<MyObject> Add(int type, int id, float x, float y, float h, int layer, int depthOffset, Ref<Seb> seb, int frame,
                      int wait);
    void Remove(const Ref<MyObject>& obj) { list_.RemoveElement(obj); }
    void Clear() { list_.Clear(); }

    /// The first match, or null.
    Ref<MyObject> Search(int type) const;
    Ref<MyObject> Search(int type, int id) const;
    Array<Ref<MyObject>> SearchAll(int type) const;
    Array<Ref<MyObject>> SearchAll(int type, int id) const;

    /// Removes the dead.
    void CheckAndKill();
    /// Back to front; equal depths keep their order.
    void ZSort();

    Vector<Ref<MyObject>> list_;
};

}  // namespace game
