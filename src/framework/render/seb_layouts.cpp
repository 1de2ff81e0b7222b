// Seb: bars of three pieces and panels of nine.
//
// When the first piece lies before the origin, the layout is "outside": the size given is that of the middle, and the
// caps go around it. Otherwise it is "inside": the size is that of the whole, and at least that of the caps.
#include <algorithm>

#include "framework/render/seb.h"
#include "framework/render/seb_drawing.h"

namespace quorvel {
namespace {

using WrapModes = Seb::WrapModes;

// The values are distances from the head frame or layer, so their order is the order of the pieces
// in the animation.
enum BarPiece { START, MIDDLE, END };
// Counted row by row, which makes BOTTOM_LEFT 6. The last two pieces, 7 and 8, need no names
// because the bottom row is drawn as a bar that starts at 6.
enum PanelPiece { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT };
enum class Axis { Horizontal, Vertical };

/// Where a piece's origin goes, from the layout's.
struct Offset {
    int x = 0;
    int y = 0;
};

/// The pieces of a layout: consecutive frames, or consecutive layers of one frame.
class Pieces {
public:
    // Piece n is frame head + n; where a single layer is needed, it is layer 0.
    static Pieces Frames(Seb& seb, int head) { return Pieces(seb, head, 0, false); }
    // Piece n is layer headLayer + n of the one frame.
    static Pieces Layers(Seb& seb, int frame, int headLayer) { return Pieces(seb, frame, headLayer, true); }

    // For frames this is the rectangle of the whole frame, for layers that of the one layer.
    Rect Bounds(int piece) const {
        return inLayers_ ? seb_.GetBRect(frame_, Layer(piece)) : seb_.GetBRect(Frame(piece));
    }

    // Looks at one record, which for pieces in frames is layer 0. DrawMiddleRow uses it to allow a
    // panel without a centre.
    bool Exists(int piece) const {
        const Sprite sp = seb_.GetSprite(Frame(piece), Layer(piece));
        return sp && sp.TexId() != Seb::TEXID_NONE;
    }

    void Draw(Graphics& g, float x, float y, int piece, Offset at) const {
        Move(x, y, at);
        // A piece that is a frame is drawn with all its layers here, whereas Tile and Stretch take
        // its layer 0.
        seb_.Draw(g, x, y, Frame(piece), inLayers_ ? Layer(piece) : Seb::ALL_LAYERS);
    }

    // OWN_SIZE as the width or height stands for the piece's own size in that direction.
    void Tile(Graphics& g, float x, float y, int piece, Offset at, int width, int height) const {
        Move(x, y, at);
        seb_.DrawRepeatLayer(g, x, y, width, height, Frame(piece), Layer(piece));
    }

    /// Fills `length` along the axis by `mode`, and scales the piece to `thickness` across it.
    void Stretch(Graphics& g, float x, float y, int piece, Offset at, Axis axis, int length, int thickness,
                 WrapModes mode) const {
        Move(x, y, at);
        const auto along = static_cast<float>(length);
        const auto across = static_cast<float>(thickness);
        // DrawRectLayer takes its sizes and modes in the order x, y, so a vertical bar swaps both
        // pairs: length 72 and thickness 40 go in as 40 by 72.
        if (axis == Axis::Horizontal) {
            seb_.DrawRectLayer(g, x, y, along, across, Frame(piece), Layer(piece), mode, WrapModes::Scale);
        } else {
            seb_.DrawRectLayer(g, x, y, across, along, Frame(piece), Layer(piece), WrapModes::Scale, mode);
        }
    }

private:
    Pieces(Seb& seb, int frame, int layer, bool inLayers)
        : seb_(seb), frame_(frame), layer_(layer), inLayers_(inLayers) {}

    static void Move(float& x, float& y, Offset by) {
        x += static_cast<float>(by.x);
        y += static_cast<float>(by.y);
    }

    int Frame(int piece) const { return inLayers_ ? frame_ : frame_ + piece; }
    int Layer(int piece) const { return inLayers_ ? layer_ + piece : 0; }

    // Held by reference, so the pieces must not outlive the animation; the callers here make them
    // for one draw.
    Seb& seb_;
    int frame_;
    int layer_;
    bool inLayers_;
};

/// A bar laid out.
struct Bar {
    Axis axis;
    // At 0 or below, the middle is not drawn.
    int middleLength;
    // Added to the layout's origin before a piece is drawn. The piece's own position still applies
    // on top, which is why the layer forms subtract it here.
    Offset middle, start, end;
};

/// What the middle gets of a whole that must at least hold both caps.
int InnerLength(int whole, int startCap, int endCap) {
    // A whole of 100 with caps of 16 and 12 leaves 72. A whole of 20 leaves 0, and the bar then
    // takes the 28 of its caps.
    return std::max(whole - startCap - endCap, 0);
}

// Outside, the end cap's origin goes to the width and the middle fills what lies between the caps:
// a start cap ending at 6, an end cap with X -4 and width 100 give 90, from 6 to 96. Inside, caps
// of 16 and 12 give a middle of 72 and an end cap at 88.
Bar HorizontalOfFrames(const Pieces& pieces, int width) {
    const Rect a = pieces.Bounds(START);
    const Rect c = pieces.Bounds(END);
    if (a.X < 0) {
        return {Axis::Horizontal, c.X + width - a.Right(), {a.Right(), 0}, {}, {width, 0}};
    }
    const int inner = InnerLength(width, a.Width, c.Width);
    return {Axis::Horizontal, inner, {a.Width, 0}, {}, {a.Width + inner, 0}};
}

// The same rules as HorizontalOfFrames, along Y.
Bar VerticalOfFrames(const Pieces& pieces, int height) {
    const Rect a = pieces.Bounds(START);
    const Rect c = pieces.Bounds(END);
    if (a.Y < 0) {
        return {Axis::Vertical, c.Y + height - a.Bottom(), {0, a.Bottom()}, {}, {0, height}};
    }
    const int inner = InnerLength(height, a.Height, c.Height);
    return {Axis::Vertical, inner, {0, a.Height}, {}, {0, a.Height + inner}};
}

// Layers have places of their own within the frame, which the offsets take out. Inside, with
// widths 16 and 12, a middle at X 16, an end cap at X 40 and width 100, the middle is moved by 0
// and the end cap by 16 + 72 - 40 = 48, to 88.
Bar HorizontalOfLayers(const Pieces& pieces, int width) {
    const Rect a = pieces.Bounds(START);
    const Rect b = pieces.Bounds(MIDDLE);
    const Rect c = pieces.Bounds(END);
    if (a.X < 0) {
        // The start cap keeps its negative X and so stays before the origin, while the end cap's
        // left edge goes to the width. The middle gets the full width.
        return {Axis::Horizontal, width, {a.Right(), -b.Y}, {0, -a.Y}, {width - c.X, -c.Y}};
    }
    const int inner = InnerLength(width, a.Width, c.Width);
    return {Axis::Horizontal, inner, {a.Width - b.X, -b.Y}, {-a.X, -a.Y}, {a.Width + inner - c.X, -c.Y}};
}

// Outside, the X of the layers is taken out and the start cap keeps its negative Y. Inside, the
// layers keep their own X and their Y is taken out.
Bar VerticalOfLayers(const Pieces& pieces, int height) {
    const Rect a = pieces.Bounds(START);
    const Rect b = pieces.Bounds(MIDDLE);
    const Rect c = pieces.Bounds(END);
    if (a.Y < 0) {
        return {Axis::Vertical, height, {-b.X, a.Bottom()}, {-a.X, 0}, {-c.X, height - c.Y}};
    }
    const int inner = InnerLength(height, a.Height, c.Height);
    return {Axis::Vertical, inner, {0, a.Height - b.Y}, {0, -a.Y}, {0, a.Height + inner - c.Y}};
}

/// Draws the pieces at their own thickness.
void DrawBar(Graphics& g, float x, float y, const Pieces& pieces, const Bar& bar) {
    // Opened before anything is placed, because under a local transform it sets x and y to 0 and
    // the offsets must count from there.
    const LocalFrameScope localFrame(g, x, y);
    if (bar.middleLength > 0) {
        const bool horizontal = bar.axis == Axis::Horizontal;
        pieces.Tile(g, x, y, MIDDLE, bar.middle, horizontal ? bar.middleLength : Seb::OWN_SIZE,
                    horizontal ? Seb::OWN_SIZE : bar.middleLength);
    }
    // The caps come after the middle, so they lie on top where the two overlap.
    pieces.Draw(g, x, y, START, bar.start);
    pieces.Draw(g, x, y, END, bar.end);
}

/// Draws the pieces scaled to one thickness, by default the middle's.
void DrawThickBar(Graphics& g, float x, float y, const Pieces& pieces, const Bar& bar, int thickness) {
    const bool horizontal = bar.axis == Axis::Horizontal;
    // The thickness is the size across the axis: the middle's height for a horizontal bar, its
    // width for a vertical one.
    if (thickness == Seb::OWN_SIZE) {
        thickness = horizontal ? pieces.Bounds(MIDDLE).Height : pieces.Bounds(MIDDLE).Width;
    }
    const LocalFrameScope localFrame(g, x, y);
    if (bar.middleLength > 0) {
        // The middle repeats along the bar and is scaled across it.
        pieces.Stretch(g, x, y, MIDDLE, bar.middle, bar.axis, bar.middleLength, thickness, WrapModes::Repeat);
    }
    for (const auto& [cap, at] : {std::pair(START, bar.start), std::pair(END, bar.end)}) {
        // A cap keeps its own length and is scaled only across the bar: one 16 long in a
        // horizontal bar 40 thick is drawn 16 by 40.
        const int length = horizontal ? pieces.Bounds(cap).Width : pieces.Bounds(cap).Height;
        pieces.Stretch(g, x, y, cap, at, bar.axis, length, thickness, WrapModes::Scale);
    }
}

/// A panel laid out. Its top and bottom rows are bars.
struct Panel {
    int edgeHeight;  ///< The middle row is left out unless this is above 0.
    int centerWidth, centerHeight;
    Offset left, center, right;
    // Added to y for the two rows, which are then laid out as bars of their own.
    int topY, bottomY;
};

/// The inside layout, but for the places of the middle row.
Panel InsidePanel(const Pieces& pieces, int width, int height) {
    const Rect a = pieces.Bounds(TOP_LEFT);
    const int innerWidth = InnerLength(width, a.Width, pieces.Bounds(TOP_RIGHT).Width);
    const int innerHeight = InnerLength(height, a.Height, pieces.Bounds(BOTTOM_LEFT).Height);
    // With no width left between the corners the side edges go too, as the edge height becomes 0.
    // Corners of 16 by 16 in 100 by 80 give a centre of 68 by 48 and a bottom row at 64; in 30 by
    // 80 the middle row is gone and the bottom row is still at 64.
    return {innerWidth > 0 ? innerHeight : 0, innerWidth, innerHeight, {}, {}, {}, 0, a.Height + innerHeight};
}

Panel PanelOfFrames(const Pieces& pieces, int width, int height) {
    const Rect a = pieces.Bounds(TOP_LEFT);
    const Rect c = pieces.Bounds(TOP_RIGHT);
    if (a.X < 0) {
        // The side edges run from the top corner's bottom to the bottom corner's top: with a
        // bottom at 6, a bottom corner at Y -4 and height 80 they are 70 long. The centre covers
        // the given size from the origin.
        const int edgeHeight = pieces.Bounds(BOTTOM_LEFT).Y + height - a.Bottom();
        return {edgeHeight, width, height, {0, a.Bottom()}, {}, {width, c.Bottom()}, 0, height};
    }
    Panel panel = InsidePanel(pieces, width, height);
    panel.left = {0, a.Height};
    panel.center = {a.Width, a.Height};
    // The right edge starts below its own corner, which may differ in height from the left one.
    panel.right = {a.Width + panel.centerWidth, c.Height};
    return panel;
}

Panel PanelOfLayers(const Pieces& pieces, int width, int height) {
    const Rect a = pieces.Bounds(TOP_LEFT);
    const Rect c = pieces.Bounds(TOP_RIGHT);
    if (a.X < 0) {
        // The top row goes to a.Y because HorizontalOfLayers brings the tops of its layers to 0: a
        // corner at Y -10 is moved to 0 there and back to -10 by this.
        return {height, width, height, {0, a.Bottom()}, {}, {width - c.X, c.Bottom()}, a.Y, height};
    }
    Panel panel = InsidePanel(pieces, width, height);
    // Inside, only the right edge moves with the width; the left edge and the centre stay where
    // the frame has them.
    panel.right = {a.Width + panel.centerWidth - pieces.Bounds(RIGHT).X, 0};
    return panel;
}

/// The width the top and bottom rows are laid out in: the inside layout raises it to the top corners' sum.
int RowWidth(const Pieces& pieces, int width) {
    const Rect a = pieces.Bounds(TOP_LEFT);
    // An inside panel asked to be 30 wide with two corners of 16 gets rows of 32.
    return a.X < 0 ? width : std::max(width, a.Width + pieces.Bounds(TOP_RIGHT).Width);
}

void DrawMiddleRow(Graphics& g, float x, float y, const Pieces& pieces, const Panel& panel) {
    if (panel.edgeHeight <= 0) {
        return;
    }
    pieces.Tile(g, x, y, LEFT, panel.left, Seb::OWN_SIZE, panel.edgeHeight);
    // A missing centre leaves the panel hollow, with its side edges still drawn.
    if (pieces.Exists(CENTER)) {
        pieces.Tile(g, x, y, CENTER, panel.center, panel.centerWidth, panel.centerHeight);
    }
    pieces.Tile(g, x, y, RIGHT, panel.right, Seb::OWN_SIZE, panel.edgeHeight);
}

}  // namespace

void Seb::DrawHorizontal(Graphics& g, float x, float y, int width, int head) {
    const Pieces pieces = Pieces::Frames(*this, head);
    DrawBar(g, x, y, pieces, HorizontalOfFrames(pieces, width));
}

void Seb::DrawHorizontalRect(Graphics& g, float x, float y, int width, int height, int head) {
    const Pieces pieces = Pieces::Frames(*this, head);
    DrawThickBar(g, x, y, pieces, HorizontalOfFrames(pieces, width), height);
}

void Seb::DrawHorizontalLayer(Graphics& g, float x, float y, int width, int frame, int headLayer) {
    const Pieces pieces = Pieces::Layers(*this, frame, headLayer);
    DrawBar(g, x, y, pieces, HorizontalOfLayers(pieces, width));
}

void Seb::DrawHorizontalRectLayer(Graphics& g, float x, float y, int width, int height, int frame, int headLayer) {
    const Pieces pieces = Pieces::Layers(*this, frame, headLayer);
    DrawThickBar(g, x, y, pieces, HorizontalOfLayers(pieces, width), height);
}

void Seb::DrawVertical(Graphics& g, float x, float y, int height, int head) {
    const Pieces pieces = Pieces::Frames(*this, head);
    DrawBar(g, x, y, pieces, VerticalOfFrames(pieces, height));
}

void Seb::DrawVerticalRect(Graphics& g, float x, float y, int width, int height, int head) {
    const Pieces pieces = Pieces::Frames(*this, head);
    DrawThickBar(g, x, y, pieces, VerticalOfFrames(pieces, height), width);
}

void Seb::DrawVerticalLayer(Graphics& g, float x, float y, int height, int frame, int headLayer) {
    const Pieces pieces = Pieces::Layers(*this, frame, headLayer);
    DrawBar(g, x, y, pieces, VerticalOfLayers(pieces, height));
}

// The lengths and the places of the caps come from VerticalOfLayers; the middle's place alone is
// replaced before drawing.
void Seb::DrawVerticalRectLayer(Graphics& g, float x, float y, int width, int height, int frame, int headLayer) {
    const Pieces pieces = Pieces::Layers(*this, frame, headLayer);
    Bar bar = VerticalOfLayers(pieces, height);
    // This form places its middle as the outside layout does, in both layouts.
    bar.middle = {-pieces.Bounds(MIDDLE).X, pieces.Bounds(START).Bottom()};
    DrawThickBar(g, x, y, pieces, bar, width);
}

// Uses nine frames from head on: the middle row from 3 to 5, the top row from 0 to 2 and the
// bottom row from 6 to 8. The panel is worked out from the width as given, before RowWidth may
// raise it for the rows.
void Seb::DrawRect(Graphics& g, float x, float y, int width, int height, int head) {
    const Pieces pieces = Pieces::Frames(*this, head);
    const Panel panel = PanelOfFrames(pieces, width, height);
    const LocalFrameScope localFrame(g, x, y);
    // Drawn before the two rows, so that these cover it where they overlap.
    DrawMiddleRow(g, x, y, pieces, panel);
    width = RowWidth(pieces, width);
    DrawHorizontal(g, x, y + static_cast<float>(panel.topY), width, head + TOP_LEFT);
    DrawHorizontal(g, x, y + static_cast<float>(panel.bottomY), width, head + BOTTOM_LEFT);
}

// The same steps as DrawRect, on nine layers of one frame. The rows go through
// DrawHorizontalLayer, which takes out the layers' own Y, so topY and bottomY alone decide their
// height on the panel.
void Seb::DrawRectLayer(Graphics& g, float x, float y, int width, int height, int frame, int headLayer) {
    const Pieces pieces = Pieces::Layers(*this, frame, headLayer);
    const Panel panel = PanelOfLayers(pieces, width, height);
    const LocalFrameScope localFrame(g, x, y);
    DrawMiddleRow(g, x, y, pieces, panel);
    width = RowWidth(pieces, width);
    DrawHorizontalLayer(g, x, y + static_cast<float>(panel.topY), width, frame, headLayer + TOP_LEFT);
    DrawHorizontalLayer(g, x, y + static_cast<float>(panel.bottomY), width, frame, headLayer + BOTTOM_LEFT);
}

}  // namespace quorvel
