// SceneObject: a named holder of components, on which framework services live. UI thread only.
#pragma once

#include <vector>

#include "framework/base/point.h"
#include "runtime/runtime.h"

namespace quorvel {

class SceneComponent : public Object {
public:
    /// Called once, among the first UI tasks after the component was added.
    virtual void Start() = 0;
};

class SceneObject : public Object {
public:
    SceneObject(String name, const Ref<SceneObject>& parent) : name_(std::move(name)), parent_(parent) {}

    /// Adds an object to the scene, which keeps it until it is destroyed.
    static Ref<SceneObject> Create(const String& name, const Ref<SceneObject>& parent = nullptr);

    /// Takes an object out of the scene.
    static void Destroy(const Ref<SceneObject>& object);

    /// The first object of that name, or null.
    static Ref<SceneObject> Find(const String& name);

    const String& Name() const { return name_; }
    Ref<SceneObject> Parent() const { return parent_; }
    std::vector<Ref<SceneObject>> Children() const;
    const std::vector<Ref<SceneComponent>>& Components() const { return components_; }

    void AddComponent(Ref<SceneComponent> component);

    /// The first component that is a `T`, or null.
    template <class T>
    Ref<T> GetComponent() const {
        for (const Ref<SceneComponent>& component : components_) {
            if (const Ref<T> found = As<T>(component)) return found;
        }
        return nullptr;
    }

    PointF position;

private:
    String name_;
    Weak<SceneObject> parent_;
    std::vector<Ref<SceneComponent>> components_;
};

}  // namespace quorvel
