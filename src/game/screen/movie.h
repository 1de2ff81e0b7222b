// Movie: the short clip on a lottery's flyer, played from numbered pictures.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class Image;
}  // namespace quorvel

namespace game {

class Movie : public Object {
public:
    static constexpr int START = 1;
    static constexpr int END = 60;
    static constexpr int WAIT = 3;  ///< Black frames before it starts again.

    /// Advances by the time that has passed; true when a loop has just ended.
    bool Update();
    /// Updates, and draws 117 x 66 pixels from (x + 4, y).
    bool Draw(Graphics& g, int x, int y);
    void Dispose();
    /// The number of the picture on show, 0 for none. Only the tests read it: nothing of the game asks.
    int Picture() const { return picture_; }

private:
    float frame_ = START;
    Ref<Image> image_;
    int picture_ = 0;  ///< Which frame `image_` shows.
    int64_t lastTime_ = 0;
};

}  // namespace game
