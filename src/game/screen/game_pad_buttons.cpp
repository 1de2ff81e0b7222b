// One button of the pad: its look, its touch area, and what pressing it does.
#include "framework/app/canvas.h"
#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/base/jthread.h"
#include "framework/render/graphics.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/soft_labels.h"
#include "game/screen/colors.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_pad.h"
#include "game/screen/game_view.h"
#include "game/screen/sp_form.h"

namespace game {
namespace {

using Pad = GamePad;

// Both long presses that use this limit count only while the title form is on top. LongPress
// compares with a strict greater-than, so the press has to last more than 5000 ms.
constexpr int TITLE_LONG_PRESS_MILLIS = 5000;
constexpr int SWITCH_LONG_PRESS_MILLIS = 1000;
constexpr int LABEL_WIDTH = 60;
// Also the index of the last piece of a label line: piece 0 is the text, piece 1 the text colour
// and piece 2 the fill.
constexpr int MAX_COLOR_PARTS = 2;

/// A row of `COMPONENTS`, in the columns `C_L` to `C_TEX_HIDE`.
using ComponentRow = std::array<int, 7>;

/// By button id.
constexpr ComponentRow SOFT_KEY_L{10, -7, 10, 10, Pad::TEX_BUTTON, Pad::TEX_BUTTON_L, Pad::TEX_BUTTON_H};
// A negative margin moves that edge of the touch area inwards: with -6 on the left, the area
// starts 6 to the right of the lit picture's left edge.
constexpr ComponentRow SOFT_KEY_R{-6, 10, 10, 10, Pad::TEX_BUTTON, Pad::TEX_BUTTON_L, Pad::TEX_BUTTON_H};
constexpr ComponentRow SOFT_KEY_M{10, 10, 10, 10, Pad::TEX_BUTTON, Pad::TEX_BUTTON_L, Pad::TEX_BUTTON_H};
constexpr ComponentRow SMALL_KEY{1, 1, 0, 0, Pad::TEX_SBUTTON, Pad::TEX_SBUTTON_L, Pad::TEX_SBUTTON_H};
// The id is the index, so the order here has to follow the button ids: six rows of soft-key size,
// then fourteen that share SMALL_KEY.
constexpr std::array<ComponentRow, 20> COMPONENTS = {
    SOFT_KEY_L, SOFT_KEY_R, SOFT_KEY_L, SOFT_KEY_R, SOFT_KEY_M, SOFT_KEY_L, SMALL_KEY, SMALL_KEY, SMALL_KEY, SMALL_KEY,
    SMALL_KEY,  SMALL_KEY,  SMALL_KEY,  SMALL_KEY,  SMALL_KEY,  SMALL_KEY,  SMALL_KEY, SMALL_KEY, SMALL_KEY, SMALL_KEY,
};

const ComponentRow& GetLook(int id) {
    return At(COMPONENTS, id);
}

/// Three numbers are an opaque colour, and a fourth is its alpha; an empty or absent part is none. Any other count is
/// a mistake in the label.
std::optional<int> ParseLabelColor(const String& part) {
    // Lets a label leave out its text colour and still give a fill, as "skip||0,255,0,64" does.
    if (part.IsNullOrEmpty()) return std::nullopt;
    const Array<String> numbers = part.Split(u',');
    if (numbers.Length() != 3 && numbers.Length() != 4) {
        throw FormatException(Concat("A label colour has three or four numbers: ", part));
    }
    const int red = JInteger::ParseInt(numbers[0]);
    const int green = JInteger::ParseInt(numbers[1]);
    const int blue = JInteger::ParseInt(numbers[2]);
    // "200,0,0" becomes an opaque red, while the fourth number of "0,255,0,64" makes a green that
    // lets the button's picture show through.
    const int alpha = numbers.Length() == 4 ? JInteger::ParseInt(numbers[3]) : 255;
    return Graphics::GetColorOfRGB(red, green, blue, alpha);
}

// These two buttons carry a picture in place of a text label, and they do not flash when clicked.
bool IsModeSwitch(int id) {
    return id == Pad::ID_PAD_ON || id == Pad::ID_PAD_OFF;
}

}  // namespace

/// The canvas keeps the labels as the forms set them, untranslated, so they are compared with the table's own text:
/// compared with its translation, the quit key's long press would never be known outside Japanese.
bool GamePad::IsRightLabel(int label) {
    return Canvas::GetInstance().GetSoftLabelR() == app::softLabels_[label];
}

namespace {

// An empty form stack counts as the boot form, so callers can compare ids without a null test.
int GetTopFormId() {
    const Ref<FormBase> top = FormManager::GetInstance().GetTopForm();
    return top ? top->GetId() : FORMID_BOOT;
}

void CaptureView() {
    FormManager::GetInstance().Capture(RefOf(GameView::GetInstance()), nullptr, nullptr, false, true);
}

void ShowBanner(bool show) {
    Config::ADMOB_ENABLE = show;
    Canvas::GetInstance().UpdateAdMobView();
}

// Blocks until the capture is over, so it needs a thread of its own. The banner is switched on
// again at the end without a test, because TakeScreenshot starts this only when it was on.
void CaptureWithoutBanner() {
    constexpr int POLL_MILLIS = 10;
    ShowBanner(false);
    // The banner's view may outlast the change of the flag, so the capture waits until the canvas
    // no longer has one.
    while (Canvas::GetInstance().GetAdMobView()) {
        JThread::Sleep(POLL_MILLIS);
    }
    CaptureView();
    // Showing the banner before the capture has ended could put it into the picture.
    while (FormManager::GetInstance().IsCapturing()) {
        JThread::Sleep(POLL_MILLIS);
    }
    ShowBanner(true);
}

void TakeScreenshot() {
    if (Config::ADMOB_ENABLE) {
        // The click handler returns at once, and the polling goes on in the new thread.
        Make<JThread>(CaptureWithoutBanner)->Start();
    } else {
        CaptureView();
    }
}

/// The way to a device move for a player whose game no longer starts.
void ForceMigration() {
    Canvas::GetInstance().ClearKeyBuffer();
    SysSaveInt(SYSSAVEI_FORCE_MIGRATION) = 1;
    App().SaveSystem();
}

}  // namespace

// Drawn under the caller's origin and registered at the absolute place: the same pixels and areas as moving the origin
// to (0, 0) and adding it to (x, y).
void GamePad::AddTouch(Graphics& g, float x, float y, int id, int value, bool enable) {
    // An enabled button is drawn and registered in the same call, so picture and touch area stay
    // together. A disabled one returns before RegisterButton and cannot be pressed.
    const ComponentRow& look = GetLook(id);
    if (!enable) {
        // These three soft keys vanish altogether when disabled without a label, where other
        // buttons still show their disabled picture. ID_SOFTM also shows nothing when disabled in
        // MODE_FULL, label or not.
        const bool optional = id == ID_SOFT3 || id == ID_SOFT4 || id == ID_SOFTM;
        const bool absent = optional && GetLabelLine(id).IsNull();
        if (!absent && !(id == ID_SOFTM && mode_ == MODE_FULL)) DrawImage(g, x, y, look[C_TEX_HIDE]);
        return;
    }

    DrawImage(g, x, y, look[C_TEX]);
    // The lit picture goes over the normal one and under the label, so the text stays readable
    // while the button is held.
    if (CheckFirstTouch(id)) DrawImage(g, x, y, look[C_TEX_ON]);
    if (IsModeSwitch(id)) {
        DrawImage(g, x + 10, y + 4, id == ID_PAD_ON ? TEX_PAD_ON : TEX_PAD_OFF);
    } else {
        DrawLabel(g, x, y, id);
    }
    RegisterButton(ToInt(x + g.GetOriginFX()), ToInt(y + g.GetOriginFY()), id, value);
}

// Parses each distinct line once and then answers from dicLabels_. The whole line is the key, so
// every page text of ID_OPTION gets its own entry. "slow|128,0,128|0,255,0,64" gives the part
// "slow", an opaque text colour and a translucent fill.
const GamePad::ParsedLabel& GamePad::ParseLabel(const String& labelLine) {
    if (const auto known = dicLabels_.find(labelLine); known != dicLabels_.end()) return known->second;
    const Array<String> pieces = labelLine.Split(u'|');
    if (pieces.Length() > 1 + MAX_COLOR_PARTS) {
        throw FormatException(Concat("A label has at most two colours: ", labelLine));
    }
    ParsedLabel parsed;
    // The text may hold several parts separated by commas; DrawLabel shows the first.
    for (const String& part : pieces[0].Split(u',')) {
        parsed.parts.push_back(part);
    }
    if (pieces.Length() > 1) parsed.color = ParseLabelColor(pieces[1]);
    if (pieces.Length() > MAX_COLOR_PARTS) parsed.fill = ParseLabelColor(pieces[MAX_COLOR_PARTS]);
    // Reached only when both colours have parsed, so a faulty line is never stored and throws
    // again at its next use.
    return dicLabels_.emplace(labelLine, std::move(parsed)).first->second;
}

// Gives the label as text, optionally followed by a text colour and a fill, each after a bar. Null
// means no label: DrawLabel then draws nothing, and AddTouch leaves out a disabled optional key.
// An empty string is not null and counts as a label.
String GamePad::GetLabelLine(int id) {
    const Canvas& canvas = Canvas::GetInstance();
    const String third = canvas.GetSoftLabel(Canvas::SOFT_KEY_3);
    const String fourth = canvas.GetSoftLabel(Canvas::SOFT_KEY_4);
    switch (id) {
        case ID_SOFT1:
        case ID_WEB:
            return canvas.GetSoftLabelL();
        case ID_SOFT2:
            return canvas.GetSoftLabelR();
        case ID_SOFT3:
            return third;
        case ID_SOFT4:
            return fourth;
        case ID_SOFTM:
            // One button stands for both keys; when both have a label, the third key's is shown.
            return third.IsNull() ? fourth : third;
        case ID_DEBUG:
            return "debug|200,0,0";
        case ID_SKIP:
            return "skip||0,255,0,64";
        case ID_DIALOG:
            return "dialog||0,255,0,64";
        case ID_HITTEST:
            return "hittest";
        case ID_SLOW:
            return "slow|128,0,128|0,255,0,64";
        case ID_OPTION:
            // The text is put together only when the page has changed, not at each drawing. Pages
            // count from 0 but are shown from 1, so page 0 of 3 reads "1 / 3".
            if (optionPage_ != optionCachePage_) {
                optionCacheLabel_ = Concat(optionPage_ + 1, " / ", optionPageMax_, "|255,255,255|200,0,0,128");
                optionCachePage_ = optionPage_;
            }
            return optionCacheLabel_;
        case ID_LAYOUT:
            return "layout";
        case ID_PAUSE:
            // The label names what a press will do, not the present state.
            return FormManager::GetInstance().IsPause() ? "play" : "pause";
        case ID_CAPTCHA:
            return "captcha";
        case ID_HIDE:
            return "hide";
        case ID_TEXTRECT:
            return "text";
        case ID_TRANSLATE:
            return "localize";
        default:
            return nullptr;
    }
}

// Paints the fill, then the picture of ID_WEB, then the text, so each lies over the one before.
void GamePad::DrawLabel(Graphics& g, float x, float y, int id) {
    const String labelLine = GetLabelLine(id);
    if (labelLine.IsNull()) return;
    const ParsedLabel& label = ParseLabel(labelLine);
    const int picture = GetLook(id)[C_TEX];
    const TextureRow& button = GetTexture(picture);
    // No fill while the button is held, as it would cover the lit picture that AddTouch has just
    // drawn.
    if (label.fill && !CheckFirstTouch(id)) {
        // Keeps the picture's border free: on a button 40 wide the fill starts 1 in and is 37
        // wide, which leaves 2 on the right.
        g.FillRect(x + button[T_X] + 1, y + button[T_Y] + 1, button[T_W] - 3, button[T_H] - 3, *label.fill);
    }

    float centerX = x + (button[T_X] + button[T_W]) * 0.5f - 1;
    const float centerY = y + (button[T_Y] + button[T_H]) * 0.5f - 1;
    if (id == ID_WEB) {
        // Restores the caller's filter at the end of this block, before the text is drawn.
        const Finally restoreFilter([&g, was = g.IsLinearFilter()] { g.LinearFilter(was); });
        g.LinearFilter(true);
        // The two pictures take turns, 400 ms each.
        DrawImage(g, centerX - 27, centerY - 10,
                  JSystem::CurrentTimeMillis() % 800 < 400 ? TEX_QUORVEL1 : TEX_QUORVEL2);
        // Moves the text to the right, clear of the picture.
        centerX += 12;
    }

    // Either branch pushes exactly one font, which restoreFont pops again even if drawing the text
    // throws.
    if (picture == TEX_SBUTTON) {
        g.PushFont(8);
    } else {
        g.PushFont();
    }
    const Finally restoreFont([&g] { g.PopFont(); });
    g.SetColor(label.color.value_or(Graphics::BLACK));
    // Translation happens only here. The line from GetLabelLine stays untranslated, which the
    // cache key and IsRightLabel rely on.
    g.DrawText(Language::TranslateSoftLabel(label.parts.front()), centerX - LABEL_WIDTH / 2, centerY, LABEL_WIDTH,
               Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
}

// Takes absolute coordinates. The touch area is the lit picture's rectangle widened by the margins
// of the button's row.
void GamePad::RegisterButton(int x, int y, int id, int value) {
    const ComponentRow& look = GetLook(id);
    const TextureRow& lit = GetTexture(look[C_TEX_ON]);
    // Only the left and top edges are kept; the size is worked out from them below. With x 100, no
    // picture offset, a lit width of 60 and margins of 10 and -7, left is 90 and the width 63, so
    // the area ends at 153.
    int left = x + lit[T_X] - look[C_L];
    int top = y + lit[T_Y] - look[C_T];
    // The right and bottom edges do not depend on left and top, so these shifts resize the area
    // instead of moving it: left -= 10 makes it 10 wider, and left += 30 makes it 30 narrower.
    if (id == ID_SOFT2 && IsRightLabel(SOFT_MODORU)) {
        const int form = GetTopFormId();
        if (IsOverView() && (form == FORMID_RANK || form == FORMID_SUB)) {
            left -= 10;
            top -= 30;
        }
        if (form == FORMID_DEBUG) left += 30;
    }

    int flags = IsOverView() ? 0 : TouchOption::FLAG_MIN_PRIORITY;
    if (id == ID_DIALOG || (id == ID_SKIP && mode_ == MODE_FULL)) flags |= TouchOption::FLAG_THROUGH;
    const Ref<TouchComponent> area =
        AddTouchComponent(id, left, top, x + lit[T_W] + look[C_R] - left, y + lit[T_H] + look[C_B] - top, value,
                          TouchOption::Create(flags));
    // Keeps where the button was drawn, which Flash needs later to place its effect.
    if (area) area->SetPaint(x, y);
}

// A click is handled first and returns, so the switch below sees only the other phases of a touch.
// Buttons that act on press, hold or release are served there, and those that act on a click in
// OnClick.
void GamePad::OnTouchEvent(TouchEvent& evt) {
    if (!evt.component) return;
    if (evt.type == TouchEvent::TYPE_CLICK) {
        OnClick(*evt.component);
        Flash(evt.component);
        return;
    }

    const bool down = evt.type == TouchEvent::TYPE_DOWN;
    const bool onTitle = GetTopFormId() == FORMID_TITLE;
    switch (evt.component->id) {
        case ID_SOFT2:
            // The label is tested first, so exitTouchBegin_ changes only while the right key bears
            // this label.
            if (IsRightLabel(SOFT_SYURYOU) &&
                TrackLongPress(evt, exitTouchBegin_, TITLE_LONG_PRESS_MILLIS, onTitle, true)) {
                ForceMigration();
            }
            break;
        case ID_WEB:
            if (TrackLongPress(evt, webTouchBegin_, TITLE_LONG_PRESS_MILLIS, onTitle, true)) {
                FormManager::GetInstance().Push(Make<SpForm>());
            }
            break;
        // These keys stay down as long as the finger does, instead of sending one click.
        case ID_SKIP:
        case ID_DIALOG:
        case ID_SLOW:
            HoldKey(evt);
            break;
        case ID_PAUSE:
            if (!down) break;
            FormManager::GetInstance().SetPause(!FormManager::GetInstance().IsPause());
            TouchEffectManager::GetInstance().Clear();
            break;
        case ID_PAD_ON:
        case ID_PAD_OFF:
            // Works on any form, hence the true for allowed. With cancelEnds false, a cancelled
            // touch does not reset the measured time.
            if (Config::DEBUG && !Config::PTW &&
                TrackLongPress(evt, padTouchBegin_, SWITCH_LONG_PRESS_MILLIS, true, false)) {
                hideDebugButton_ = !hideDebugButton_;
                ClearTouchComponent();
            }
            break;
        case ID_TRANSLATE:
            if (down) Language::SetTranslateEnable(!Language::TranslateEnable());
            break;
    }
}

void GamePad::OnClick(const TouchComponent& button) {
    // Relies on the numeric order of the ids: any id up to ID_DEBUG sends its value as a key
    // click, so a new id placed below it would do so too.
    if (button.id <= ID_DEBUG || button.id == ID_TEXTRECT) Canvas::GetInstance().KeyClick(button.value);
    switch (button.id) {
        case ID_HITTEST:
            visibleTouchRange_ = !visibleTouchRange_;
            break;
        case ID_OPTION:
            // Wraps to the first page: with three pages, page 2 is followed by (2 + 1) % 3 = 0.
            // optionPageMax_ must not be 0 here.
            optionPage_ = (optionPage_ + 1) % optionPageMax_;
            break;
        case ID_LAYOUT:
            layoutMode_ = 1 - layoutMode_;
            SetLayoutMode(layoutMode_);
            break;
        case ID_CAPTCHA:
            TakeScreenshot();
            break;
        case ID_HIDE:
            hide_ = !hide_;
            break;
        case ID_PAD_ON:
        case ID_PAD_OFF:
            SwitchMode(button.id == ID_PAD_ON ? MODE_FULL : MODE_PLAIN);
            break;
    }
}

void GamePad::SwitchMode(int mode) {
    // Takes effect from the next drawing, since AddTouch and RegisterButton read mode_; it does
    // not wait for the save.
    mode_ = mode;
    SysSaveInt(SYSSAVEI_PADMODE) = mode;
    try {
        App().SaveSystem();
    } catch (const Exception&) {
        // A failing save leaves the choice for this run only.
    }
}

/// The key is pressed again when a change of form has let go of it.
void GamePad::HoldKey(const TouchEvent& evt) {
    Canvas& canvas = Canvas::GetInstance();
    const int key = evt.component->value;
    // The touch is still on the button but the key is up. CheckFirstTouch limits the new press to
    // the button that holds the first touch.
    const bool dropped =
        evt.type == TouchEvent::TYPE_ON && !canvas.CheckKeyState(key) && CheckFirstTouch(evt.component->id);
    if (evt.type == TouchEvent::TYPE_DOWN || dropped) canvas.KeyDown(key, true);
    if (evt.type == TouchEvent::TYPE_LOST || evt.type == TouchEvent::TYPE_CANCEL) canvas.KeyUp(key);
}

// Supplies the clock and the first-touch state to LongPress. Each long press has its own begin
// field, so they do not disturb each other.
bool GamePad::TrackLongPress(const TouchEvent& evt, int64_t& begin, int millis, bool allowed, bool cancelEnds) const {
    return LongPress(evt.type, JSystem::CurrentTimeMillis(), begin, millis, CheckFirstTouch(evt.component->id), allowed,
                     cancelEnds);
}

// A begin of 0 means that no press is being timed. For a press at 1000 with a limit of 5000, the
// event at 6000 gives false and one at 6001 gives true. That resets begin, so one press fires at
// most once. While held or allowed is false the time keeps running, and it counts in full once
// both are true.
bool GamePad::LongPress(int type, int64_t now, int64_t& begin, int millis, bool held, bool allowed, bool cancelEnds) {
    if (type == TouchEvent::TYPE_DOWN) begin = now;
    const bool elapsed = type == TouchEvent::TYPE_ON && begin != 0 && held && allowed && now - begin > millis;
    const bool ended = type == TouchEvent::TYPE_LOST || (cancelEnds && type == TouchEvent::TYPE_CANCEL);
    if (elapsed || ended) begin = 0;
    return elapsed;
}

void GamePad::Flash(const Ref<TouchComponent>& button) {
    // A button that was registered without a paint position has no place for the effect.
    if (button->paintX == TouchComponent::PAINT_UNSET || IsModeSwitch(button->id)) return;
    const int pressed = GetLook(button->id)[C_TEX_ON];
    TouchEffectManager::GetInstance().AddEffect(Self(this), TouchEffect::ID_BUTTON,
                                                button->paintX + GetTexture(pressed)[T_X],
                                                button->paintY + GetTexture(pressed)[T_Y], button, GetPicture(pressed));
}

}  // namespace game
