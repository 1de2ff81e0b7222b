// FepPanel: the description of a one-line text entry. The typing is done by the device, or by what stands in for it.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class Canvas;

namespace fep {

/// No component draws anything, so places and enabling make no difference.
class Component : public Object {
public:
    void SetLocation(int /*x*/, int /*y*/) {}
    virtual int GetWidth() const { return 240; }
    int GetHeight() const { return 12; }
};

class Label : public Component {
public:
    Label() = default;
    explicit Label(const String& text);

    void SetText(const String& /*text*/) {}

    String text_ = "";
};

class TextBox : public Component {
public:
    // Input modes.
    static constexpr int NUMBER = 0;
    static constexpr int ALPHA = 1;
    static constexpr int KANA = 2;

    static constexpr int DISPLAY_ANY = 0;
    static constexpr int DISPLAY_PASSWORD = 0;

    /// Drops the text's end marks. The mode counts only once it is given to `SetInputMode`.
    TextBox(const String& text, int columns, int rows, int mode);

    void SetInputMode(int mode) { mode_ = mode; }
    void SetMaxLength(int length) { maxLength_ = length; }
    const String& GetText() const { return text_; }

    String text_;
    int columns_;
    int mode_ = KANA;
    int maxLength_ = 0;
};

class Button : public Component {
public:
    explicit Button(const String& text);

    void SetEnabled(bool /*enabled*/) {}
    int GetWidth() const override { return 60; }

    String label_;
};

}  // namespace fep

using fep::TextBox;

class FepPanel : public Object {
public:
    static constexpr int SOFT_KEY_1 = 0;
    static constexpr int SOFT_KEY_2 = 1;

    // The types of action.
    static constexpr int BUTTON_PRESSED = 1;
    static constexpr int SELECTION_CHANGED = 2;
    static constexpr int TEXT_CHANGED = 3;

    /// Follows a text that the player typed, and keeps it from being translated.
    static constexpr const char* END_MARK = "\b";

    /// What older devices needed, and this one does not.
    struct Display {
        static void SetCurrent(FepPanel& /*panel*/) {}
        static void SetCurrent(Canvas& /*canvas*/) {}
    };
    void SetLayoutManager(const Ref<Object>& /*manager*/) {}
    void SetComponentListener(const Ref<Object>& /*listener*/) {}
    void SetSoftLabel(int /*key*/, const String& /*text*/) {}
    int GetWidth() const { return 240; }
    int GetHeight() const { return 240; }

    /// The first button is the positive one, the second the negative.
    void Add(const Ref<fep::Component>& component);

    /// Opens the entry and returns at once; the form stack then calls `Update` in every step.
    void Start();
    /// True when the entry has just ended, and `ComponentAction` has heard of it.
    bool Update();
    /// The same in one call, which blocks.
    void Show();

    /// In half-width characters.
    static int GetStringLength(const String& s);

    static Ref<FepPanel> Current() { return current_; }

    /// The open panel, or null.
    static inline Ref<FepPanel> current_;

protected:
    virtual void ComponentAction(const Ref<fep::Component>& c, int type, int param) = 0;

private:
    void TakeReply(const Array<String>& reply);

    Ref<fep::Label> label_;
    Ref<TextBox> text_;
    Ref<fep::Button> btn1_;
    Ref<fep::Button> btn2_;
    int delay_ = 0;  ///< The editor lets a frame be drawn before its dialog blocks.
};

}  // namespace quorvel
