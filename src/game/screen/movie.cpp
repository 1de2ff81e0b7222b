/*
 * Plays a looping clip by elapsed time, holding one picture in memory at a time. `Draw` calls
 * `Update` itself, so calling both in one pass advances the clip twice. `Update` moves the frame
 * position and swaps the picture when its whole number changes; `Draw` then lays the black fade
 * over it.
 */
#include "game/screen/movie.h"

#include "framework/base/graph.h"
#include "framework/base/jsystem.h"
#include "framework/io/jar_inflater.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "framework/render/resource_manager.h"
#include "game/core/numbers.h"

namespace game {
namespace {

constexpr int TICK_MILLIS = 50;
constexpr int LONGEST_STEP_MILLIS = 1000;
constexpr int WIDTH = 117;
constexpr int HEIGHT = 66;
constexpr int HIDDEN_COLUMNS = 8;
constexpr float FADE_FRAMES = 3;

/// In frames a tick: the clip lingers in its middle.
float GetSpeed(float frame) {
    // At 20 ticks a second, about 6.7 and 5 pictures a second.
    constexpr float FAST = 0.3334f;
    constexpr float SLOW = 0.25f;
    return frame >= 35 ? Graph::Easing(SLOW, FAST, 5.0f, frame - 35, 0.0f)
                       : Graph::Easing(FAST, SLOW, 5.0f, frame - 16, 0.0f);
}

Ref<Image> LoadPicture(int frame) {
    const JarInflater archive("movie");
    return ResourceManager::LoadImage(archive.GetData("frame-" + app::Format(frame, 2, u'0') + ".png"));
}

}  // namespace

bool Movie::Update() {
    const int64_t now = JSystem::CurrentTimeMillis();
    // Without a picture, as at the start, in the black frames or after `Dispose`, a call counts as
    // one tick, so time spent away is not caught up.
    const int64_t elapsed =
        image_ && now > lastTime_ ? std::min<int64_t>(now - lastTime_, LONGEST_STEP_MILLIS) : TICK_MILLIS;
    frame_ += GetSpeed(frame_) * elapsed / TICK_MILLIS;
    lastTime_ = now;

    if (frame_ >= END + WAIT) {
        frame_ = START;
        return true;
    }
    const int whole = ToInt(frame_);
    if (image_ && picture_ == whole) return false;
    // Released before the next is loaded. If loading throws, no picture is set, and the next call
    // tries again.
    Dispose();
    if (whole < END) {
        image_ = LoadPicture(whole);
        picture_ = whole;
    }
    return false;
}

bool Movie::Draw(Graphics& g, int x, int y) {
    const bool ended = Update();
    if (image_) {
        g.DrawScaledImage(image_, x + 4, y, WIDTH, HEIGHT, HIDDEN_COLUMNS, 0, image_->GetWidth() - HIDDEN_COLUMNS,
                          image_->GetHeight());
    }
    const float black = frame_ > END / 2 ? Graph::Easing(0.0f, 255.0f, FADE_FRAMES, frame_ - (END - FADE_FRAMES), 0.0f)
                                         : Graph::Easing(255.0f, 0.0f, FADE_FRAMES, frame_, 0.0f);
    if (black >= 1) g.FillRect(x + 4, y, WIDTH, HEIGHT, Graphics::GetColorOfRGB(0, 0, 0, ToInt(black)));
    return ended;
}

// Keeps the frame position, so a later `Update` reloads and goes on from there.
void Movie::Dispose() {
    if (image_) image_->Dispose();
    image_ = nullptr;
    picture_ = 0;
}

}  // namespace game
