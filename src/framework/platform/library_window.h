// The look that the framework's own forms share: the window, its buttons and its colours. All in game pixels.
#pragma once

#include "framework/base/size.h"
#include "framework/render/graphics.h"

namespace quorvel::LibraryWindow {

inline constexpr int TITLE_COLOR = Graphics::GetColorOfRGB(250, 250, 225);
inline constexpr int TEXT_COLOR = Graphics::GetColorOfRGB(44, 21, 10);
inline constexpr int SELECTED_COLOR = Graphics::GetColorOfRGB(48, 181, 236);
inline constexpr int DARK_COLOR = Graphics::GetColorOfRGB(30, 30, 30);

inline constexpr int CENTERED = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
inline constexpr int LINE_SPACE = 6;
/// How far the frame reaches beyond a window's contents.
inline constexpr int BORDER = 8;
inline constexpr int TITLE_HEIGHT = 21;
inline constexpr int BUTTON_HEIGHT = 16;
/// The top of a window's title, below that of the window.
inline constexpr int TITLE_TOP = 5;

// The opacities of a backdrop.
inline constexpr int SHADE_FAINT = 64;
inline constexpr int SHADE_HALF = 128;
inline constexpr int SHADE_DARK = 192;
inline constexpr int SHADE_BLACK = 255;

/// The frames of the window's sprite.
enum class Strip { Plain = 1, Selected = 2, Marked = 3 };

/// Puts the origin in the screen's corner for a scope.
class [[nodiscard]] ScreenOrigin {
public:
    explicit ScreenOrigin(Graphics& g) : g_(g) { g_.PushOrigin(0, 0); }
    ScreenOrigin(const ScreenOrigin&) = delete;
    ~ScreenOrigin() { g_.PopOrigin(); }

private:
    Graphics& g_;
};

/// Scales, or turns, all that is drawn in a scope, each thing about its own drawing point.
class [[nodiscard]] MatrixScope {
public:
    MatrixScope(Graphics& g, const Matrix& matrix) : g_(g) { g_.PushMatrix(matrix); }
    MatrixScope(Graphics& g, float scale) : MatrixScope(g, Matrix::Scale(scale, scale)) {}
    MatrixScope(const MatrixScope&) = delete;
    ~MatrixScope() { g_.PopMatrix(); }

private:
    Graphics& g_;
};

class [[nodiscard]] FontScope {
public:
    FontScope(Graphics& g, int size) : g_(g) { g_.PushFont(size); }
    FontScope(const FontScope&) = delete;
    ~FontScope() { g_.PopFont(); }

private:
    Graphics& g_;
};

/// The application's area, and the area that `g` is drawing in.
SizeF GetScreenSize();
SizeF GetRenderSize(const Graphics& g);

/// Covers an area in the screen's corner with black of that opacity.
void Shade(Graphics& g, const SizeF& area, int alpha);

/// The frame around contents of that size, and an empty title bar at their top.
void DrawFrame(Graphics& g, float x, float y, int width, int height);
/// The same with a title.
void DrawWindow(Graphics& g, float x, float y, int width, int height, const String& title);

constexpr Strip StripOf(bool selected) {
    return selected ? Strip::Selected : Strip::Plain;
}

constexpr int LabelColor(bool selected) {
    return selected ? SELECTED_COLOR : TEXT_COLOR;
}

void DrawStrip(Graphics& g, float x, float y, int width, Strip strip);
void DrawButton(Graphics& g, float x, float y, int width, const String& label, bool selected);
void DrawCentered(Graphics& g, const String& text, float x, float y, float width, float height, int color);

/// Equal buttons side by side in the middle of a window.
struct ButtonRow {
    static constexpr int GAP = 6;
    static constexpr int WIDEST = 100;

    /// The width of each of `count` buttons in a window that wide.
    static int FitWidth(int windowWidth, int count);

    /// Draws the buttons. Several get a touch area each, which selects them; any fewer answer a tap anywhere.
    void Draw(Graphics& g, const Array<String>& labels, int selected, int touchId) const;
    /// A tall touch area for the button at (x, y).
    static void AddTouch(int touchId, float x, float y, int width, int index);

    float windowX;
    int windowWidth;
    float y;
    int buttonWidth;
};

}  // namespace quorvel::LibraryWindow
