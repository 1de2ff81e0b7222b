/*
 * Runs the life of a component: joining and leaving containers, drawing, updating and keeping a
 * cached picture. A container attaches a component, which counts its containers and builds its
 * off-screen target; when the count falls to 0 it disposes itself and its children. The first
 * visible draw also triggers the first full update and the first render of the target, and until
 * then updates stop after the pre-update hooks. `Current` names the component at work and is put
 * back after each draw or update hook, so nested calls work.
 */
#include "framework/app/ui_component.h"

#include "framework/app/canvas.h"
#include "framework/app/keypad.h"
#include "framework/app/surface_manager_base.h"
#include "framework/app/top_form.h"
#include "framework/base/config.h"
#include "framework/base/scene_object.h"
#include "framework/render/graphics.h"
#include "framework/render/offscreen.h"
#include "framework/text/font.h"

namespace quorvel {
namespace {

/// Leads from an object of the editor's scene to its UI component.
struct ComponentMarker : SceneComponent {
    void Start() override {}

    Weak<UIComponent> component;
};

String GetMarkerName(const UIComponent& component) {
    const String suffix = "Component";
    String type = ShortTypeName(typeid(component));
    // Cuts out the first "Component" wherever it stands: "ListComponentView" becomes "ListView".
    if (const int at = type.IndexOf(suffix); at >= 0)
        type = type.Substring(0, at) + type.Substring(at + suffix.Length());
    return Concat("  ", type, "\t[", component.Name, "]");
}

}  // namespace

// The old target goes first in every case, so a disabled cache or a component without a container
// ends up with none.
void UIOffscreen::ResetOffscreen() {
    DropOffscreen();
    if (!enable_ || !com_.IsContained()) return;
    // The component drops its target before it dies, so the callbacks never outlive it.
    UIComponent* component = &com_;
    Object = Offscreen::CreateOffscreen(
        std::bind_front(&UIComponent::DynamicRender, component), std::bind_front(&UIComponent::StaticRender, component),
        std::bind_front(&UIComponent::OffscreenLayout, component), order_, density_, RefOf(com_));
    Object->useLowDepthScaling_ = false;
}

void UIOffscreen::DropOffscreen() {
    // The member is cleared before the target is disposed, so a second call finds nothing to do.
    if (const Ref<Offscreen> target = std::exchange(Object, nullptr)) target->Dispose();
}

Ref<Image> UIOffscreen::Image() const {
    return Object ? Object->Image() : nullptr;
}

UIComponent::UIComponent(const String& name)
    : Name(name), keypad_(Make<quorvel::Keypad>(*this)), fontBuf_(Make<Font>()) {}

UIComponent::~UIComponent() {
    Offscreen.DropOffscreen();
    // The keypad is reference-counted and may still be the canvas's current one, so its pointer
    // back to this component is cleared.
    keypad_->component_ = nullptr;
}

Ref<FormBase> UIComponent::FindForm() const {
    // The nearest form wins. A root without a form gives null.
    if (Form || !Parent) return Form;
    return Parent->FindForm();
}

bool UIComponent::IsOnTopForm() const {
    return Form == TopFormOrNull();
}

void UIComponent::AttachComponent(Ref<UIComponent> component, DisplayModes mode, int layer) {
    const Ref<FormBase> form = FindForm();
    // A floating component goes to the form when there is one. Without a form it is attached here
    // like any other.
    if (mode == DisplayModes::Float && form) {
        form->AddComponent(component, mode, layer);
        return;
    }
    component->DisplayMode = mode;
    component->Layer = layer;
    Components.Add(component);
    // Parent and form are set before `InvokeAddComponent`, whose hook may use them.
    component->Parent = Self(this);
    component->Form = form;
    component->AddComponentHierarchy();
    component->InvokeAddComponent();
}

void UIComponent::RemoveComponent(Ref<UIComponent> component) {
    component->InvokeRemoveComponent();
}

void UIComponent::AddComponentHierarchy() {
    if (!Config::TESSEL_EDITOR || marker_) return;
    ui::Run([&] {
        const Ref<SceneObject> root = SceneObject::Find("Components");
        marker_ = SceneObject::Create(GetMarkerName(*this), root ? root : SceneObject::Create("Components"));
        const Ref<ComponentMarker> link = Make<ComponentMarker>();
        link->component = Self(this);
        marker_->AddComponent(link);
    });
}

void UIComponent::DestroyMarker() {
    if (marker_) ui::Run([&] { SceneObject::Destroy(std::exchange(marker_, nullptr)); });
}

void UIComponent::InvokeAddComponent() {
    ++parentContainers_;
    OnAddComponent(*this);
    Offscreen.ResetOffscreen();
}

void UIComponent::InvokeRemoveComponent() {
    // Disposal removes the component from the lists that hold it; this reference keeps it alive to
    // the end of the method.
    const Ref<UIComponent> self = Self(this);
    parentContainers_ = std::max(parentContainers_ - 1, 0);
    OnRemoveComponent(*this);
    if (!IsContained()) Dispose();
    // After the last container this only drops the target, since the count is 0; otherwise the
    // target is rebuilt.
    Offscreen.ResetOffscreen();
}

void UIComponent::Dispose() {
    const Ref<UIComponent> self = Self(this);
    // The links are cleared before the lists are touched, so a repeated call does not remove the
    // component twice.
    if (const Ref<FormBase> form = std::exchange(Form, nullptr)) form->Components.RemoveElement(self);
    if (const Ref<UIComponent> parent = std::exchange(Parent, nullptr)) parent->Components.RemoveElement(self);
    DestroyMarker();
    // A kept component is now detached, but its children stay and `IsDispose` remains false, so it
    // can be attached again.
    if (keep_) return;

    // Works on a clone, because each child removes itself from `Components` while it is disposed.
    // The last child goes first.
    for (const Vector<Ref<UIComponent>> children = Components.Clone(); !children.IsEmpty();) {
        children.LastElement()->Dispose();
        children.RemoveElementAt(children.Size() - 1);
    }
    OnDispose();
    IsDispose = true;
}

void UIComponent::SetKeep(bool keep) {
    keep_ = keep;
    if (keep && std::ranges::count(keepComponents_, Self(this)) == 0) keepComponents_.push_back(Self(this));
}

void UIComponent::RemoveKeepComponents() {
    while (!keepComponents_.empty()) {
        const Ref<UIComponent> component = keepComponents_.back();
        keepComponents_.pop_back();
        if (component->IsDispose) continue;
        // Without this, `Dispose` would return early and leave the component undisposed.
        component->SetKeep(false);
        component->Dispose();
    }
}

void UIComponent::Draw(Graphics& g) {
    const Ref<SurfaceBase> surface = SurfaceManagerBase::CurrentSurface();
    const Ref<UIComponent> outer = std::exchange(Current, Self(this));
    // Taken before the hooks run, so the inherited value, and any change a hook makes, lasts only
    // for this draw.
    const bool ownEnable = Enable;
    const bool absolute = !Origin;
    g.GetFont(fontBuf_);
    if (absolute) g.PushOrigin(0, 0);
    const Finally restore([&] {
        if (absolute) g.PopOrigin();
        g.SetFont(*fontBuf_);
        Enable = ownEnable;
        Current = outer;
    });

    g.SetFont(Font());
    OnPreDraw(g, surface);
    if (PreDraw) PreDraw(*this, g, surface);
    // Comes before the content, since the children drawn there read this component's `Enable` as
    // their parent's.
    InheritEnable();

    const bool translucent = Alpha != OPAQUE;
    // The two factors add up to 255: an alpha of 100 gives 100 and 155.
    if (translucent) g.PushRenderMode(Graphics::OP_ADD, Alpha, OPAQUE - Alpha);
    const Finally popRenderMode([&] {
        if (translucent) g.PopRenderMode();
    });
    Draw(g, position_.X, position_.Y, size_.Width, size_.Height);
    if (marker_) marker_->position = position_;
}

void UIComponent::InheritEnable() {
    if (DisplayMode == DisplayModes::Float) return;
    if (Parent) {
        Enable = Parent->Enable;
    } else if (!IsOnTopForm()) {
        Enable = false;
    }
}

void UIComponent::Draw(Graphics& g, float x, float y, float width, float height) {
    if (!visible_) return;
    SetPosition(x, y, width, height);
    // Counted before `Update`, which skips its main part while the count is 0. The target is
    // rendered at once so that the first draw has a picture.
    if (++drawCall_ == 1) {
        Update(false);
        if (Offscreen.Object) Offscreen.Object->Render();
    }
    // A fully transparent component still gets its position and first update, but neither it nor
    // its children are drawn.
    if (Alpha < 1) return;

    DrawContent(g);
    for (const Ref<UIComponent>& child : Components) {
        if (child->DisplayMode == DisplayModes::Form) child->Draw(g);
    }
}

/// A disabled component registers no touch areas.
void UIComponent::DrawContent(Graphics& g) {
    const Ref<SurfaceBase> muted = Enable ? nullptr : SurfaceManagerBase::CurrentSurface();
    // The former state is restored rather than simply set to open, so a nested disabled component
    // does not reopen registration for its parent.
    const bool wasOpen = muted && muted->registTouch_;
    if (muted) muted->SetTouchRegistEnable(false);
    const Finally reopen([&] {
        if (muted) muted->SetTouchRegistEnable(wasOpen);
    });
    OnDraw(g, position_.X, position_.Y, size_.Width, size_.Height);
}

void UIComponent::Update(bool forceUpdate) {
    const Ref<UIComponent> self = Self(this);
    if (const Ref<quorvel::Keypad> keypad = Keypad()) keypad->DecideKeyState();
    OnPreUpdate();
    if (PreUpdate) PreUpdate(*this);
    // The key state and the pre-update hooks above run even for a hidden or disabled component.
    // `forceUpdate` skips this test for this component only, as children are updated with false.
    if (!forceUpdate && !(Enable && visible_ && drawCall_ > 0)) return;

    RunUpdateHook();
    for (const Ref<UIComponent>& child : Components) {
        if (child->DisplayMode != DisplayModes::Float) child->Update(false);
    }
}

void UIComponent::RunUpdateHook() {
    const Ref<UIComponent> outer = std::exchange(Current, Self(this));
    const Ref<Canvas> canvas = Keypad() ? Canvas::GetInstance(true) : nullptr;
    // While `OnUpdate` runs, a modal component's own keypad stands in as the canvas's current one.
    const Ref<quorvel::Keypad> outerKeypad = canvas ? std::exchange(canvas->currentKeypad_, keypad_) : nullptr;
    const Finally restore([&] {
        Current = outer;
        if (canvas) canvas->SetCurrentKeypad(outerKeypad);
    });
    OnUpdate();
}

void UIComponent::SetVisible(bool visible) {
    visible_ = visible;
    VisibleChanged();
}

void UIComponent::SetPosition(const PointF& position) {
    position_ = position;
    PositionChanged();
}

void UIComponent::SetPosition(float x, float y, float width, float height) {
    SetPosition({x, y, 0});
    SetSize({width, height});
}

void UIComponent::SetSize(const SizeF& size) {
    size_ = size;
    SizeChanged();
}

TouchValue UIComponent::DoGetTouchValue(int type, int index) {
    // The component now drawing or updating can reach its own values even while disabled.
    return Enable || Current == this ? GetTouchValue(type, index) : TouchValue::Empty;
}

bool UIComponent::DoSetTouchValue(int type, int value) {
    return (Enable || Current == this) && SetTouchValue(type, value);
}

void UIComponent::OffscreenLayout(int& width, int& height, Image::Format& format, Image::Filter& filter) {
    width = ToInt(size_.Width);
    height = ToInt(size_.Height);
    format = Image::Format::ARGB32;
    filter = Image::Filter::Point;
    OnOffscreenLayout(width, height, format, filter);
}

bool UIComponent::StaticRender(Graphics& g, quorvel::Offscreen& target) {
    OnStaticRender(g, target);
    return true;
}

bool UIComponent::CanSkipRender(const quorvel::Offscreen& target) const {
    if (!Form || drawCall_ == 0 || !RenderEnable) return true;
    // On the top form the picture is rendered at every request; elsewhere an existing one is
    // reused until a refresh.
    return !refresh_ && !target.IsEmpty() && !IsOnTopForm();
}

bool UIComponent::DynamicRender(Graphics& g, quorvel::Offscreen& target) {
    // Runs before the skip test, so a `Refresh` made in this hook takes effect in the same pass.
    OnPreDynamicRender(g, target);
    // The forced render is used up here and overrides every reason to skip.
    if (!std::exchange(forceRender_, false) && CanSkipRender(target)) return false;
    g.GLClear(true, true, true, BackColor);
    if (refresh_ && dynamicOnly_ != 1) target.RenderStatics();
    OnDynamicRender(g, target);
    refresh_ = false;
    dynamicOnly_ = -1;
    return true;
}

void UIComponent::Refresh(bool dynamicOnly) {
    if (RefreshLock) return;
    refresh_ = true;
    // A pending full refresh is never downgraded.
    if (dynamicOnly_ != 0) dynamicOnly_ = dynamicOnly ? 1 : 0;
}

bool UIComponent::Blur() const {
    return Offscreen.Object && Offscreen.Object->GetBlur();
}

void UIComponent::SetBlur(bool blur) {
    // The old state must be read before it changes: switching blur off forces one render even if
    // the picture would otherwise be reused.
    if (Blur() && !blur) forceRender_ = true;
    if (Offscreen.Object) Offscreen.Object->SetBlur(blur);
}

}  // namespace quorvel
