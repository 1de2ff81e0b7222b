// FormBase: one screen or window on the form stack.
#pragma once

#include <array>

#include "framework/app/app_event.h"
#include "framework/app/component_container.h"
#include "framework/app/touch_value_accessor.h"

namespace quorvel {

class FormManagerBase;
class Graphics;

/// Where a form is in its life. Forms and their manager both know these names.
struct FormModes {
    static constexpr int MODE_INIT = 0;       ///< Stacked, waiting for `Init`.
    static constexpr int MODE_PREUPDATE = 1;  ///< Drawn; touches and keys come before its next update.
    static constexpr int MODE_UPDATE = 2;
    static constexpr int MODE_DRAW = 3;    ///< Updated, waiting to be drawn.
    static constexpr int MODE_FINISH = 4;  ///< Popped or replaced, waiting for `Finish`.
};

class FormBase : public Object, public TouchValueAccessor, public IComponentContainer, public FormModes {
public:
    /// The framework's own forms.
    static constexpr int FORMID_CONTROLLER = 200;
    static constexpr int FORMID_LANGUAGESELECT = 201;
    static constexpr int FORMID_GAMEOVER = 202;
    static constexpr int FORMID_DIALOG = 203;
    static constexpr int FORMID_SPLASH = 204;
    static constexpr int FORMID_TROPHY = 205;
    static constexpr int FORMID_SOCIAL = 206;
    static constexpr int FORMID_TROPHY_MANAGER = 207;
    static constexpr int FORMID_GRAPHICS_FONT = 208;
    static constexpr int FORMID_ACCOUNT_DELETE = 209;
    static constexpr int FORMID_REVIEW = 210;

    static constexpr int JOYIDX_A = 0;
    static constexpr int JOYIDX_B = 1;
    static constexpr int JOYIDX_X = 2;
    static constexpr int JOYIDX_Y = 3;
    static constexpr int JOYIDX_END = 4;

    /// The form has no frame rate, or update rate, of its own.
    static constexpr int NO_RATE = -1;

    explicit FormBase(int id);
    ~FormBase() override;

    /// By default the full class name, namespaces included: the framework's warnings name a form by it.
    String ToString() const override { return FullTypeName(typeid(*this)); }

    // ---- Hooks. `Init`, `Resume` and `Finish` are tried again for as long as they return false. ----

    /// Runs on a worker during an asynchronous change, and so does `Finish`.
    virtual bool Init() { return true; }
    virtual void Draw(Graphics& /*g*/) {}
    /// False asks for another update before anything is drawn.
    virtual bool Update() { return true; }
    virtual bool Resume() { return true; }
    virtual void Suspend() {}
    virtual bool Finish() { return true; }
    /// A change of form has brought this one back from lower on the stack.
    virtual void RefreshSoftLabel() {}
    /// True keeps the event from the forms below.
    virtual bool ProcessEvent(const AppEvent& /*evt*/) { return false; }
    /// True takes the key.
    virtual bool ProcessBackKey() { return !CheckMainWindow(); }

    /// What surfaces call.
    virtual int DoGetTouchValue(int type, int index) { return GetTouchValue(type, index); }
    virtual void DoSetTouchValue(int type, int value) { SetTouchValue(type, value); }
    int GetTouchValue(int /*type*/, int /*index*/) override { return 0; }
    void SetTouchValue(int /*type*/, int /*value*/) override {}

    /// A main window is drawn in every frame, whatever lies above it.
    virtual bool CheckMainWindow();
    virtual bool IsFilledScreen() { return CheckMainWindow(); }
    virtual bool IsShowLowerForm() { return false; }
    /// While such a form is on top, the mouse wheel pinches instead of scrolling.
    virtual bool IsPinchable() { return false; }
    /// The class's name, without its namespace.
    virtual String GetTypeName() const;
    bool IsSubFormEx() const;

    // ---- The stack. Before its first push a form has no manager, and these do nothing. ----

    /// Opens `form` directly above this one.
    bool Push(Ref<FormBase> form);
    bool Pop();

    int GetId() const { return id_; }
    int GetProcessMode() const { return formProcMode_; }
    void SetProcessMode(int mode) { formProcMode_ = mode; }
    /// Initialised and not finishing.
    bool IsAlive() const { return formProcMode_ >= MODE_PREUPDATE && formProcMode_ <= MODE_DRAW; }
    bool CheckUsable() const { return formManager_ && formProcMode_ != MODE_FINISH; }

    /// Shown even when this is not the top form; ignored unless `CheckUsable`.
    void SetSoftLabel(const String& left, const String& right, const String& soft3 = nullptr,
                      const String& soft4 = nullptr);
    const String& GetLeftSoftLabel() const { return leftSoftLabel_; }
    const String& GetRightSoftLabel() const { return rightSoftLabel_; }
    const String& GetSoftLabel3() const { return softLabel3_; }
    const String& GetSoftLabel4() const { return softLabel4_; }

    /// With `NO_RATE` for `updateFrameRate` the form updates at `frameRate`.
    void SetFrameRate(int frameRate, int updateFrameRate, bool frameSkip);
    void SetFrameRate(bool frameSkip) { frameSkip_ = frameSkip; }

    // ---- Components. Look-ups find this form's own, then the floating ones of the other forms. ----

    void RemoveComponent(Ref<UIComponent> component) override;
    /// All that do not float, the last first.
    void UpdateComponents();
    /// Those in `DisplayModes::Form`.
    void DrawComponents(Graphics& g);
    void DrawComponents(Graphics& g, int layer) { DrawComponents(g, layer, layer); }
    void DrawComponents(Graphics& g, int beginLayer, int lastLayer);

    // ---- The keys that the joystick's face buttons (`JOYIDX_`) stand for, as codes of `host::key`. ----

    /// Each setter stores the button's key and marks the button assigned by the form.
    int JoystickAKeycode() const { return GetJoystickKeycode(JOYIDX_A); }
    void JoystickAKeycode(int keycode) { AssignJoystickKeycode(JOYIDX_A, keycode); }
    int JoystickBKeycode() const { return GetJoystickKeycode(JOYIDX_B); }
    void JoystickBKeycode(int keycode) { AssignJoystickKeycode(JOYIDX_B, keycode); }
    int JoystickXKeycode() const { return GetJoystickKeycode(JOYIDX_X); }
    void JoystickXKeycode(int keycode) { AssignJoystickKeycode(JOYIDX_X, keycode); }
    int JoystickYKeycode() const { return GetJoystickKeycode(JOYIDX_Y); }
    void JoystickYKeycode(int keycode) { AssignJoystickKeycode(JOYIDX_Y, keycode); }
    /// A hint for the button is on show: unless the form assigned it, it stands for no key in the next five frames.
    void SetAutoCancelJoystick(int button);

    int id_;
    String leftSoftLabel_ = "";
    String rightSoftLabel_ = "";
    String softLabel3_;
    String softLabel4_;
    int formProcMode_ = MODE_INIT;
    Weak<FormManagerBase> formManager_;  ///< Null until the first push.
    int continuousUpdate_ = 0;           ///< Steps in a row in which this was the top form and was updated.
    int frameRate_ = NO_RATE;
    int updateFrameRate_ = NO_RATE;
    bool frameSkip_ = false;  ///< A late step gives the form extra updates to catch up.
    bool updated_ = false;    ///< True from the first update on.

    /// The default key of each face button: A and Y keypad Enter, B Backspace, X the letter M.
    static const std::array<int, JOYIDX_END> joystickKeycodeBase_;

protected:
    void AttachComponent(Ref<UIComponent> component, DisplayModes mode, int layer) override;
    std::vector<Ref<UIComponent>> GetReachableComponents() const override;

    int GetJoystickKeycode(int index) const;

private:
    void AssignJoystickKeycode(int index, int keycode);

    std::array<int, JOYIDX_END> joystickKeycode_;  ///< A copy of `joystickKeycodeBase_` taken at construction.
    std::array<int, JOYIDX_END> joystickCancelFrame_{};
    std::array<bool, JOYIDX_END> joystickAssigned_{};
};

}  // namespace quorvel
