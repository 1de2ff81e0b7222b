/*
 * Carries a form's side of the form stack and looks after what the form owns: soft labels, frame
 * rates, components and joystick keys. Stack changes are handed to the manager held in
 * `formManager_`, which sets the process mode that `CheckUsable` reads. Components are attached
 * here, then updated from last to first and drawn from first to last. Joystick look-ups combine
 * the stored key, the assigned flag and the frame of the last hint.
 */
#include "framework/app/form_base.h"

#include <limits>
#include <tuple>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/joystick.h"
#include "framework/app/ui_component.h"
#include "framework/base/config.h"
#include "host/input.h"

namespace quorvel {
namespace {

constexpr int AUTO_CANCEL_FRAMES = 5;

}  // namespace

const std::array<int, FormBase::JOYIDX_END> FormBase::joystickKeycodeBase_{
    host::key::KEYPAD_ENTER, host::key::BACKSPACE, 'm', host::key::KEYPAD_ENTER};

FormBase::FormBase(int id) : id_(id), joystickKeycode_(joystickKeycodeBase_) {}

FormBase::~FormBase() = default;

// `IsFilledScreen` follows this answer and `ProcessBackKey` inverts it by default, so an override
// changes those too.
bool FormBase::CheckMainWindow() {
    return !Config::FRAMEWORK;
}

String FormBase::GetTypeName() const {
    return ShortTypeName(typeid(*this));
}

bool FormBase::IsSubFormEx() const {
    return Config::USE_FORMEDITOR && GetTypeName() == "SubFormEx";
}

// The manager inserts directly above this form only while it is alive: from index 1 the new form
// lands at 2. Otherwise it goes on top. True is returned even without a manager.
bool FormBase::Push(Ref<FormBase> form) {
    if (formManager_) formManager_->Push(Self(this), std::move(form), false);
    return true;
}

// Only marks the form as finishing; it stays stacked until a later pass gets true from `Finish`.
bool FormBase::Pop() {
    if (formManager_) formManager_->Pop(Self(this));
    return true;
}

void FormBase::SetSoftLabel(const String& left, const String& right, const String& soft3, const String& soft4) {
    if (!CheckUsable()) return;
    // The arguments may be this form's own labels, in another order.
    std::tie(leftSoftLabel_, rightSoftLabel_, softLabel3_, softLabel4_) = std::tuple(left, right, soft3, soft4);
    Canvas::GetInstance().SetSoftLabel(leftSoftLabel_, rightSoftLabel_, softLabel3_, softLabel4_);
}

void FormBase::SetFrameRate(int frameRate, int updateFrameRate, bool frameSkip) {
    frameRate_ = frameRate;
    // `SetFrameRate(30, NO_RATE, false)` stores 30 for both rates.
    updateFrameRate_ = updateFrameRate == NO_RATE ? frameRate : updateFrameRate;
    frameSkip_ = frameSkip;
}

void FormBase::AttachComponent(Ref<UIComponent> component, DisplayModes mode, int layer) {
    component->DisplayMode = mode;
    component->Layer = layer;
    Components.Add(component);
    // Set before the two calls below, so they run on a component that already knows its form, mode
    // and layer.
    component->Form = Self(this);
    component->AddComponentHierarchy();
    component->InvokeAddComponent();
}

void FormBase::RemoveComponent(Ref<UIComponent> component) {
    component->InvokeRemoveComponent();
}

std::vector<Ref<UIComponent>> FormBase::GetReachableComponents() const {
    std::vector<Ref<UIComponent>> reachable;
    for (const Ref<UIComponent>& component : Components) {
        reachable.push_back(component);
    }
    const Ref<FormManagerBase> manager = formManager_;
    for (int index = 0; manager && index < manager->GetFormsNum(); index++) {
        const Ref<FormBase> other = manager->GetForm(index);
        // This form's components, floating ones included, are already in the result; skipping it
        // avoids duplicates.
        if (other == this) continue;
        for (const Ref<UIComponent>& component : other->Components) {
            if (component->DisplayMode == DisplayModes::Float) reachable.push_back(component);
        }
    }
    return reachable;
}

void FormBase::UpdateComponents() {
    // If five components shrink to two during the update at index 4, indices 3 and 2 are skipped
    // and the walk resumes at 1.
    for (int index = Components.Size() - 1; index >= 0; index--) {
        // An update may remove more components than its own.
        if (index >= Components.Size()) continue;
        const Ref<UIComponent> component = Components[index];
        if (component->DisplayMode != DisplayModes::Float) component->Update();
    }
}

void FormBase::DrawComponents(Graphics& g) {
    DrawComponents(g, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void FormBase::DrawComponents(Graphics& g, int beginLayer, int lastLayer) {
    for (int index = 0; index < Components.Size(); index++) {
        const Ref<UIComponent> component = Components[index];
        // Both bounds are inclusive. Layers only filter; list order decides what is drawn over
        // what.
        const bool inLayers = component->Layer >= beginLayer && component->Layer <= lastLayer;
        if (inLayers && component->DisplayMode == DisplayModes::Form) component->Draw(g);
    }
}

int FormBase::GetJoystickKeycode(int index) const {
    // A hint at frame 100 silences the button for frames 100 to 104; its key returns at 105.
    const bool cancelled = Joystick::AutoDisplayAssign && !At(joystickAssigned_, index) &&
                           IApplication::TotalFrames() - At(joystickCancelFrame_, index) < AUTO_CANCEL_FRAMES;
    return cancelled ? host::key::NONE : At(joystickKeycode_, index);
}

void FormBase::AssignJoystickKeycode(int index, int keycode) {
    At(joystickKeycode_, index) = keycode;
    // Nothing resets this flag, so even assigning the default key ends auto-cancelling for that
    // button.
    At(joystickAssigned_, index) = true;
}

void FormBase::SetAutoCancelJoystick(int button) {
    if (!Joystick::AutoDisplayAssign || button < 0 || button >= JOYIDX_END) return;
    // Each further hint restarts the five frames.
    if (!At(joystickAssigned_, button)) At(joystickCancelFrame_, button) = IApplication::TotalFrames();
}

}  // namespace quorvel
