// Pictograph: a small picture that stands in laid-out text, placed with the tag "<pic=key,frame,wait,x,y>".
#pragma once

#include "framework/render/matrix.h"
#include "runtime/runtime.h"

namespace quorvel {

class Seb;

/// Its measures are twelfths of the font size, so that it grows and shrinks with the text.
class Pictograph : public Object {
public:
    /// The `Frame` that plays the whole animation; written "∞" in a tag.
    static constexpr int ANIMATE = -1;
    static constexpr int NATURAL_SCALE = 100;

    Pictograph(String key, Ref<quorvel::Seb> seb, int frame, int wait, int x, int y, int margin, int scale,
               bool enableColor);

    const String& Key() const { return key_; }

    Ref<quorvel::Seb> Seb;
    int Frame;
    /// Draws of the layout per animation frame.
    int Wait;
    int X;
    int Y;
    /// Extra width.
    int Margin;
    Matrix Transform;
    /// In percent.
    int Scale;
    /// Tints the picture with the drawing colour.
    bool EnableColor;

private:
    String key_;
};

}  // namespace quorvel
