// IComponentContainer: what holds UI components, and finds them by class or name.
#pragma once

#include <typeinfo>
#include <vector>

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace quorvel {

class UIComponent;

enum class DisplayModes {
    Form = 0,    ///< Drawn and updated by its container.
    Float = 1,   ///< Drawn by the form manager, above all forms.
    Manual = 2,  ///< Drawn by whoever owns it.
};

class IComponentContainer {
public:
    virtual ~IComponentContainer() = default;

    template <class T>
    Ref<T> AddComponent(Ref<T> component, DisplayModes mode, int layer) {
        AttachComponent(component, mode, layer);
        return component;
    }

    template <class T>
    Ref<T> AddComponent(Ref<T> component) {
        return AddComponent(component, component->DefaultDisplayMode, component->DefaultLayer);
    }

    virtual void RemoveComponent(Ref<UIComponent> component) = 0;

    /// The components that are a `T`, or derive from it; with a `name`, only those of that name.
    template <class T>
    Array<Ref<T>> GetComponents(const String& name = nullptr) const {
        std::vector<Ref<T>> found;
        for (const Ref<UIComponent>& component : FindComponents(nullptr, name)) {
            if (const Ref<T> match = As<T>(component)) found.push_back(match);
        }
        return Array<Ref<T>>::From(found);
    }

    /// The first of them, or null.
    template <class T>
    Ref<T> GetComponent(const String& name = nullptr) const {
        const Array<Ref<T>> found = GetComponents<T>(name);
        return found.Length() > 0 ? found[0] : nullptr;
    }

    /// These match the exact class only.
    Array<Ref<UIComponent>> GetComponents(const std::type_info& type) const;
    Ref<UIComponent> GetComponent(const std::type_info& type, const String& name = nullptr) const;
    Ref<UIComponent> GetComponent(const String& name) const;

    /// In the order of adding. A public field where only the form may set the list: nothing else assigns it.
    Vector<Ref<UIComponent>> Components;

protected:
    virtual void AttachComponent(Ref<UIComponent> component, DisplayModes mode, int layer) = 0;

    /// Every component that a look-up may find, in the order in which it does.
    virtual std::vector<Ref<UIComponent>> GetReachableComponents() const = 0;

private:
    std::vector<Ref<UIComponent>> FindComponents(const std::type_info* type, const String& name) const;
};

}  // namespace quorvel
