// One drawing of a balloon on the screen: where its box lies, what of it may show, and its pieces.
#pragma once

#include <optional>

#include "framework/text/balloon.h"

namespace quorvel {

class Balloon::Painter {
public:
    Painter(const Balloon& balloon, Graphics& g, float x, float y, const host::Matrix4& matrix);

    void Paint();

private:
    int FitFontSize() const;
    void PlaceBox();
    host::Vector2 ToBalloonUnits(float x, float y) const;
    RectangleF ToBalloonUnits(const RectangleF& rect) const;
    /// Nothing when a mask hides the balloon.
    std::optional<RectangleF> FindVisibleArea() const;

    void DrawOutline() const;
    void DrawTail() const;
    void DrawText(int fontSize) const;
    void DrawString(const String& text, float x, float y) const;
    void DrawSides() const;
    void DrawSidePicture(quorvel::Seb& seb, int frame, float x) const;
    void DrawPiece(int piece, float x, float y) const;

    const Balloon& balloon_;
    Graphics& g_;
    const host::Matrix4& matrix_;
    /// The tip of the tail as the caller gave it, and in the local frame.
    const host::Vector2 origin_;
    host::Vector2 tip_;

    /// The thickness of the outline on each side.
    int leftEdge_ = 0;
    int rightEdge_ = 0;
    int topEdge_ = 0;
    int bottomEdge_ = 0;

    int width_ = 0;
    int height_ = 0;
    RectangleF box_;
    /// How far the text reaches into the outline on either side.
    float overhang_ = 0;
    float lineTop_ = 0;
};

}  // namespace quorvel
