/*
 * Edits one line of text inside a Panel. OnInput gives typed text, compositions and editing keys
 * to the field and passes the rest to Panel, which handles the buttons. Changes go through Insert
 * and Erase, which keep the cursor inside the text. DrawBody shows the text with the unfinished
 * composition at the cursor, and stores the field's place and the text's left edge, which Click
 * needs to find a character.
 */
#include "host/device/text_entry.h"

#include <algorithm>
#include <cmath>

#include "host/input.h"
#include "host/renderer.h"
#include "host/script_probe.h"
#include "runtime/clock.h"
#include "runtime/utf8.h"

namespace host {
namespace {

using namespace quorvel;

/// Far beyond any name or code, whose real limits the application checks; it only bounds a paste.
constexpr size_t LONGEST_TEXT = 256;
constexpr int64_t BLINK_MILLIS = 500;
constexpr float FIELD_RADIUS = 4;
/// What is typed is larger than the panel's other texts.
constexpr float FIELD_FONT_SCALE = 1.2f;
constexpr Color SELECTION{0.72f, 0.83f, 1.0f, 1.0f};

// Covers line breaks and tabs too, so a pasted text stays on one line.
bool IsControl(char16_t unit) {
    return unit < u' ' || (unit >= 0x7F && unit <= 0x9F);
}

PixelRect ToPixels(const FloatRect& place) {
    return {ToInt(place.x), ToInt(place.y), ToInt(place.width), ToInt(place.height)};
}

}  // namespace

TextEntry::TextEntry(const TextRequest& request)
    : Panel(request.title, {request.positive, request.negative}), digitsOnly_(false) {
    // The digit filter is still off here, so a given text with letters is kept whole. Insert
    // clears the selection through Erase, which is why it is set again afterwards.
    Insert(request.text + "");
    digitsOnly_ = request.digitsOnly;
    allSelected_ = true;
}

String TextEntry::GetResult() const {
    return GetChoice() == 0 ? String(text_) : nullptr;
}

void TextEntry::Choose(int button) {
    // DrawBody sets this area whenever it draws, so it has to be withdrawn when the panel closes.
    SetTextInputArea(std::nullopt);
    Panel::Choose(button);
}

// A surrogate pair counts as one step, so the cursor never stops inside it: behind a letter and a
// pair it stands at 3, and the step back leads to 1.
size_t TextEntry::Previous() const {
    if (cursor_ == 0) return 0;
    return cursor_ - (cursor_ >= 2 && IsLowSurrogate(text_[cursor_ - 1]) ? 2 : 1);
}

size_t TextEntry::Next() const {
    if (cursor_ == text_.size()) return cursor_;
    return std::min(text_.size(), cursor_ + (IsHighSurrogate(text_[cursor_]) ? 2 : 1));
}

/// Erases the selection, or else what lies between the cursor and `other`.
void TextEntry::Erase(size_t other) {
    // With nothing selected and `other` equal to the cursor, nothing is erased; Insert and OnInput
    // call it that way to remove only a selection.
    const size_t first = allSelected_ ? 0 : std::min(cursor_, other);
    text_.erase(first, allSelected_ ? text_.size() : std::max(cursor_, other) - first);
    cursor_ = first;
    allSelected_ = false;
}

void TextEntry::Insert(const String& typed) {
    std::u16string units(typed.Units());
    std::erase_if(units,
                  [&](char16_t unit) { return IsControl(unit) || (digitsOnly_ && (unit < u'0' || unit > u'9')); });
    // Leaves before the erasing, so that a refused character does not cost the player the selected
    // text.
    if (units.empty()) return;
    Erase(cursor_);
    // Measured after the erasing, so the room of a replaced selection counts. With 250 units held,
    // a paste of 20 puts in 6. If the cut splits a surrogate pair, the next line drops its first
    // half.
    units.resize(std::min(units.size(), LONGEST_TEXT - text_.size()));
    if (!units.empty() && IsHighSurrogate(units.back())) units.pop_back();
    text_.insert(cursor_, units);
    cursor_ += units.size();
}

/// False for a key that is not for the field.
bool TextEntry::Edit(const InputEvent& event) {
    const auto moveTo = [this](size_t position) {
        cursor_ = position;
        allSelected_ = false;
    };
    switch (event.key) {
        case key::BACKSPACE:
            Erase(Previous());
            return true;
        case key::DELETE:
            Erase(Next());
            return true;
        case key::LEFT:
            moveTo(allSelected_ ? 0 : Previous());
            return true;
        case key::RIGHT:
            moveTo(allSelected_ ? text_.size() : Next());
            return true;
        case key::HOME:
            moveTo(0);
            return true;
        case key::END:
            moveTo(text_.size());
            return true;
        default:
            if (event.control && event.key == 'v') Insert(GetClipboardText() + "");
            if (event.control && event.key == 'a') allSelected_ = true;
            // Other combinations with Control are swallowed as well. Return, Escape and Tab
            // without it go on to the panel, whereas Left and Right stay with the field, so Tab
            // alone moves the focus here.
            return event.control;
    }
}

/// A click in the field puts the cursor into the nearest gap between two characters.
void TextEntry::Click(Vector2 position) {
    const bool across = position.x >= field_.x && position.x < field_.x + field_.width;
    if (!across || position.y < field_.y || position.y >= field_.y + field_.height) return;
    const auto gapX = [this](size_t gap) { return textLeft_ + MeasureText(text_.substr(0, gap), FieldStyle()).x; };
    allSelected_ = false;
    cursor_ = 0;
    // Moves on while the middle between this gap and the next lies left of the click. With gaps at
    // 10 and 20, a click at 14 stays before the character and one at 16 goes behind it.
    while (cursor_ < text_.size() && (gapX(cursor_) + gapX(Next())) / 2 < position.x) {
        cursor_ = Next();
    }
}

void TextEntry::OnInput(const InputEvent& event) {
    if (event.type == InputEvent::Type::PointerDown && composition_.IsNullOrEmpty()) Click(event.position);
    if (event.type == InputEvent::Type::Text) {
        composition_ = "";
        Insert(event.text + "");
    } else if (event.type == InputEvent::Type::Composition) {
        composition_ = event.text + "";
        // The composition takes the place of a selection at once, before any of it is final.
        if (!composition_.IsNullOrEmpty()) Erase(cursor_);
    } else if (event.type != InputEvent::Type::KeyDown || (composition_.IsNullOrEmpty() && !Edit(event))) {
        // While the input method composes, the keys are its own.
        Panel::OnInput(event);
    }
}

TextStyle TextEntry::FieldStyle() {
    TextStyle style = Style();
    style.fontSize = ToInt(style.fontSize * FIELD_FONT_SCALE);
    return style;
}

float TextEntry::MeasureBody(float /*width*/) const {
    return std::round(LineHeight() * 1.7f);
}

void TextEntry::DrawBody(const FloatRect& place) {
    SetTextInputArea(ToPixels(place));
    const float border = std::max(std::round(GetLayoutScale() / 2), 1.0f);
    const FloatRect field{place.x + border, place.y + border, place.width - 2 * border, place.height - 2 * border};
    const float radius = std::round(FIELD_RADIUS * GetLayoutScale());
    FillRounded(place, radius, ACCENT);
    FillRounded(field, radius - border, COLOR_WHITE);

    const TextStyle style = FieldStyle();
    const String before = text_.substr(0, cursor_);
    const String shown = before + composition_ + String(text_.substr(cursor_));
    const float height = static_cast<float>(style.fontSize);
    const float margin = std::round(height / 2);
    const float cursorOffset = MeasureText(before + composition_, style).x;

    // A long text slides left, to keep the cursor in view.
    const float x = field.x + margin - std::max(cursorOffset - (field.width - 2 * margin), 0.0f);
    const float y = std::round(field.y + (field.height - height) / 2);
    field_ = field;
    textLeft_ = x;
    if (allSelected_) {
        const float width = std::min(MeasureText(shown, style).x, field.width - 2 * margin);
        FillGuiRect({field.x + margin, y - 2 * border, width, height + 4 * border}, SELECTION);
    }
    DrawLabel(shown, x, y, style, ToPixels(field));

    const float compositionWidth = MeasureText(composition_, style).x;
    // Underlines the composition, which ends at the cursor.
    FillGuiRect({x + cursorOffset - compositionWidth, y + height + border, compositionWidth, border}, INK);
    // Shown for one half second and hidden for the next: at 700 ms the quotient is 1 and it is
    // hidden, at 1200 ms it is 2 and shows.
    if (Clock::SteadyMillis() / BLINK_MILLIS % 2 == 0) FillGuiRect({x + cursorOffset, y, border, height}, INK);
    probe::ReportText(shown, field);
}

}  // namespace host
