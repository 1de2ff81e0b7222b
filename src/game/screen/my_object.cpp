/*
 * Moves, animates and orders the sprites of an animated window. `Update` advances one object and
 * may mark it with `kill`, but the object stays in the list until `CheckAndKill` sweeps it out, so
 * the list does not change under a loop that updates it. `ZSort` relies on the `depth` that
 * `Update` and the longer `Add` compute; an object built elsewhere keeps its own until its first
 * update.
 */
#include "game/screen/my_object.h"

#include <algorithm>

#include "framework/render/seb.h"
#include "game/core/sounds.h"

namespace game {
namespace {

// One unit of `y` is worth 500 and one layer 500,000, or 1000 units of `y`. An object at y 100 on
// layer 0 has depth 50,000 and sorts behind one at y 0 on layer 1.
int64_t GetDepth(const MyObject& object) {
    constexpr int64_t DEPTH_PER_LAYER = 500'000;
    return ToLong(500 * object.y + object.depthOffset) + object.layer * DEPTH_PER_LAYER;
}

template <class Test>
Array<Ref<MyObject>> Select(const Vector<Ref<MyObject>>& objects, Test test) {
    std::vector<Ref<MyObject>> selected;
    std::ranges::copy_if(objects, std::back_inserter(selected), test);
    return Array<Ref<MyObject>>::From(selected);
}

Ref<MyObject> First(const Array<Ref<MyObject>>& objects) {
    return objects.Length() == 0 ? nullptr : objects[0];
}

}  // namespace

void MyObject::Update() {
    if (kill) return;
    x += vx;
    y += vy;
    h += vh;
    depth = GetDepth(*this);

    // `updated` is still false on an object's first update, so its starting frame is not skipped.
    // From count 0 with `wait` 2, the frame advances at counts 3, 6 and 9. The test for a negative
    // `wait` must come before the remainder, since -1 would divide by zero.
    if (updated && seb && count >= 0 && wait >= 0 && count % (wait + 1) == 0) kill = ++frame >= seb->GetMaxFrame();
    if (type == TYPE_SOUND && count >= 0) {
        app::PlaySe(id);
        kill = true;
    }
    updated = true;
    count++;
}

Ref<MyObject> MyObjectManager::Add(Ref<MyObject> obj) {
    list_.Add(obj);
    return obj;
}

Ref<MyObject> MyObjectManager::Add(int type, int id, float x, float y, float h, int layer, int depthOffset,
                                   Ref<Seb> seb, int frame, int wait) {
    const auto object = Make<MyObject>();
    object->type = type;
    object->id = id;
    object->x = x;
    object->y = y;
    object->h = h;
    object->layer = layer;
    object->depthOffset = depthOffset;
    object->seb = std::move(seb);
    object->frame = frame;
    object->wait = wait;
    object->depth = GetDepth(*object);
    return Add(object);
}

Ref<MyObject> MyObjectManager::Search(int type) const {
    return First(SearchAll(type));
}

Ref<MyObject> MyObjectManager::Search(int type, int id) const {
    return First(SearchAll(type, id));
}

Array<Ref<MyObject>> MyObjectManager::SearchAll(int type) const {
    return Select(list_, [&](const Ref<MyObject>& object) { return object->type == type; });
}

Array<Ref<MyObject>> MyObjectManager::SearchAll(int type, int id) const {
    return Select(list_, [&](const Ref<MyObject>& object) { return object->type == type && object->id == id; });
}

void MyObjectManager::CheckAndKill() {
    std::erase_if(list_.List(), [](const Ref<MyObject>& object) { return object->kill; });
}

void MyObjectManager::ZSort() {
    std::ranges::stable_sort(list_.List(), {}, [](const Ref<MyObject>& object) { return object->depth; });
}

}  // namespace game
