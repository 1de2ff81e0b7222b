/*
 * Narrows the list from GetReachableComponents by optional tests on class and name, keeping its
 * order, so that the front of the result is the first match.
 */
#include "framework/app/component_container.h"

#include "framework/app/ui_component.h"

namespace quorvel {

std::vector<Ref<UIComponent>> IComponentContainer::FindComponents(const std::type_info* type,
                                                                  const String* name) const {
    std::vector<Ref<UIComponent>> found = GetReachableComponents();
    std::erase_if(found, [&](const Ref<UIComponent>& entry) {
        const UIComponent& component = *entry;
        // typeid on the reference gives the object's run-time class, so a component of a class
        // derived from *type is dropped too.
        return (type != nullptr && typeid(component) != *type) || (name != nullptr && component.Name != *name);
    });
    return found;
}

Array<Ref<UIComponent>> IComponentContainer::GetComponents(const std::type_info& type) const {
    return Array<Ref<UIComponent>>::From(FindComponents(&type, nullptr));
}

Ref<UIComponent> IComponentContainer::GetComponent(const std::type_info& type) const {
    const std::vector<Ref<UIComponent>> found = FindComponents(&type, nullptr);
    return found.empty() ? nullptr : found.front();
}

Ref<UIComponent> IComponentContainer::GetComponent(const std::type_info& type, const String& name) const {
    const std::vector<Ref<UIComponent>> found = FindComponents(&type, &name);
    return found.empty() ? nullptr : found.front();
}

Ref<UIComponent> IComponentContainer::GetComponent(const String& name) const {
    // The template's cast also accepts derived classes, whereas passing typeid(UIComponent) would
    // find only objects of exactly that class.
    return GetComponent<UIComponent>(name);
}

}  // namespace quorvel
