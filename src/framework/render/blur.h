// The blur of an off-screen target.
#pragma once

#include "host/texture.h"

namespace quorvel::Blur {

/// Blurs the picture in place: it is reduced to a quarter, smoothed `iterations` times with taps that lie `blurSpread`
/// texels further apart each time, and enlarged again.
void Apply(host::RenderTarget& target, int iterations, float blurSpread);

}  // namespace quorvel::Blur
