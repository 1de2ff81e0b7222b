// The facts of the device's display.
#pragma once

namespace quorvel::DisplayMetrics {

/// 1 at 160 dots per inch.
inline float Density = 1.0f;

void Update();

}  // namespace quorvel::DisplayMetrics
