// FallbackGui: the application's own dialog and text input, for a device that has none.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class Graphics;

/// Part of `IApplication`, which draws it while `Config::GUI_INPUTPANEL` is on.
class FallbackGui {
public:
    static constexpr int GUI_MODE_NONE = 0;
    static constexpr int GUI_MODE_INPUT = 1;
    static constexpr int GUI_MODE_DIALOG = 2;

    // Sizes in unscaled pixels.
    static constexpr float LABEL_H = 45;
    static constexpr float BUTTON_W = 80;
    static constexpr float BUTTON_MAX_W = 120;
    static constexpr float BUTTON_H = 32;
    static constexpr float BUTTON_S_H = 16;
    static constexpr int BUTTON_S_FONTSIZE = 12;
    static constexpr float INPUTFIELD_W = 200;
    static constexpr float INPUTFIELD_H = 26;
    static constexpr float OFFSET = 12;
    static constexpr float OFFSET_FRAME = 4;
    static constexpr float BOX_W = 240;
    static constexpr float BOX_H = 127;
    static constexpr float MESSAGE_BOX_H = 160;

    FallbackGui() = default;
    FallbackGui(const FallbackGui&) = delete;
    FallbackGui& operator=(const FallbackGui&) = delete;
    virtual ~FallbackGui();

    void StartGUI_Input(const String& title, const String& text, int mode, const String& positive,
                        const String& negative);
    /// `type` is one of `Dialog`; `cmds` lists the buttons' texts between commas, or is null.
    void StartGUI_Dialog(int type, const String& title, const String& msg, const String& cmds);

    /// Handles the keys; true when that has just ended the dialog or the input.
    bool UpdateGUI();
    bool IsEndGUI() { return !IsGUIOpen() || UpdateGUI(); }
    bool IsGUIOpen() const { return guiMode_ != GUI_MODE_NONE; }
    void DrawGUI();
    /// Sizes the fonts: all of them when the scale changes, the button's and the label's when a start asked for it.
    virtual void InitGUI(float scale);

    void EndGUI_DialogButton(int result);
    void EndGUI_InputOK();
    void EndGUI_InputCancel();
    /// Ends a dialog with its focused button, an input with cancel.
    void CancelGUI_Dialog();

    /// These stay until the next start. The result is a `Dialog::BUTTON_` code or a button's index; 0 while open.
    const String& GetGUI_InputText() const { return inputText_; }
    int GetGUI_Result() const { return guiResult_; }
    /// Null: nothing fills it.
    Array<String> GetGUI_ResultTexts() const { return guiResultTexts_; }

    /// While an input method composes, the text input ignores keys. A static of the application: `IApplication`
    /// derives from this class, so it is `IApplication::ImeComposition` to every caller.
    static inline bool ImeComposition = false;

private:
    class Input;

    /// The controls of the text input, as values of `guiSelect_`.
    static constexpr int SELECT_FIELD = 0;
    static constexpr int SELECT_NEGATIVE = 1;
    static constexpr int SELECT_POSITIVE = 2;

    struct Box {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };

    void Open(int mode, const String& title, const String& text);
    void ReleaseInput();
    bool TakeKey(int key);
    bool TakeBackKey();
    void UpdateDialog();
    void UpdateInput();
    void Press(float x, float y);
    void Choose();

    Box DrawFrame(Graphics& g, float width, float height, float titleTop, int shade) const;
    void DrawDialog(Graphics& g);
    void DrawMessage(Graphics& g, const Box& box);
    void DrawInput(Graphics& g);
    void DrawButton(Graphics& g, const Box& box, const String& text);

    // The host has no immediate-mode GUI to lay out controls with styles and to move a keyboard focus, so the box is
    // drawn here at the same sizes, and the control that `guiSelect_` names is drawn focused: there are no styles
    // (`m_inputStyle`, `m_buttonStyle`, `m_boxStyle`, `m_labelStyle`, `m_messageStyle`, `m_boxState_`), only their
    // font sizes below, and `guiResetFocus_` only records that the focus moved since the last draw. The heights and
    // margins that a skin would give the controls are BUTTON_H, INPUTFIELD_H and OFFSET_FRAME.

    int guiMode_ = GUI_MODE_NONE;
    int guiIndex_ = 0;
    int guiSelect_ = 0;  ///< The focused control.
    int guiResult_ = 0;
    Array<String> guiResultTexts_;
    String inputTitle_ = "Title";
    String inputText_ = "Empty";
    String inputPositive_ = "OK";
    String inputNegative_ = "Cancel";
    Array<String> inputButtonsText_;
    std::vector<int> inputButtonsResult_;

    bool guiResetFocus_ = false;
    bool guiResetFontSize_ = false;
    float inputScale_ = 1;
    // Unscaled.
    int guiFontSizeButton_ = 20;
    int guiFontSizeLabel_ = 20;
    // The sizes of the styles, in screen pixels.
    int labelFontSize_ = 0;
    int controlFontSize_ = 0;
    int messageFontSize_ = 0;
    int firstMessageLine_ = 0;
    std::vector<Box> controls_;  ///< As last drawn, by `guiSelect_`.

    Ref<Input> input_;  ///< Takes the player's input while something is on show.
    int pressedKeys_ = 0;
};

}  // namespace quorvel
