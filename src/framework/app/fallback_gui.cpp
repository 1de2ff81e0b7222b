#include "framework/app/fallback_gui.h"

#include <algorithm>
#include <numeric>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/base/string_util.h"
#include "framework/platform/dialog.h"
#include "framework/render/graphics.h"
#include "framework/text/language.h"
#include "host/input.h"
#include "host/overlay.h"
#include "host/screen.h"

namespace quorvel {
namespace {

// Sizes before scaling.
/// The space above the dialog's title, above its buttons and below them.
constexpr float DIALOG_SPACE = 4;
constexpr float INPUT_TITLE_TOP = 5;
constexpr float MESSAGE_BOX_W = FallbackGui::BOX_W + FallbackGui::OFFSET_FRAME;
constexpr int FONT_SIZE = 20;
constexpr int TWO_LINE_FONT_SIZE = 15;
constexpr int MESSAGE_FONT_SIZE = 12;

constexpr int SHADE_ALPHA = 128;
constexpr int PANEL_COLOR = Graphics::GetColorOfRGB(26, 26, 31);
constexpr int CONTROL_COLOR = Graphics::GetColorOfRGB(56, 56, 64);
constexpr int ROW_COLOR = Graphics::GetColorOfRGB(38, 38, 44);
constexpr int UNFOCUSED_TEXT_COLOR = Graphics::GetColorOfRGB(179, 179, 179);
constexpr int CENTERED = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;

constexpr int64_t INPUT_GUARD_MILLIS = 100;

Array<String> SplitLines(const String& text) {
    return Concat(text).Replace("<br>", "\n").Split(u'\n');
}

std::vector<String> WrapLines(Graphics& g, const String& text, float width) {
    std::vector<String> lines;
    for (String rest : SplitLines(text)) {
        do {
            int length = std::min(1, rest.Length());
            while (length < rest.Length() && g.StringWidthF(rest.Substring(0, length + 1)) <= width) {
                length++;
            }
            const int lastSpace = rest.Substring(0, length).LastIndexOf(u' ');
            if (length < rest.Length() && lastSpace > 0) length = lastSpace + 1;
            lines.push_back(rest.Substring(0, length));
            rest = rest.Substring(length);
        } while (rest.Length() > 0);
    }
    return lines;
}

String WithoutLastCharacter(const String& text) {
    constexpr char16_t LOW_SURROGATE = 0xDC00;
    constexpr char16_t SURROGATE_MASK = 0xFC00;
    if (text.IsNullOrEmpty()) return text;
    const bool pair = text.Length() > 1 && (text[text.Length() - 1] & SURROGATE_MASK) == LOW_SURROGATE;
    return text.Substring(0, text.Length() - (pair ? 2 : 1));
}

/// The key that backs out of the box; with the form editor present it is the plain back key.
int BackKey() {
    return Config::USE_FORMEDITOR ? Canvas::KEY_BACK : Canvas::KEY_B_BACK;
}

int ToCanvasKey(int hostKey) {
    switch (hostKey) {
        case host::key::LEFT:
            return Canvas::KEY_LEFT;
        case host::key::UP:
            return Canvas::KEY_UP;
        case host::key::RIGHT:
            return Canvas::KEY_RIGHT;
        case host::key::DOWN:
            return Canvas::KEY_DOWN;
        case host::key::RETURN:
            return Canvas::KEY_SELECT;
        case host::key::ESCAPE:
            return BackKey();
        default:
            return 0;
    }
}

Array<String> GetDefaultButtons(int type) {
    if (type == Dialog::DIALOG_YESNO) return {Language::LT("はい"), Language::LT("いいえ")};
    if (type == Dialog::DIALOG_YESNOCANCEL) return {Language::LT("はい"), Language::LT("いいえ"), Language::LT("中止")};
    return Array<String>{Language::LT("了解")};
}

std::vector<int> GetButtonResults(int type, const Array<String>& customButtons) {
    if (type == Dialog::DIALOG_YESNO) return {Dialog::BUTTON_YES, Dialog::BUTTON_NO};
    if (type == Dialog::DIALOG_YESNOCANCEL) return {Dialog::BUTTON_YES, Dialog::BUTTON_NO, Dialog::BUTTON_CANCEL};
    if (type < Dialog::DIALOG_YESNO || !customButtons) return {Dialog::BUTTON_OK};
    std::vector<int> indexes(customButtons.Length());
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

}  // namespace

/// The host hands typed text, keys and taps to the topmost overlay only, so this one, which shows nothing, collects
/// them: of the keys, as the canvas does while the box is open, only the arrows, Return and Escape (back).
class FallbackGui::Input final : public host::Overlay {
public:
    explicit Input(FallbackGui& gui) : gui_(gui) {}

    void Draw() override {}

    void OnInput(const host::InputEvent& event) override {
        using Type = host::InputEvent::Type;
        const bool editing = gui_.guiMode_ == GUI_MODE_INPUT && gui_.guiSelect_ == SELECT_FIELD;
        if (event.type == Type::PointerUp) {
            gui_.Press(event.position.x, event.position.y);
        } else if (event.type == Type::Wheel) {
            gui_.firstMessageLine_ -= ToInt(event.notches);
        } else if (event.type == Type::Composition) {
            ImeComposition = !event.text.IsNullOrEmpty();
        } else if (event.type == Type::Text) {
            ImeComposition = false;
            if (editing) gui_.inputText_ += event.text;
        } else if (event.type == Type::KeyDown && !ImeComposition) {
            if (editing && event.key == host::key::BACKSPACE) gui_.inputText_ = WithoutLastCharacter(gui_.inputText_);
            gui_.pressedKeys_ |= ToCanvasKey(event.key);
        }
    }

private:
    FallbackGui& gui_;
};

FallbackGui::~FallbackGui() {
    ReleaseInput();
}

void FallbackGui::Open(int mode, const String& title, const String& text) {
    guiMode_ = mode;
    inputTitle_ = title;
    inputText_ = text;
    guiSelect_ = 0;
    guiResult_ = 0;
    guiIndex_ = 0;
    guiResultTexts_ = nullptr;
    guiResetFocus_ = true;
    guiResetFontSize_ = true;
    guiFontSizeButton_ = FONT_SIZE;
    guiFontSizeLabel_ = SplitLines(title).Length() > 1 ? TWO_LINE_FONT_SIZE : FONT_SIZE;
    firstMessageLine_ = 0;
    pressedKeys_ = 0;
    controls_.clear();
    Canvas::GetInstance().ClearKeyBuffer();
}

void FallbackGui::StartGUI_Input(const String& title, const String& text, int /*mode*/, const String& positive,
                                 const String& negative) {
    inputPositive_ = positive;
    inputNegative_ = negative;
    Open(GUI_MODE_INPUT, title, text);
}

void FallbackGui::StartGUI_Dialog(int type, const String& title, const String& msg, const String& cmds) {
    const Array<String> customButtons = cmds.IsNull() ? nullptr : StringUtil::Split(cmds, ",");
    inputButtonsText_ = customButtons ? customButtons : GetDefaultButtons(type);
    inputButtonsResult_ = GetButtonResults(type, customButtons);
    inputPositive_ = "OK";
    inputNegative_ = "";
    Open(GUI_MODE_DIALOG, title, msg);
}

void FallbackGui::EndGUI_DialogButton(int result) {
    guiMode_ = GUI_MODE_NONE;
    guiResult_ = result;
    ReleaseInput();
    Canvas::GetInstance().SetInputGuard(INPUT_GUARD_MILLIS);
}

void FallbackGui::EndGUI_InputOK() {
    EndGUI_DialogButton(Dialog::BUTTON_OK);
}

void FallbackGui::EndGUI_InputCancel() {
    EndGUI_DialogButton(Dialog::BUTTON_CANCEL);
}

void FallbackGui::CancelGUI_Dialog() {
    if (guiMode_ == GUI_MODE_DIALOG) Choose();
    if (guiMode_ == GUI_MODE_INPUT) EndGUI_InputCancel();
}

void FallbackGui::ReleaseInput() {
    if (!input_) return;
    host::RemoveOverlay(*input_);
    host::SetTextInputArea(std::nullopt);
    input_ = nullptr;
    ImeComposition = false;
}

/// Ends with the focused control's answer.
void FallbackGui::Choose() {
    if (guiMode_ == GUI_MODE_DIALOG) {
        EndGUI_DialogButton(At(inputButtonsResult_, guiSelect_));
    } else if (guiSelect_ == SELECT_NEGATIVE) {
        EndGUI_InputCancel();
    } else {
        EndGUI_InputOK();
    }
}

void FallbackGui::Press(float x, float y) {
    const auto hit = std::ranges::find_if(controls_, [&](const Box& box) {
        return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
    });
    if (hit == controls_.end()) return;
    guiSelect_ = static_cast<int>(hit - controls_.begin());
    if (guiMode_ == GUI_MODE_DIALOG || guiSelect_ != SELECT_FIELD) pressedKeys_ |= Canvas::KEY_SELECT;
}

bool FallbackGui::TakeKey(int key) {
    const bool pressed = (pressedKeys_ & key) != 0;
    pressedKeys_ &= ~key;
    return pressed || Canvas::GetInstance().CheckKeyPulse(key);
}

bool FallbackGui::TakeBackKey() {
    return TakeKey(BackKey());
}

bool FallbackGui::UpdateGUI() {
    if (!IsGUIOpen()) return false;
    if (guiMode_ == GUI_MODE_DIALOG) {
        UpdateDialog();
    } else if (!ImeComposition) {
        UpdateInput();
    }
    return !IsGUIOpen();
}

void FallbackGui::UpdateDialog() {
    if (TakeKey(Canvas::KEY_RIGHT)) {
        guiSelect_ = std::min(guiSelect_ + 1, static_cast<int>(std::ssize(inputButtonsResult_)) - 1);
        guiResetFocus_ = true;
    }
    if (TakeKey(Canvas::KEY_LEFT)) {
        guiSelect_ = std::max(guiSelect_ - 1, 0);
        guiResetFocus_ = true;
    }
    if (TakeKey(Canvas::KEY_SELECT) || TakeBackKey()) Choose();
}

void FallbackGui::UpdateInput() {
    const auto focus = [this](int control) {
        guiSelect_ = control;
        guiResetFocus_ = true;
    };
    if (TakeKey(Canvas::KEY_UP)) focus(SELECT_FIELD);
    if (TakeKey(Canvas::KEY_DOWN)) focus(SELECT_NEGATIVE);
    if (TakeKey(Canvas::KEY_RIGHT) && guiSelect_ != SELECT_FIELD) focus(SELECT_POSITIVE);
    if (TakeKey(Canvas::KEY_LEFT) && guiSelect_ != SELECT_FIELD) focus(SELECT_NEGATIVE);
    if (TakeKey(Canvas::KEY_SELECT)) {
        Choose();
    } else if (TakeBackKey()) {
        EndGUI_InputCancel();
    }
}

void FallbackGui::InitGUI(float scale) {
    // The first call sizes the styles as they are made.
    if (inputScale_ != scale || controlFontSize_ == 0) {
        inputScale_ = scale;
        labelFontSize_ = ToInt(scale * FONT_SIZE);
        controlFontSize_ = ToInt(scale * FONT_SIZE);
        messageFontSize_ = ToInt(scale * MESSAGE_FONT_SIZE);
        guiResetFontSize_ = true;
    } else if (!guiResetFontSize_) {
        return;
    }
    guiResetFontSize_ = false;
    controlFontSize_ = ToInt(inputScale_ * static_cast<float>(guiFontSizeButton_));
    labelFontSize_ = ToInt(inputScale_ * static_cast<float>(guiFontSizeLabel_));
}

void FallbackGui::DrawGUI() {
    if (IsEndGUI()) return;
    const int shorterSide = std::min(IApplication::GetWidth(), IApplication::GetHeight());
    InitGUI(static_cast<float>(std::max(1, shorterSide / IApplication::BASE_SIZE)));
    if (!input_) {
        input_ = Make<Input>(*this);
        host::AddOverlay(input_);
    }

    controls_.clear();
    Graphics::InitGUIGroup();
    const Ref<Graphics> g = Canvas::BeginPaint();
    if (guiMode_ == GUI_MODE_DIALOG) {
        DrawDialog(*g);
    } else {
        DrawInput(*g);
    }
    Canvas::EndPaint();
    Graphics::EndGUIGroup();
    guiResetFocus_ = false;
}

/// Shades `shade` times the application's area from its corner and draws a titled panel in the screen's middle, which
/// it returns. The title's row, `LABEL_H` high, starts `titleTop` below the panel's top.
FallbackGui::Box FallbackGui::DrawFrame(Graphics& g, float width, float height, float titleTop, int shade) const {
    const float s = inputScale_;
    const Box box{.x = host::GetScreenWidth() / 2 - width * s / 2,
                  .y = host::GetScreenHeight() / 2 - height * s / 2,
                  .width = width * s,
                  .height = height * s};
    g.PushRenderMode(Graphics::OP_ADD, SHADE_ALPHA, 255 - SHADE_ALPHA);
    g.FillRect(0, 0, shade * IApplication::GetWidth(), shade * IApplication::GetHeight(), Graphics::BLACK);
    g.PopRenderMode();
    g.FillRect(box.x - s, box.y - s, box.width + 2 * s, box.height + 2 * s, Graphics::WHITE);
    g.FillRect(box.x, box.y, box.width, box.height, PANEL_COLOR);

    const Array<String> lines = SplitLines(inputTitle_);
    float y = box.y + (titleTop + LABEL_H / 2) * s - static_cast<float>((lines.Length() - 1) * labelFontSize_) / 2;
    g.PushFont(labelFontSize_);
    for (const String& line : lines) {
        g.DrawString(line, box.x + box.width / 2, y, CENTERED, Graphics::WHITE);
        y += static_cast<float>(labelFontSize_);
    }
    g.PopFont();
    return box;
}

void FallbackGui::DrawDialog(Graphics& g) {
    const float s = inputScale_;
    const Box box = DrawFrame(g, MESSAGE_BOX_W, MESSAGE_BOX_H, DIALOG_SPACE, 1);
    // The title's box and the body's are one panel here, parted by a rule of the frame's colour: the same pixels.
    g.FillRect(box.x, box.y + LABEL_H * s, box.width, s, Graphics::WHITE);

    // The host has no immediate-mode layout to give the controls a skin's heights, so the rows stand where those
    // heights put them: the buttons BUTTON_H high, DIALOG_SPACE above the foot, and the message, in place of a
    // scroll view, wrapped in the room between the title and the space above the buttons, and scrolled there by the
    // wheel.

    const float messageTop = box.y + (DIALOG_SPACE + LABEL_H + 1) * s;
    const float buttonTop = box.y + box.height - (BUTTON_H + DIALOG_SPACE) * s;
    const float messageBottom = buttonTop - DIALOG_SPACE * s;
    DrawMessage(g,
                {box.x + (box.width - INPUTFIELD_W * s) / 2, messageTop, INPUTFIELD_W * s, messageBottom - messageTop});

    // Each button is BUTTON_W wide; the skin's margin between them is OFFSET_FRAME, narrowed when the row would
    // otherwise be wider than the box (three buttons), so that they all stay inside it.
    const int count = static_cast<int>(inputButtonsResult_.size());
    const float width = BUTTON_W * s;
    const float room = box.width - width * static_cast<float>(count);
    const float gap = count > 1 ? std::clamp(room / static_cast<float>(count - 1), 0.0f, OFFSET_FRAME * s) : 0;
    float x = box.x + (room - gap * static_cast<float>(count - 1)) / 2;
    for (int index = 0; index < count; index++) {
        DrawButton(g, {x, buttonTop, width, BUTTON_H * s}, inputButtonsText_[index]);
        x += width + gap;
    }
}

/// A message that does not fit scrolls with the wheel.
void FallbackGui::DrawMessage(Graphics& g, const Box& box) {
    g.PushFont(messageFontSize_);
    const std::vector<String> lines = WrapLines(g, inputText_, box.width);
    const int count = static_cast<int>(lines.size());
    const int shown = std::min(count, Div(ToInt(box.height), messageFontSize_));
    firstMessageLine_ = std::clamp(firstMessageLine_, 0, count - shown);
    for (int row = 0; row < shown; row++) {
        const float y = box.y + static_cast<float>(row * messageFontSize_);
        g.DrawString(At(lines, firstMessageLine_ + row), box.x, y, Graphics::ANCHOR_TOP_LEFT, Graphics::WHITE);
    }
    g.PopFont();
}

void FallbackGui::DrawInput(Graphics& g) {
    const float s = inputScale_;
    const Box box = DrawFrame(g, BOX_W, BOX_H, INPUT_TITLE_TOP, 2);
    // The host has no immediate-mode layout to give the controls a skin's heights, so the field is INPUTFIELD_H high
    // and the buttons, sharing the row's width, are BUTTON_H high within OFFSET_FRAME margins at the box's foot.
    const Box field{box.x + (box.width - INPUTFIELD_W * s) / 2, box.y + (LABEL_H + OFFSET) * s, INPUTFIELD_W * s,
                    INPUTFIELD_H * s};
    host::SetTextInputArea(host::PixelRect{ToInt(field.x), ToInt(field.y), ToInt(field.width), ToInt(field.height)});
    DrawButton(g, field, Concat(inputText_));

    const float margin = OFFSET_FRAME * s;
    const float width = (box.width - 3 * margin) / 2;
    const float top = box.y + box.height - BUTTON_H * s - margin;
    // The buttons' row in the box style: an edged band across the box's foot.
    g.FillRect(box.x, top - margin, box.width, BUTTON_H * s + 2 * margin, CONTROL_COLOR);
    g.FillRect(box.x + s, top - margin + s, box.width - 2 * s, BUTTON_H * s + 2 * margin - 2 * s, ROW_COLOR);
    DrawButton(g, {box.x + margin, top, width, BUTTON_H * s}, inputNegative_);
    DrawButton(g, {box.x + width + 2 * margin, top, width, BUTTON_H * s}, inputPositive_);
}

/// Controls are drawn in the order of their `guiSelect_` values, which name them for the focus and for taps in place
/// of the layout's control names ("InputField", "InputNegative", "InputPositive", "DialogButton" and the index).
void FallbackGui::DrawButton(Graphics& g, const Box& box, const String& text) {
    const bool focused = guiSelect_ == std::ssize(controls_);
    controls_.push_back(box);
    const float border = inputScale_;
    g.FillRect(box.x, box.y, box.width, box.height, focused ? Graphics::WHITE : CONTROL_COLOR);
    g.FillRect(box.x + border, box.y + border, box.width - 2 * border, box.height - 2 * border, CONTROL_COLOR);
    g.PushClip(box.x, box.y, box.width, box.height);
    g.PushFont(controlFontSize_);
    g.DrawString(text, box.x + box.width / 2, box.y + box.height / 2, CENTERED,
                 focused ? Graphics::WHITE : UNFOCUSED_TEXT_COLOR);
    g.PopFont();
    g.PopClip();
}

}  // namespace quorvel
