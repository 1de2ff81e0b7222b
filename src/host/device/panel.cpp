/*
 * Lays out and paints a panel of title, body and buttons, and turns pointer and keys into one
 * choice. Draw measures the body through the subclass, places everything afresh and records where
 * the buttons lie; OnInput tests the pointer against those places. Choose stores the answer and
 * takes the panel off the overlays, and whoever opened it then reads the choice. Sizes are written
 * in layout units and scaled to the window when used.
 */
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
constexpr float FONT_SIZE = 10;
constexpr float LINE_HEIGHT = 14;
constexpr float BUTTON_HEIGHT = 22;
constexpr float BUTTON_GAP = 6;
constexpr float BUTTON_RADIUS = 4;
constexpr float PANEL_RADIUS = 6;
constexpr float SHADOW_DROP = 3;

constexpr Color BACKDROP{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color SHADOW{0.0f, 0.0f, 0.0f, 0.3f};
constexpr Color PAPER{1.0f, 0.99f, 0.95f, 1.0f};
constexpr Color BUTTON_FACE{0.85f, 0.88f, 0.93f, 1.0f};
constexpr Color BUTTON_PRESSED{0.10f, 0.29f, 0.62f, 1.0f};

// Rounded so that edges fall on whole pixels: at scale 1.3, 14 units are 18.2 and become 18.
float Pixels(float units) {
    return std::round(units * GetLayoutScale());
}

/// How many units of the paragraph go on its first line; at least one.
int FitLine(const String& paragraph, float width, const TextStyle& style) {
    // Starting at one keeps WrapText moving forward even where a single character is wider than
    // the line.
    int fitting = 1;
    while (fitting < paragraph.Length() && MeasureText(paragraph.Substring(0, fitting + 1), style).x <= width) {
        fitting++;
    }
    if (fitting == paragraph.Length()) return fitting;
    // The search takes in the first unit that no longer fits, so a blank right behind the last
    // fitting word counts. With "hello world" and 5 units fitting, the blank at 5 gives 6: the
    // line keeps the blank and the next begins with "world". Without a blank past the start, the
    // word itself is cut.
    const int blank = paragraph.Substring(0, fitting + 1).LastIndexOf(u' ');
    return blank > 0 ? blank + 1 : fitting;
}

TextStyle ShrinkToFit(TextStyle style, const String& text, float width) {
    while (style.fontSize > 1 && MeasureText(text, style).x > width) {
        style.fontSize--;
    }
    return style;
}

}  // namespace

float GetLayoutScale() {
    // The tighter direction decides: a window of 720 x 680 allows 3 across but 2 down, and gets 2.
    return std::min(GetScreenWidth() / LAYOUT_WIDTH, GetScreenHeight() / LAYOUT_HEIGHT);
}

void FillRounded(const FloatRect& place, float radius, Color color) {
    // Capped at half of either side, so that opposite corners never overlap. The middle block and
    // the rows above and below it share no pixel, which matters for translucent colours: a pixel
    // filled twice would come out darker.
    const int rows = quorvel::ToInt(std::min({radius, place.width / 2, place.height / 2}));
    FillGuiRect({place.x, place.y + rows, place.width, place.height - 2 * rows}, color);
    for (int row = 0; row < rows; row++) {
        // The height of this row's centre above the circle's centre, from which the circle gives
        // the inset. With 4 rows, row 0 has a rise of 3.5 and an inset of 2.06: the solid part
        // starts at 3, and the pixel at 2 gets 0.94 of the alpha.
        const float rise = rows - row - 0.5f;
        const float inset = rows - std::sqrt(rows * rows - rise * rise);
        const float solid = std::ceil(inset);
        // The pixel that the curve crosses is filled in part.
        const Color edge{color.r, color.g, color.b, color.a * (solid - inset)};
        for (const float y : {place.y + row, place.y + place.height - 1 - row}) {
            FillGuiRect({place.x + solid - 1, y, 1, 1}, edge);
            FillGuiRect({place.x + solid, y, place.width - 2 * solid, 1}, color);
            FillGuiRect({place.x + place.width - solid, y, 1, 1}, edge);
        }
    }
}

std::vector<String> WrapText(const String& text, float width, const TextStyle& style) {
    std::vector<String> lines;
    for (String paragraph : text.Split(u'\n')) {
        // The body runs once even for an empty paragraph, so blank lines are kept: "a\n\nb" gives
        // three lines.
        do {
            const int length = paragraph.IsNullOrEmpty() ? 0 : FitLine(paragraph, width, style);
            lines.push_back(paragraph.Substring(0, length));
            paragraph = paragraph.Substring(length);
        } while (!paragraph.IsNullOrEmpty());
    }
    return lines;
}

Panel::Panel(String title, std::vector<String> buttons) : title_(title + ""), buttons_(std::move(buttons)) {}

TextStyle Panel::Style(Color color) {
    return {.fontSize = std::max(quorvel::ToInt(Pixels(FONT_SIZE)), 1), .textColor = color};
}

float Panel::LineHeight() {
    return Pixels(LINE_HEIGHT);
}

void Panel::Choose(int button) {
    choice_ = button;
    RemoveOverlay(*this);
}

// Works on the places of the last Draw, so nothing is hit before the first one. The right and
// bottom edges belong to no button.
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
        // A press counts only if it is released over the same button; sliding off cancels it. The
        // test for a value comes first because two empty results would compare equal.
        const std::optional<int> pressed = std::exchange(pressed_, std::nullopt);
        if (pressed && pressed == ButtonAt(event.position)) Choose(*pressed);
    } else if (event.type == InputEvent::Type::KeyDown && !event.repeat) {
        OnKey(event.key);
    }
}

// The focus wraps at both ends: with 3 buttons, Left from 0 gives (0 + 2) % 3 = 2. There must be
// at least one button, as the count is a divisor.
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
    const std::vector<String> titleLines = WrapText(title_, innerWidth, Style());
    const float titleHeight = title_.IsNullOrEmpty() ? 0 : titleLines.size() * LineHeight() + padding;
    // The paper starts halfway down the title bar, whose lower half then covers the paper's
    // rounded top corners.
    const float paperTop = std::round(titleHeight / 2);

    // However long the body is, the buttons stay on the screen.
    const float frameHeight = titleHeight + Pixels(BUTTON_HEIGHT) + 3 * padding;
    const float bodyHeight = std::min(MeasureBody(innerWidth), screenHeight - frameHeight);
    const float height = frameHeight + bodyHeight;
    const float left = std::round((screenWidth - width) / 2);
    const float top = std::round((screenHeight - height) / 2);

    FillGuiRect({0, 0, screenWidth, screenHeight}, BACKDROP);
    FillRounded({left, top + Pixels(SHADOW_DROP), width, height}, Pixels(PANEL_RADIUS), SHADOW);
    FillRounded({left, top + paperTop, width, height - paperTop}, Pixels(PANEL_RADIUS), PAPER);
    if (titleHeight > 0) DrawTitle({left, top, width, titleHeight}, titleLines);

    const float bodyTop = top + padding + titleHeight;
    DrawBody({left + padding, bodyTop, innerWidth, bodyHeight});
    DrawButtons({left + padding, bodyTop + bodyHeight + padding, innerWidth, Pixels(BUTTON_HEIGHT)});
}

void Panel::DrawTitle(const FloatRect& bar, const std::vector<String>& lines) const {
    const float radius = Pixels(PANEL_RADIUS);
    FillRounded(bar, radius, ACCENT);
    // Squares off the bar's lower corners, where it meets the paper.
    FillGuiRect({bar.x, bar.y + bar.height - radius, bar.width, radius}, ACCENT);

    const TextStyle style = Style(COLOR_WHITE);
    float y = bar.y + std::round((Pixels(PADDING) + LineHeight() - style.fontSize) / 2);
    for (const String& line : lines) {
        DrawLabel(line, std::round(bar.x + (bar.width - MeasureText(line, style).x) / 2), y, style);
        y += LineHeight();
    }
    probe::ReportText(title_, bar);
}

void Panel::DrawButtons(const FloatRect& row) {
    // One extra gap makes the division even, as there is one gap fewer than buttons. For a row of
    // 192, a gap of 6 and two buttons the pitch is 99: each is 93 wide and the second ends at 192.
    const float pitch = (row.width + Pixels(BUTTON_GAP)) / buttons_.size();
    buttonPlaces_.clear();
    for (int i = 0; i < std::ssize(buttons_); i++) {
        const FloatRect place{std::round(row.x + i * pitch), row.y, std::round(pitch - Pixels(BUTTON_GAP)), row.height};
        const bool lit = i == focus_ || i == pressed_;
        FillRounded(place, Pixels(BUTTON_RADIUS), i == pressed_ ? BUTTON_PRESSED : lit ? ACCENT : BUTTON_FACE);

        const TextStyle style =
            ShrinkToFit(Style(lit ? COLOR_WHITE : INK), buttons_[i], place.width - Pixels(BUTTON_GAP));
        const Vector2 size = MeasureText(buttons_[i], style);
        DrawLabel(buttons_[i], std::round(place.x + (place.width - size.x) / 2),
                  std::round(place.y + (place.height - size.y) / 2), style);
        probe::ReportText(buttons_[i], place);
        buttonPlaces_.push_back(place);
    }
}

}  // namespace host
