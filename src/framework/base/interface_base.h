// InterfaceBase: the base of a framework service that lives on a scene object of its own name. UI thread only.
#pragma once

#include "framework/base/reflection_util.h"
#include "framework/base/scene_object.h"

namespace quorvel {

class IApplication;

/// Receives the value of a marked field that has no property.
struct QuorvelFrameworkFieldAccessor {
    String Name;
    std::function<AnyValue()> GetMethod;
    std::function<void(const AnyValue&)> SetMethod;
};

/// The part of `InterfaceBase` that does not depend on the service's class.
class InterfaceComponent : public SceneComponent {
public:
    static IApplication& App();

    /// The create step; a second call does nothing.
    void OnCreate();
    void Start() override;

    /// Sets non-public fields from the "name = value" lines of the service's resource, if it has one. A line that
    /// fails is logged and skipped.
    void LoadSerializedObjects();

    /// Hands the value of each field marked for this step to its property ("speed_" to "Speed") or its accessor.
    void InitField(bool onCreate);

    /// Collects the accessors anew.
    std::vector<QuorvelFrameworkFieldAccessor> GetFieldAccessor();

protected:
    virtual void Init() { InitField(true); }

    /// Where a service calls `Add` for each field that needs a setter.
    virtual void OnInitFieldAccessor() {}
    void Add(const String& fieldName, std::function<AnyValue()> getMethod,
             std::function<void(const AnyValue&)> setMethod);

    static String ServiceName(const TypeInfo& type);
    static Ref<SceneObject> InstantiateService(const TypeInfo& type, Ref<InterfaceComponent> (*create)());

private:
    const TypeInfo& Type() const { return ReflectionUtil::GetType(typeid(*this)); }
    void ApplySetting(const String& line);
    void Transfer(const FieldInfo& field);

    bool initialized_ = false;
    std::vector<QuorvelFrameworkFieldAccessor> fieldAccessors_;
};

/// `T` is the service itself, and must be registered with `ReflectionUtil`.
template <class T>
class InterfaceBase : public InterfaceComponent {
public:
    /// "Sound" for a class "QuorvelSoundInterface"; any other class name as it is.
    static String Name() { return ServiceName(ReflectionUtil::GetType(typeid(T))); }

    /// Makes sure that the scene object exists and carries the service.
    static Ref<SceneObject> Instantiate() {
        return InstantiateService(ReflectionUtil::GetType(typeid(T)),
                                  [] { return Ref<InterfaceComponent>(Make<T>()); });
    }

    static bool Exist() { return SceneObject::Find(Name()) != nullptr; }

    /// Null before `Instantiate`.
    static Ref<T> GetInstance() {
        const Ref<SceneObject> object = SceneObject::Find(Name());
        return object ? object->GetComponent<T>() : nullptr;
    }
};

}  // namespace quorvel
