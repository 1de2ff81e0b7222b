// Dialog: a message with buttons, shown by the device or drawn by the framework.
#pragma once

#include <functional>

#include "runtime/runtime.h"

namespace quorvel {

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

    Dialog(int type, const String& title);

    void SetText(const String& msg);
    void SetButtons(const Array<String>& buttons);

    /// Blocks and returns the chosen button; with `Config::GUI_DIALOG` it opens the dialog form and returns -1 at once.
    int Show();
    int ShowSelection();
    /// Reports the chosen button to `method`.
    void Show(OnFinishMethod method);

    /// The dialog whose form is open, or null.
    static Ref<Dialog> Current();
};

}  // namespace quorvel
