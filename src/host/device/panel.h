// Panel: the look and the buttons that the device's dialogs share. It needs none of the game's resources.
#pragma once

#include <optional>
#include <vector>

#include "host/fonts.h"
#include "host/overlay.h"

namespace host {

/// Screen pixels for one unit of a 240 x 340 layout that just fits the window.
float GetLayoutScale();

/// `place` lies on whole pixels.
void FillRounded(const FloatRect& place, float radius, Color color);

/// The text broken into lines of at most `width` pixels, at blanks where there are any.
std::vector<quorvel::String> WrapText(const quorvel::String& text, float width, const TextStyle& style);

class Panel : public Overlay {
public:
    /// The first button is the default, and Escape stands for the last.
    Panel(quorvel::String title, std::vector<quorvel::String> buttons);

    void OnInput(const InputEvent& event) override;
    void Draw() final;

    /// The index of the button that closed the panel.
    std::optional<int> GetChoice() const { return choice_; }

protected:
    static constexpr Color INK{0.13f, 0.15f, 0.22f, 1.0f};
    static constexpr Color ACCENT{0.16f, 0.42f, 0.86f, 1.0f};

    static TextStyle Style(Color color = INK);
    static float LineHeight();

    /// What lies between the title and the buttons.
    virtual float MeasureBody(float width) const = 0;
    virtual void DrawBody(const FloatRect& place) = 0;

    virtual void Choose(int button);

private:
    std::optional<int> ButtonAt(Vector2 position) const;
    void OnKey(int code);
    void DrawTitle(const FloatRect& bar, const std::vector<quorvel::String>& lines) const;
    void DrawButtons(const FloatRect& row);

    quorvel::String title_;
    std::vector<quorvel::String> buttons_;
    std::vector<FloatRect> buttonPlaces_;
    int focus_ = 0;
    std::optional<int> pressed_;
    std::optional<int> choice_;
};

}  // namespace host
