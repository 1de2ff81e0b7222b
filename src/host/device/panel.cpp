#include "host/device/panel.h"

#include <algorithm>
#include <cmath>

#include "host/input.h"
#include "host/renderer.h"
#include "host/screen.h"
#include "host/script_probe.h"

namespace host {
namespace {

using quorvel::String;

// In layout units.
constexpr float LAYOUT_WIDTH = 240;
constexpr float LAYOUT_HEIGHT = 340;
constexpr float PANEL_WIDTH = 212;
constexpr float PADDING = 10;
constexpr float FONT_SIZE = 9;
constexpr float LINE_HEIGHT = 13;
constexpr float BUTTON_HEIGHT = 22;
constexpr float BUTTON_GAP = 6;

constexpr Color BACKDROP{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color PAPER{0.97f, 0.97f, 0.99f, 1.0f};
constexpr Color BUTTON_FACE{0.87f, 0.89f, 0.94f, 1.0f};
constexpr Color BUTTON_PRESSED{0.10f, 0.29f, 0.62f, 1.0f};

float Pixels(float units) {
    return std::round(units * GetLayoutScale());
}

/// How many units of the paragraph go on its first line; at least one.
int FitLine(const String& paragraph, float width, const TextStyle& style) {
    int fitting = 1;
    while (fitting < paragraph.Length() && MeasureText(paragraph.Substring(0, fitting + 1), style).x <= width) {
        fitting++;
    }
    if (fitting == paragraph.Length()) return fitting;
    const int blank = paragraph.Substring(0, fitting + 1).LastIndexOf(u' ');
    return blank > 0 ? blank + 1 : fitting;
}

}  // namespace

float GetLayoutScale() {
    return std::min(GetScreenWidth() / LAYOUT_WIDTH, GetScreenHeight() / LAYOUT_HEIGHT);
}

std::vector<String> WrapText(const String& text, float width, const TextStyle& style) {
    std::vector<String> lines;
    for (String paragraph : text.Split(u'\n')) {
        do {
            const int length = paragraph.IsNullOrEmpty() ? 0 : FitLine(paragraph, width, style);
            lines.push_back(paragraph.Substring(0, length));
            paragraph = paragraph.Substring(length);
        } while (!paragraph.IsNullOrEmpty());
    }
    return lines;
}

Panel::Panel(String title, std::vector<String> buttons) : title_(title + ""), buttons_(std::move(buttons)) {}

TextStyle Panel::Style(Color color, FontStyle fontStyle) {
    return {.fontSize = std::max(quorvel::ToInt(Pixels(FONT_SIZE)), 1), .fontStyle = fontStyle, .textColor = color};
}

float Panel::LineHeight() {
    return Pixels(LINE_HEIGHT);
}

void Panel::Choose(int button) {
    choice_ = button;
    RemoveOverlay(*this);
}

std::optional<int> Panel::ButtonAt(Vector2 position) const {
    for (int i = 0; i < std::ssize(buttonPlaces_); i++) {
        const FloatRect& place = buttonPlaces_[i];
        const bool across = position.x >= place.x && position.x < place.x + place.width;
        if (across && position.y >= place.y && position.y < place.y + place.height) return i;
    }
    return std::nullopt;
}

void Panel::OnInput(const InputEvent& event) {
    if (event.type == InputEvent::Type::PointerDown) {
        pressed_ = ButtonAt(event.position);
    } else if (event.type == InputEvent::Type::PointerUp) {
        const std::optional<int> pressed = std::exchange(pressed_, std::nullopt);
        if (pressed && pressed == ButtonAt(event.position)) Choose(*pressed);
    } else if (event.type == InputEvent::Type::KeyDown && !event.repeat) {
        OnKey(event.key);
    }
}

void Panel::OnKey(int code) {
    const int count = static_cast<int>(buttons_.size());
    if (code == key::RETURN || code == key::KEYPAD_ENTER) Choose(focus_);
    if (code == key::ESCAPE) Choose(count - 1);
    if (code == key::TAB || code == key::RIGHT) focus_ = (focus_ + 1) % count;
    if (code == key::LEFT) focus_ = (focus_ + count - 1) % count;
}

void Panel::Draw() {
    const auto screenWidth = static_cast<float>(GetScreenWidth());
    const auto screenHeight = static_cast<float>(GetScreenHeight());
    const float padding = Pixels(PADDING);
    const float width = Pixels(PANEL_WIDTH);
    const float innerWidth = width - 2 * padding;
    const TextStyle titleStyle = Style(INK, FontStyle::Bold);
    const std::vector<String> titleLines = WrapText(title_, innerWidth, titleStyle);
    const float titleHeight = title_.IsNullOrEmpty() ? 0 : titleLines.size() * LineHeight() + padding / 2;

    // However long the body is, the buttons stay on the screen.
    const float frameHeight = titleHeight + Pixels(BUTTON_HEIGHT) + 3 * padding;
    const float bodyHeight = std::min(MeasureBody(innerWidth), screenHeight - frameHeight);
    const float left = std::round((screenWidth - width) / 2);
    const float top = std::round((screenHeight - frameHeight - bodyHeight) / 2);

    FillGuiRect({0, 0, screenWidth, screenHeight}, BACKDROP);
    FillGuiRect({left, top, width, frameHeight + bodyHeight}, PAPER);
    FillGuiRect({left, top, width, Pixels(2)}, ACCENT);
    for (size_t i = 0; i < titleLines.size(); i++) {
        DrawLabel(titleLines[i], left + padding, top + padding + i * LineHeight(), titleStyle);
    }
    probe::ReportText(title_, {left + padding, top + padding, innerWidth, titleHeight});

    const float bodyTop = top + padding + titleHeight;
    DrawBody({left + padding, bodyTop, innerWidth, bodyHeight});
    DrawButtons({left + padding, bodyTop + bodyHeight + padding, innerWidth, Pixels(BUTTON_HEIGHT)});
}

void Panel::DrawButtons(const FloatRect& row) {
    const float pitch = (row.width + Pixels(BUTTON_GAP)) / buttons_.size();
    buttonPlaces_.clear();
    for (int i = 0; i < std::ssize(buttons_); i++) {
        const FloatRect place{std::round(row.x + i * pitch), row.y, std::round(pitch - Pixels(BUTTON_GAP)), row.height};
        const bool lit = i == focus_ || i == pressed_;
        FillGuiRect(place, i == pressed_ ? BUTTON_PRESSED : lit ? ACCENT : BUTTON_FACE);

        const TextStyle style = Style(lit ? COLOR_WHITE : INK);
        const Vector2 size = MeasureText(buttons_[i], style);
        DrawLabel(buttons_[i], std::round(place.x + (place.width - size.x) / 2),
                  std::round(place.y + (place.height - size.y) / 2), style);
        probe::ReportText(buttons_[i], place);
        buttonPlaces_.push_back(place);
    }
}

}  // namespace host
