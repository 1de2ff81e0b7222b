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

    /// The components that are a `T`, or derive from it.
    template <class T>
    Array<Ref<T>> GetComponents() const {
        return FindDerived<T>(nullptr);
    }

    /// The first of them, or null.
    template <class T>
    Ref<T> GetComponent() const {
        return First(FindDerived<T>(nullptr));
    }

    /// The first of them whose `Name` equals `name`, a null name matching only an unnamed component; or null.
    template <class T>
    Ref<T> GetComponent(const String& name) const {
        return First(FindDerived<T>(&name));
    }

    /// These match the exact class only; those that take a name compare it as the one above does.
    Array<Ref<UIComponent>> GetComponents(const std::type_info& type) const;
    Ref<UIComponent> GetComponent(const std::type_info& type) const;
    Ref<UIComponent> GetComponent(const std::type_info& type, const String& name) const;
    /// Any class.
    Ref<UIComponent> GetComponent(const String& name) const;

    /// In the order of adding. A public field where only the form may set the list: nothing else assigns it.
    Vector<Ref<UIComponent>> Components;

protected:
    virtual void AttachComponent(Ref<UIComponent> component, DisplayModes mode, int layer) = 0;

    /// Every component that a look-up may find, in the order in which it does.
    virtual std::vector<Ref<UIComponent>> GetReachableComponents() const = 0;

private:
    /// A null `type` or `name` leaves that test out: it stands for none given, not for a null name.
    std::vector<Ref<UIComponent>> FindComponents(const std::type_info* type, const String* name) const;

    template <class T>
    Array<Ref<T>> FindDerived(const String* name) const {
        std::vector<Ref<T>> found;
        for (const Ref<UIComponent>& component : FindComponents(nullptr, name)) {
            if (const Ref<T> match = As<T>(component)) found.push_back(match);
        }
        return Array<Ref<T>>::From(found);
    }

    template <class T>
    static Ref<T> First(const Array<Ref<T>>& found) {
        return found.Length() > 0 ? found[0] : nullptr;
    }
};

}  // namespace quorvel
