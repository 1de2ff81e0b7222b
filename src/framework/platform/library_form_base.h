// LibraryFormBase: what the framework's own screens share: packed touch values, a touch hook and soft-key tests.
#pragma once

#include "framework/app/form_base.h"
#include "framework/app/touch_option.h"

namespace quorvel {

class Canvas;
class IApplication;
class SurfaceBase;
class TouchComponent;
class TouchEvent;

/// Entering an `ID_DLGCMD` area sets its touch value, and releasing there also clicks the select key. So a form reads
/// only keys, whether the player taps or types.
class LibraryFormBase : public FormBase {
public:
    // The kinds of touch area.
    static constexpr int ID_DLGCMD = 2;
    static constexpr int ID_ARROW = 18;
    static constexpr int ID_SWITCH = 31;

    // The types of touch value: its high half. The low half is the argument.
    static constexpr int VALUE_KEY = 0x10000;      ///< Clicks the key with that bit number.
    static constexpr int VALUE_SELECT = 0x20000;   ///< Moves `select_`.
    static constexpr int VALUE_SELMENU = 0x30000;  ///< Moves the cursor of a second list.
    static constexpr int VALUE_BOOL = 0x50000;     ///< A switch.

    static constexpr const char* SOFTLABEL_BACK = "戻る";
    static constexpr const char* SOFTLABEL_CANCEL = "ｷｬﾝｾﾙ";

    explicit LibraryFormBase(int id) : FormBase(id) {}

    /// An override of any of these calls the base's first.
    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool Finish() override;

    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;

    /// The hook on the game view. True hands the event on to the view.
    virtual bool OnTouchEvent(TouchEvent& e);
    void OnTouchArrow(int type, int v, TouchEvent& e);
    void OnTouchDlgCmd(int type, int v, TouchEvent& e);

    // ---- Touch values. Without an accessor they are the top form's. ----

    static TouchValueAccessor& GetTouchValueAccessor();
    /// Also sets the further values of the area's option; `c` may be null.
    static void Set(TouchValueAccessor& va, int type, int value, const Ref<TouchComponent>& c);
    static void Set(TouchValueAccessor& va, int value, const Ref<TouchComponent>& c);
    static void Set(int type, int value, const Ref<TouchComponent>& c) { Set(GetTouchValueAccessor(), type, value, c); }
    static void Set(int value, const Ref<TouchComponent>& c) { Set(GetTouchValueAccessor(), value, c); }
    static int Get(TouchValueAccessor& va, int type) { return va.GetTouchValue(TypeOf(type), 0); }
    static int Get(int type) { return Get(GetTouchValueAccessor(), type); }

    static constexpr int Tv(int type, int value) { return type | (value & ARGUMENT_MASK); }
    /// `type` is a `VALUE_` constant, or just its high half.
    static int Join(int type, int v);
    /// The key that a release on the area clicks.
    static int GetKey(const TouchComponent& c, int defaultKey);

    // ---- Touch areas, which only the top form can register. With `g` they are relative to its origin. ----

    static void AddTouch(int ID, int x, int y, int w, int h, int value, Ref<TouchOption> option);
    static void AddTouch(int ID, int x, int y, int w, int h, Ref<TouchOption> option);
    static void AddTouch(Graphics& g, int ID, int x, int y, int w, int h, int value, Ref<TouchOption> option);
    static void AddTouch(Graphics& g, int ID, int x, int y, int w, int h, Ref<TouchOption> option);
    /// The whole screen.
    static void AddTouch(int ID, Ref<TouchOption> option);

    /// Takes a press of the soft key that shows the label, or of `key`.
    bool IsPushSoftLabel(const String& softlabel, int key);

    // ---- Texts. `arg` fills "<0>", "<1>" ... from a TAB-separated list. ----

    static String LT(const String& text);
    static String LT(const String& text, const String& arg) { return Replace(LT(text), arg); }
    static String LT(const String& text, int64_t arg) { return LT(text, String::Of(arg)); }
    static String Replace(const String& text, const String& arg);
    static String Replace(const String& text, const String& oldStr, const String& newStr);

    int select_ = 0;  ///< The cursor.

protected:
    static constexpr int TypeOf(int value) { return value & ~ARGUMENT_MASK; }

    /// A hook that handles `ID_DLGCMD` areas and keeps every event from the view.
    bool TakeCommandTouches(TouchEvent& e);
    bool IsPushSelect();
    bool IsPushBack() { return IsPushSoftLabel(SOFTLABEL_BACK, 0); }

    /// When `key` repeats, moves `cursor` by `step` around a list of `count` entries and returns true.
    bool StepCursor(int key, int& cursor, int step, int count);

    Weak<IApplication> app_;
    Weak<Canvas> canvas_;
    Weak<SurfaceBase> view_;  ///< Null when the application has no game view.
    int update_ = 0;          ///< Updates since `Init`.
    int draw_ = 0;            ///< Draws since `Init`.

private:
    static constexpr int ARGUMENT_MASK = 0xFFFF;
};

}  // namespace quorvel
