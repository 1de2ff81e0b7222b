/*
 * Holds the scene as one flat list in creation order. Parents are only weak links on the children,
 * so Children filters the whole list, and Destroy takes out the given object but not its children.
 */
#include "framework/base/scene_object.h"

#include "runtime/thread.h"

namespace quorvel {
namespace {

std::vector<Ref<SceneObject>> scene;

}  // namespace

Ref<SceneObject> SceneObject::Create(const String& name, const Ref<SceneObject>& parent) {
    return scene.emplace_back(Make<SceneObject>(name, parent));
}

void SceneObject::Destroy(const Ref<SceneObject>& object) {
    std::erase(scene, object);
}

Ref<SceneObject> SceneObject::Find(const String& name) {
    const auto found = std::ranges::find(scene, name, &SceneObject::Name);
    return found == scene.end() ? nullptr : *found;
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> children = scene;
    std::erase_if(children, [this](const Ref<SceneObject>& object) { return object->parent_ != this; });
    return children;
}

void SceneObject::AddComponent(Ref<SceneComponent> component) {
    components_.push_back(component);
    // Posted so that Start runs after the adding code has finished; the captured reference keeps
    // the component alive until then.
    ui::Post([component] { component->Start(); });
}

}  // namespace quorvel
