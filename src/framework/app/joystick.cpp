/*
 * Answers key queries for joystick buttons, draws button hints and remembers which one-time hints
 * the player has already seen. ShowOnceButton enters a hint in a shared list, ties it to the
 * current form and notes the frame of each drawing. UpdateOnceButtons later uses form and frame to
 * retire hints for good. The list is loaded from PlayerPrefs on first use and written back whole
 * after a change.
 */
#include "framework/app/joystick.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/top_form.h"
#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/io/player_prefs.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/graphics.h"
#include "framework/text/language.h"

namespace quorvel::Joystick {
namespace {

/// Loaded on first use.
std::optional<std::vector<OnceButton>> onceButtons_;

// Throws for a button outside the table, None included, so the callers test for None first.
int KeyOf(Buttons button) {
    constexpr std::pair<Buttons, int> KEYS[] = {{Buttons::A, Keys::A},   {Buttons::B, Keys::B},  {Buttons::X, Keys::X},
                                                {Buttons::Y, Keys::Y},   {Buttons::L, Keys::L},  {Buttons::R, Keys::R},
                                                {Buttons::ZL, Keys::ZL}, {Buttons::ZR, Keys::ZR}};
    for (const auto& [candidate, key] : KEYS) {
        if (candidate == button) return key;
    }
    throw KeyNotFoundException(Concat("no key for joystick button ", static_cast<int>(button)));
}

bool IsHintShown(Buttons button) {
    return button != Buttons::None && IsShown();
}

/// "2,TitleForm_ok,1". A damaged line is skipped, which guards against a crash of every frame: thrown, it would
/// fail every later frame's drawing, since the list is read again each time that it fails.
std::optional<OnceButton> ParseOnceButton(const String& line) {
    enum Field { BUTTON, KEY, VISIBLE, FIELD_COUNT };
    const Array<String> fields = line.Split(u',');
    // Fields beyond the third are ignored.
    if (fields.Length() < FIELD_COUNT) return std::nullopt;
    try {
        const auto button = static_cast<Buttons>(JInteger::ParseInt(fields[BUTTON]));
        return OnceButton{button, fields[KEY], JInteger::ParseInt(fields[VISIBLE]) == 1};
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// A hint whose form is gone or closed counts as seen at once. Otherwise its form must be on top,
// in its main window and not waiting, and the hint not drawn in the current frame: last drawn in
// frame 100, it is unseen while the count is 100 and seen at 101 unless drawn again before the
// check.
bool HasBeenSeen(const OnceButton& hint) {
    const Ref<FormBase> form = hint.form_->Lock();
    if (!form || !form->IsAlive()) return true;
    return form->CheckMainWindow() && form == TopFormOrNull() && !FormManagerBase::GetInstance()->IsWait() &&
           hint.lastDrawFrame_ != IApplication::TotalFrames();
}

}  // namespace

bool CheckKeyPulse(Buttons button) {
    return button != Buttons::None && Canvas::GetInstance().CheckKeyPulse(KeyOf(button));
}

bool CheckKeyState(Buttons button) {
    return button != Buttons::None && Canvas::GetInstance().CheckKeyState(KeyOf(button));
}

bool CheckKeyRepeat(Buttons button) {
    return button != Buttons::None && Canvas::GetInstance().CheckKeyRepeat(KeyOf(button));
}

bool IsShown() {
    const bool phone = Config::Platform() == Platforms::Android || Config::Platform() == Platforms::iOS;
    // In the editor the connected device plays no part.
    if (Config::TESSEL_EDITOR) return !phone || Language::IsJoystickEmulation();
    const Canvas::InputDevices device = Canvas::GetInstance().GetCurrentInputDevice();
    // An unknown device counts as a joystick except on phones.
    return device == Canvas::InputDevices::Joystick || (!phone && device == Canvas::InputDevices::Unknown);
}

void ShowButton(Graphics& g, Buttons button, float x, float y, int scaleRatio) {
    constexpr int GLYPH_PERCENT = 34;
    if (!IsHintShown(button)) return;
    // A ratio of 100 gives 34 percent, and 50 gives 17; the division drops fractions.
    const int percent = scaleRatio * GLYPH_PERCENT / 100;
    const bool scaled = percent != 100;
    if (scaled) g.PushMatrix(Matrix::Scale(percent / 100.0f, percent / 100.0f));
    // Keeps the matrix stack balanced even when the drawing throws.
    const Finally pop([&] {
        if (scaled) g.PopMatrix();
    });
    Quorvellib::DrawButtons(g, ToInt(x), ToInt(y), static_cast<int>(button), 0, true);
}

void ShowFadeButton(Graphics& g, Buttons button, float x, float y, int registerID, int scaleRatio) {
    if (!IsHintShown(button)) return;
    // With a scale of 200, an origin of 10 and x of 40, this gives 200 * 50 / 100 = 100.
    const int screenX = ToInt(g.GetScale() * (g.GetOriginFX() + x) / 100);
    const int screenY = ToInt(g.GetScale() * (g.GetOriginFY() + y) / 100);
    Canvas& canvas = Canvas::GetInstance();
    canvas.SetSteamOffsetEnable(false);
    canvas.SetJoystickButtonDraw(static_cast<int>(button), screenX, screenY, registerID, scaleRatio);
    canvas.SetSteamOffsetEnable(true);
}

void ShowOnceButton(Graphics& g, Buttons button, float x, float y, const String& key, int scaleRatio) {
    if (!IsHintShown(button)) return;
    const Ref<FormBase> form = CurrentFormOrNull();
    // The form's type name keeps equal keys on different forms apart, as in "TitleForm_ok";
    // without a current form it is "_ok".
    const String fullKey = Concat(form ? form->GetTypeName() : "", "_", key);
    std::vector<OnceButton>& hints = GetOnceButtons();
    const auto matches = [&](const OnceButton& hint) { return hint.key_ == fullKey && hint.button_ == button; };
    if (std::ranges::none_of(hints, matches)) {
        hints.push_back({button, fullKey});
        SaveOnceButtons();
    }

    // Looked up only after the insertion, which may move the list's elements; the search cannot
    // fail here.
    OnceButton& hint = *std::ranges::find_if(hints, matches);
    // The form is not part of the saved text, so a loaded hint has none until it is first asked
    // for here.
    if (!hint.form_ && form) hint.form_ = Weak<FormBase>(form);
    if (!hint.visible_) return;
    hint.lastDrawFrame_ = IApplication::TotalFrames();
    ShowButton(g, button, x, y, scaleRatio);
}

// Both hints share the key but are told apart by button, so each is retired by itself. With x 20
// and width 100 they are drawn at 8 and 132.
void ShowOnceButtonZLZR(Graphics& g, float x, float y, float width, const String& key, int scaleRatio) {
    constexpr float GAP = 12;
    ShowOnceButton(g, Buttons::ZL, x - GAP, y, key, scaleRatio);
    ShowOnceButton(g, Buttons::ZR, x + width + GAP, y, key, scaleRatio);
}

std::vector<OnceButton>& GetOnceButtons() {
    if (!onceButtons_) onceButtons_ = ParseOnceButtons(PlayerPrefs::GetString(ONCEBUTTON_PREF_KEY));
    return *onceButtons_;
}

std::vector<OnceButton> ParseOnceButtons(const String& text) {
    std::vector<OnceButton> hints;
    for (const String& line : text.Trim().Split(u'\n')) {
        if (const std::optional<OnceButton> hint = ParseOnceButton(line)) hints.push_back(*hint);
    }
    return hints;
}

// Seen hints stay in the text with a final 0, as in "2,TitleForm_ok,0"; were they left out,
// ShowOnceButton would enter them as new after a restart.
void SaveOnceButtons() {
    String text = "";
    for (const OnceButton& hint : GetOnceButtons()) {
        if (text.Length() > 0) text += "\n";
        text += Concat(static_cast<int>(hint.button_), ",", hint.key_, ",", hint.visible_ ? 1 : 0);
    }
    PlayerPrefs::SetString(ONCEBUTTON_PREF_KEY, text);
    PlayerPrefs::Save();
}

void UpdateOnceButtons() {
    bool changed = false;
    for (OnceButton& hint : GetOnceButtons()) {
        // Hints not yet asked for in this run have no form and keep their state.
        if (!hint.visible_ || !hint.form_ || !HasBeenSeen(hint)) continue;
        hint.visible_ = false;
        changed = true;
    }
    // One write covers all hints retired in this pass, and a pass without changes writes nothing.
    if (changed) SaveOnceButtons();
}

void ResetOnceButtons() {
    PlayerPrefs::DeleteKey(ONCEBUTTON_PREF_KEY);
    PlayerPrefs::Save();
    // Leaves an empty list rather than none, so the next use does not load again.
    onceButtons_.emplace();
}

}  // namespace quorvel::Joystick
