// Dialog: a message with buttons, shown by the device or drawn by the framework.
#pragma once

#include <functional>

#include "runtime/runtime.h"

namespace quorvel {

class Font;

class Dialog : public Object {
public:
    using OnFinishMethod = std::function<void(int result)>;

    static constexpr int DIALOG_INFO = 0;
    static constexpr int DIALOG_WARNING = 1;
    static constexpr int DIALOG_ERROR = 2;
    static constexpr int DIALOG_YESNO = 3;
    static constexpr int DIALOG_YESNOCANCEL = 4;

    static constexpr int BUTTON_OK = 1;
    static constexpr int BUTTON_CANCEL = 2;
    static constexpr int BUTTON_YES = 4;
    static constexpr int BUTTON_NO = 8;
    /// The dialog form is still open, or the player backed out of it.
    static constexpr int NO_ANSWER = -1;

    /// In the dialog form, a type above these has buttons of its own, which answer with their index.
    Dialog(int type, const String& title);

    /// A web or store address may follow a TAB; it opens after OK or Yes.
    void SetText(const String& msg);
    /// Null gives the type's usual buttons.
    void SetButtons(const Array<String>& buttons) { cmds_ = buttons; }

    /// Neither way of showing a dialog heeds these.
    void SetFont(Ref<Font> font) { font_ = std::move(font); }
    void SetBackground(int color) { background_ = color; }
    void SetSoftLabel(int /*key*/, const String& /*label*/) {}

    /// Blocks and returns the chosen button; with `Config::GUI_DIALOG` it opens the dialog form and returns -1 at once.
    int Show() { return ShowSelection(); }
    int ShowSelection();
    /// Reports the chosen button to `method`.
    void Show(OnFinishMethod method);

    /// Opens the dialog form, which calls `Finish` with its answer when it closes.
    void Start();
    void Finish(int result);

    /// The newest dialog whose form is open, or null.
    static Ref<Dialog> Current();

    int result_ = NO_ANSWER;

private:
    String JoinButtons() const;
    int ShowOnDevice();
    void FollowLink() const;

    int type_;
    String title_;
    String msg_ = "";
    String url_;
    Array<String> cmds_;
    Ref<Font> font_;
    int background_;
    OnFinishMethod onFinishMethod_;
};

}  // namespace quorvel
