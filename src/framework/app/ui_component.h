// UIComponent: a retained piece of user interface.
#pragma once

#include "framework/app/component_container.h"

namespace quorvel {

class FormBase;
class Graphics;

class UIComponent : public Object, public IComponentContainer {
public:
    void Draw(Graphics& g);
    void Update();

    void AddComponentHierarchy();
    void InvokeAddComponent(IComponentContainer& container);
    void InvokeRemoveComponent();

    String Name;
    Weak<FormBase> Form;
    int Layer = 0;
    DisplayModes DisplayMode = DisplayModes::Form;
    DisplayModes DefaultDisplayMode = DisplayModes::Form;
    int DefaultLayer = 0;
};

}  // namespace quorvel
