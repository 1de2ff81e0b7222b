// MyFormBase: what every screen and window of the game adds to a form: dialogs, options, the window frame.
#pragma once

#include <limits>

#include "framework/app/form_base.h"
#include "framework/base/rect.h"
#include "game/screen/form_text.h"
#include "game/screen/window_rect.h"
#include "runtime/runtime.h"

namespace quorvel {
class TouchEvent;
}

namespace game {

class SubForm;

inline constexpr int FORMID_BOOT = 0;
inline constexpr int FORMID_TITLE = 1;
inline constexpr int FORMID_ROOM = 2;  ///< The main screen.
inline constexpr int FORMID_RACE = 3;
inline constexpr int FORMID_RANK = 4;
inline constexpr int FORMID_SUB = 5;  ///< Every `SubForm`, and nothing else.
inline constexpr int FORMID_DEBUG = 6;
inline constexpr int FORMID_PRINT = 7;
inline constexpr int FORMID_INSTALL_BONUS = 905;

/// The next value of a counter that runs for as long as the program does, and never turns negative.
constexpr int NextCount(int counter) {
    return (counter + 1) % std::numeric_limits<int>::max();
}

/// A form keeps no pointers to the singletons: there are no `app_`, `apdat_`, `canvas_`, `formMan_`, `view_` or `pad_`
/// fields to set in `Init`. Use `IApplication`'s statics, `App()`, `Canvas::GetInstance()`, `FormManager`'s instance,
/// `GameView::GetInstance()` and `GamePad::GetInstance()`, which are the same objects for as long as the program runs.
class MyFormBase : public FormBase {
public:
    static constexpr int TITLE_HEIGHT = 16;
    static constexpr int NO_RESULT = -1;
    static constexpr int NO_LABEL = -1;

    explicit MyFormBase(int id) : FormBase(id) {}

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    /// Nothing to wait for: the form goes on at once.
    bool Resume() override { return true; }
    bool Finish() override;

    /// Sees every touch first while this is the top form. False takes it; true leaves it to the game view.
    virtual bool OnTouchEvent(TouchEvent& /*e*/) { return true; }

    /// The game's options, by their `GameView::VALUE_` type.
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    /// Packs a `VALUE_` type and a signed 16-bit value.
    static constexpr int Tv(int type, int value) { return type | (value & 0xFFFF); }

    /// On top, not finishing, and the application has the focus.
    bool Active() const;

    using FormBase::Pop;
    using FormBase::Push;
    /// Opens a message with a single button.
    bool Push(const String& text);
    /// Opens a question with tab-separated buttons, and keeps it in `dialog_`.
    bool Push(const String& text, const String& cmds, int defaultSelect = 0);
    /// Closes this form with a result.
    bool Pop(int result);

    using FormBase::SetSoftLabel;
    /// Takes `SOFT_` indexes; the last two may be `NO_LABEL`.
    virtual void SetSoftLabel(int left, int right, int soft3, int soft4);

    /// The titled frame, centred in the 240 x 240 window area. With more than one page it has page arrows. Its
    /// rectangles are returned by value in place of the shared `drawWindow_tmp`.
    WindowRect DrawWindow(Graphics& g, int width, int height, const String& title, int sideSpace, int topSpace,
                          int bottomSpace, int flag, int page = 0, int pageMax = -1, int offsetX = 0, int offsetY = 0);

    // One line of a menu, lit while `active`; each returns what it covered, by value in place of the shared
    // `drawCommand_tmp`. The first two go through the margin overload with a margin of `COMMAND_MARGIN`, so that a
    // form's own version of it is honoured.
    static constexpr int COMMAND_MARGIN = 1;
    virtual Rect DrawCommand(Graphics& g, const String& str, int x, int y, bool active, bool cursor);
    virtual Rect DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, bool cursor);
    virtual Rect DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin,
                             bool cursor);
    Rect DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin, bool cursor,
                     int color);
    virtual Rect DrawCommand(Graphics& g, const String& str, int x, int y, int w, int anchor, bool active, bool cursor);

    /// In the current colour, over a black copy one pixel down and to the right.
    static void DrawStringShadow(Graphics& g, const String& str, float x, float y);
    static void DrawStringShadow(Graphics& g, const String& str, float x, float y, int anchor);

    /// Fills in front until the text is `len` bytes long.
    static String Format(const String& str, int len, char16_t padding = u' ');
    static String Format(int64_t value, int len, char16_t padding = u' ');
    /// Fills the placeholders from tab-separated arguments, which are translated.
    static String Replace(const String& text, const String& arg);
    static String Replace(const String& text, const String& oldStr, const String& newStr);
    static constexpr bool Check(int flag, int bit) { return (flag & bit) != 0; }

    // The text and number formatting family, as the forms call it. Each goes to the free function of the same name in
    // form_text.h, which code outside the forms calls directly.
    static String LT(const String& text) { return game::LT(text); }
    static String LT(const String& text, int64_t arg) { return game::LT(text, arg); }
    static String LT(const String& text, const String& arg) { return game::LT(text, arg); }
    static bool Jp() { return game::Jp(); }
    static bool En() { return game::En(); }
    static String Unit(int64_t value, bool cs) { return game::Unit(value, cs); }
    static String Comma(int64_t value) { return game::Comma(value); }
    static String UNI(const String& text, int64_t value, bool comma = true) { return game::UNI(text, value, comma); }
    static String FixedNumber(int value) { return game::FixedNumber(value); }
    static String YEN(int64_t value, bool comma = true) { return game::YEN(value, comma); }
    static String YEN(const String& text, int64_t value, bool comma = true) { return game::YEN(text, value, comma); }
    static String YEN(int64_t value, const String& text, bool comma = true) { return game::YEN(value, text, comma); }
    static String YEN(int64_t value, const char* text, bool comma = true) { return game::YEN(value, text, comma); }
    static String YENU(int64_t value, const String& text, bool omit = false) { return game::YENU(value, text, omit); }
    static String YENU(int64_t value, const char* text, bool omit = false) { return game::YENU(value, text, omit); }
    static String YENU(int64_t value, bool omit = false) { return game::YENU(value, omit); }
    Ref<TextFormat> LF(const String& format) const { return game::LF(format); }
    Ref<TextFormat> LF(const String& format, Graphics& g, const String& text, int width) const {
        return game::LF(format, g, text, width);
    }

    int update_ = 0;  ///< Counts updates.
    int draw_ = 0;    ///< Counts draws.
    /// The window whose answer this form awaits. It reads `result_` once that has closed, then lets go of it.
    Ref<SubForm> dialog_;
    int result_ = 0;       ///< `NO_RESULT` from `Init` until the form sets it.
    int loopCounter_ = 0;  ///< The clock of blinking cursors, which each kind of form advances itself.
};

}  // namespace game
