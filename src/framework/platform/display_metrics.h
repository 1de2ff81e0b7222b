// The facts of the device's display.
#pragma once

namespace quorvel::DisplayMetrics {

/// 1 at 160 dots per inch.
inline float Density = 1.0f;
inline int DensityDPI = 160;

/// At the resolution that the application renders in.
inline int HeightPixels = 0;
inline int WidthPixels = 0;

/// The density for fonts.
inline float ScaledDensity = 1.0f;
inline float XDPI = 160.0f;
inline float YDPI = 160.0f;

void Update();

}  // namespace quorvel::DisplayMetrics
