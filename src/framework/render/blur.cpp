// A four-tap cone blur at a quarter of the resolution.
#include "framework/render/blur.h"

#include "host/renderer.h"

namespace quorvel::Blur {
namespace {

constexpr int REDUCTION = 4;
constexpr float REDUCTION_TAP_OFFSET = 1.0f;
constexpr float FIRST_TAP_OFFSET = 0.1f;

Ref<host::RenderTarget> Smooth(host::RenderTarget& source, int width, int height, float tapOffset) {
    const auto result =
        Make<host::RenderTarget>(width, height, host::TextureFormat::ARGB32, host::TextureFilter::Bilinear);
    host::Blit(source, *result, tapOffset);
    return result;
}

}  // namespace

void Apply(host::RenderTarget& target, int iterations, float blurSpread) {
    const int width = target.GetWidth() / REDUCTION;
    const int height = target.GetHeight() / REDUCTION;
    Ref<host::RenderTarget> buffer = Smooth(target, width, height, REDUCTION_TAP_OFFSET);
    // With 0 or fewer iterations the loop is skipped, and the reduced copy is simply enlarged
    // again.
    for (int i = 0; i < iterations; ++i) {
        // A spread of 0.5 gives the offsets 0.1, 0.6 and 1.1. The old buffer is let go only by the
        // assignment, after `Smooth` has read it, so each source outlives its blit.
        buffer = Smooth(*buffer, width, height, FIRST_TAP_OFFSET + static_cast<float>(i) * blurSpread);
    }
    host::Blit(*buffer, target);
}

}  // namespace quorvel::Blur
