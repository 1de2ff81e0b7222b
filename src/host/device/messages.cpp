/*
 * Shows the device's two kinds of message as overlays. The dialog adds only a wrapped text body to
 * what Panel does; its caller runs the overlay loop until Panel holds a choice, then reads it. The
 * toast makes nobody wait: it compares the clock with its end time whenever it is drawn, and takes
 * itself off the screen.
 */
#include "host/device/messages.h"

#include <cmath>

#include "host/device/panel.h"
#include "host/renderer.h"
#include "host/screen.h"
#include "host/script_probe.h"
#include "runtime/clock.h"

namespace host {
namespace {

using namespace quorvel;

class MessageDialog : public Panel {
public:
    MessageDialog(String title, String message, std::vector<String> buttons)
        : Panel(std::move(title), std::move(buttons)), message_(message + "") {}

private:
    float MeasureBody(float width) const override { return Lines(width).size() * LineHeight(); }

    void DrawBody(const FloatRect& place) override {
        float y = place.y;
        for (const String& line : Lines(place.width)) {
            // Panel caps the body's height, so lines that would stick out are dropped, with one
            // pixel of tolerance. At scale 1 a body of 264 pixels shows 18 lines of 14 (252); a
            // 19th would end at 266, past 265.
            if (y + LineHeight() > place.y + place.height + 1) break;
            DrawLabel(line, place.x, y, Style());
            y += LineHeight();
        }
        probe::ReportText(message_, place);
    }

    // Panel::Draw asks for the height and then for the drawing with the same width, so the text is
    // wrapped again only when the width differs from the last one.
    const std::vector<String>& Lines(float width) const {
        if (std::exchange(wrappedWidth_, width) != width) lines_ = WrapText(message_, width, Style());
        return lines_;
    }

    String message_;
    mutable std::vector<String> lines_;
    mutable float wrappedWidth_ = 0;
};

class Toast : public Overlay {
public:
    Toast(String text, int64_t millis) : text_(text + ""), end_(Clock::SteadyMillis() + millis) {}

    bool IsModal() const override { return false; }

    void Draw() override {
        if (Clock::SteadyMillis() >= end_) {
            RemoveOverlay(*this);
            return;
        }
        const float scale = GetLayoutScale();
        const TextStyle style{.fontSize = std::max(ToInt(FONT_SIZE * scale), 1), .textColor = COLOR_WHITE};
        String wrapped;
        for (const String& line : WrapText(text_, WIDTH * scale, style)) {
            wrapped = wrapped.IsNull() ? line : wrapped + "\n" + line;
        }
        const Vector2 size = MeasureText(wrapped, style);
        const float padding = std::round(PADDING * scale);
        const float x = std::round((GetScreenWidth() - size.x) / 2);
        const float y = std::round(GetScreenHeight() - BOTTOM_MARGIN * scale - size.y);
        const float width = std::round(size.x) + 4 * padding;
        // At scale 1 a text 10 pixels high gets a box of 22; FillRounded cuts the radius from 12
        // to 11, so the ends become half circles.
        FillRounded({x - 2 * padding, y - padding, width, std::round(size.y) + 2 * padding}, 2 * padding, SHADE);
        DrawLabel(wrapped, x, y, style);
        probe::ReportText(text_, {x, y, size.x, size.y});
    }

private:
    // In layout units.
    static constexpr float FONT_SIZE = 10;
    static constexpr float WIDTH = 200;
    static constexpr float PADDING = 6;
    static constexpr float BOTTOM_MARGIN = 50;
    static constexpr Color SHADE{0.1f, 0.11f, 0.16f, 0.85f};

    String text_;
    int64_t end_;
};

}  // namespace

int ShowMessageDialog(const String& title, const String& message, std::vector<String> buttons) {
    // Taken before the buttons are moved away, for the fallback at the end.
    const int last = static_cast<int>(buttons.size()) - 1;
    const auto dialog = Make<MessageDialog>(title, message, std::move(buttons));
    AddOverlay(dialog);
    RunOverlayLoop([&] { return dialog->GetChoice().has_value(); });
    // A choice has removed the dialog already; this serves a loop that ended without one.
    RemoveOverlay(*dialog);
    return dialog->GetChoice().value_or(last);
}

void ShowToast(const String& text, int64_t millis) {
    // A new toast replaces the last, which would lie in the same place.
    static Weak<Toast> current;
    if (current) RemoveOverlay(*current);
    const auto toast = Make<Toast>(text, millis);
    AddOverlay(toast);
    current = toast;
}

}  // namespace host
