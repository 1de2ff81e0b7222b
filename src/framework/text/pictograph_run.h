// PictographRun: a registered pictograph as one "<pic=key,frame,wait,x,y>" tag uses it.
#pragma once

#include <optional>

#include "framework/text/pictograph.h"
#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class Sprite;

class PictographRun {
public:
    /// Nothing for an unknown key. A parameter that is absent or no integer leaves the pictograph's own setting.
    static std::optional<PictographRun> Find(const Array<String>& parameters, int fontSize);

    /// The room that it takes in its line.
    int GetWidth() const;
    /// The unscaled width of the chosen frame's last picture.
    int GetSourceWidth() const;
    /// Picks the frame that an animation shows after that many draws.
    void Animate(int drawCount);
    /// The upper and the lower edge, measured from the top of the run.
    float GetTop() const;
    float GetBottom() const;
    void Draw(Graphics& g, float left, float top) const;

private:
    PictographRun(Ref<Pictograph> pictograph, const Array<String>& parameters, int fontSize);

    Seb& GetSeb() const { return *pictograph_->Seb; }
    int GetStillFrame() const;
    float GetOriginY() const;
    int Scaled(int length) const;
    void DrawSprite(Graphics& g, const Sprite& sprite, float x, float y) const;

    Ref<Pictograph> pictograph_;
    int frame_;
    int wait_;
    int x_;
    int y_;
    /// Pixels per twelfth of the font.
    float unit_;
};

}  // namespace quorvel
