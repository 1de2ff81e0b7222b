// UIComponent: a retained piece of user interface, with its children and its cached picture.
#pragma once

#include <functional>
#include <vector>

#include "framework/app/component_container.h"
#include "framework/app/touch_value.h"
#include "framework/base/point.h"
#include "framework/base/size.h"
#include "framework/render/image.h"

namespace quorvel {

class FormBase;
class Graphics;
class Keypad;
class Offscreen;
class SceneObject;
class SurfaceBase;
class TouchEvent;
class UIComponent;

enum class KeyInputModes {
    Disable = 0,
    Modeless = 1,
    Modal = 2,  ///< The component takes the key presses, into a keypad of its own.
};

/// A component's off-screen settings. A change of any of them rebuilds the target.
class UIOffscreen {
public:
    explicit UIOffscreen(UIComponent& component) : com_(component) {}

    bool Enable() const { return enable_; }
    void SetEnable(bool enable) { Change(enable_, enable); }
    int Density() const { return density_; }
    void SetDensity(int density) { Change(density_, density); }
    int Order() const { return order_; }
    void SetOrder(int order) { Change(order_, order); }

    /// Drops the target, and makes a new one if the cache is enabled and the component is in a container.
    void ResetOffscreen();
    void DropOffscreen();
    /// Null without a target.
    Ref<quorvel::Image> Image() const;
    operator Ref<Offscreen>() const { return Object; }

    Ref<Offscreen> Object;

private:
    template <class T>
    void Change(T& setting, T value) {
        if (std::exchange(setting, value) != value) ResetOffscreen();
    }

    UIComponent& com_;
    int order_ = 0;
    int density_ = 1;
    bool enable_ = false;
};

/// It is drawn by its container while visible and updated while also enabled, from its first draw on. It is disposed
/// when it leaves its last container or its container is disposed. UI thread only.
class UIComponent : public Object, public IComponentContainer {
public:
    using PreUpdateDelegate = std::function<void(UIComponent& component)>;
    using PreDrawDelegate = std::function<void(UIComponent& component, Graphics& g, const Ref<SurfaceBase>& surface)>;

    static constexpr int OPAQUE = 255;

    explicit UIComponent(const String& name);
    UIComponent(const UIComponent&) = delete;
    ~UIComponent() override;

    // The tree.

    void RemoveComponent(Ref<UIComponent> component) override;
    /// Leaves its form and its parent; unless it is kept, it then disposes its children and itself.
    virtual void Dispose();
    bool Keep() const { return keep_; }
    /// A kept component outlives its container, until `RemoveKeepComponents`.
    void SetKeep(bool keep);
    static void RemoveKeepComponents();

    // What a container calls when the component joins or leaves it.
    void AddComponentHierarchy();
    void InvokeAddComponent();
    void InvokeRemoveComponent();
    bool IsContained() const { return parentContainers_ > 0; }

    // Every frame.

    /// Draws at its own position, with its own font, origin and alpha.
    void Draw(Graphics& g);
    void Draw(Graphics& g, float x, float y, float width, float height);
    void Update(bool forceUpdate = false);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const PointF& Position() const { return position_; }
    void SetPosition(const PointF& position);
    void SetPosition(float x, float y, float width, float height);
    const SizeF& Size() const { return size_; }
    void SetSize(const SizeF& size);
    /// Null unless the key input mode is modal.
    Ref<quorvel::Keypad> Keypad() const { return KeyInputMode == KeyInputModes::Modal ? keypad_ : nullptr; }

    // What surfaces call for the component's areas before they turn to the form. A disabled component declines.

    bool DoTouchEvent(TouchEvent& e) { return !Enable || OnTouchEvent(e); }
    TouchValue DoGetTouchValue(int type, int index);
    bool DoSetTouchValue(int type, int value);

    // The cached picture.

    void OffscreenLayout(int& width, int& height, Image::Format& format, Image::Filter& filter);
    bool StaticRender(Graphics& g, quorvel::Offscreen& target);
    bool DynamicRender(Graphics& g, quorvel::Offscreen& target);
    /// Asks for the picture to be rendered again. A pending full refresh stays full.
    void Refresh(bool dynamicOnly = false);
    bool Blur() const;
    void SetBlur(bool blur);

    /// The component that draws or updates now, else null.
    static inline Ref<UIComponent> Current;
    /// While set, `Refresh` is ignored.
    static inline bool RefreshLock = false;

    String Name;
    Weak<FormBase> Form;  ///< Holds it directly or through its ancestors.
    Weak<UIComponent> Parent;
    bool Enable = true;  ///< While it is drawn: its parent's, and false on a form that is not on top.
    int Layer = 0;
    UIOffscreen Offscreen{*this};
    int BackColor = 0;  ///< ARGB; the cache is cleared to it.
    int ForeColor = 0;
    KeyInputModes KeyInputMode = KeyInputModes::Disable;
    bool IsDispose = false;
    int Alpha = OPAQUE;
    DisplayModes DisplayMode = DisplayModes::Form;
    DisplayModes DefaultDisplayMode = DisplayModes::Form;
    int DefaultLayer = 0;
    bool RenderEnable = true;  ///< The cache may render.
    bool Origin = true;        ///< False ignores the context's origin.
    PreUpdateDelegate PreUpdate;
    PreDrawDelegate PreDraw;
    // Free for the owner's use.
    Ref<Object> Tag;
    Ref<Object> Option;

protected:
    virtual void PositionChanged() {}
    virtual void SizeChanged() {}
    virtual void VisibleChanged() {}
    virtual void OnDispose() {}
    virtual void OnPreDraw(Graphics& /*g*/, const Ref<SurfaceBase>& /*surface*/) {}
    virtual void OnDraw(Graphics& /*g*/, float /*x*/, float /*y*/, float /*width*/, float /*height*/) {}
    virtual void OnPreUpdate() {}
    virtual void OnUpdate() {}
    /// True passes the event on.
    virtual bool OnTouchEvent(TouchEvent& /*e*/) { return true; }
    virtual TouchValue GetTouchValue(int /*type*/, int /*index*/) { return TouchValue::Empty; }
    /// False leaves the value to the form.
    virtual bool SetTouchValue(int /*type*/, int /*value*/) { return false; }
    virtual void OnOffscreenLayout(int& /*width*/, int& /*height*/, Image::Format& /*format*/,
                                   Image::Filter& /*filter*/) {}
    virtual void OnStaticRender(Graphics& /*g*/, quorvel::Offscreen& /*target*/) {}
    virtual void OnPreDynamicRender(Graphics& /*g*/, quorvel::Offscreen& /*target*/) {}
    virtual void OnDynamicRender(Graphics& /*g*/, quorvel::Offscreen& /*target*/) {}
    virtual void OnAddComponent(IComponentContainer& /*container*/) {}
    virtual void OnRemoveComponent(IComponentContainer& /*container*/) {}

    void AttachComponent(Ref<UIComponent> component, DisplayModes mode, int layer) override;
    std::vector<Ref<UIComponent>> GetReachableComponents() const override { return Components.List(); }

private:
    Ref<FormBase> FindForm() const;
    bool IsOnTopForm() const;
    void InheritEnable();
    void DrawContent(Graphics& g);
    void RunUpdateHook();
    bool CanSkipRender(const quorvel::Offscreen& target) const;
    void DestroyMarker();

    static inline std::vector<Ref<UIComponent>> keepComponents_;

    int drawCall_ = 0;
    PointF position_;
    SizeF size_;
    bool refresh_ = false;      ///< The cached picture must be rendered again.
    int32_t dynamicOnly_ = -1;  ///< The kind of pending refresh: -1 none, 0 full, 1 the dynamic layer only.
    bool visible_ = true;
    Ref<quorvel::Keypad> keypad_;
    Ref<SceneObject> marker_;  ///< Shows the component in the editor's scene.
    /// The containers that hold it, counted: it stands for the list `ParentContainers`, of which only the count is
    /// used.
    int parentContainers_ = 0;
    bool forceRender_ = false;
    Ref<Font> fontBuf_;
    bool keep_ = false;
};

}  // namespace quorvel
