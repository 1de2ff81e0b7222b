// The facts of the device's display.
#pragma once

namespace quorvel::DisplayMetrics {

// The host's device reports one density and nothing else of its display, so on the device the others stand on it:
// `DensityDPI` is trunc(density x 160) in place of the display's bucket, `ScaledDensity` is the density itself (a
// desktop has no font scale of its own), and `XDPI` and `YDPI` are density x 160 in place of the physical dots per
// inch. Elsewhere they take the fixed values 1.6, 240 and 1.6.
// These start at the values of a 160-dpi display until `Update()` fills them at the application's start, once the
// host can answer.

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

/// Refreshes every value. A window has no bars, so its size is the same with and without full screen: the display's
/// real size, which a phone gives only from one release and in full screen, is never asked for, and no release
/// number is read.
void Update();

}  // namespace quorvel::DisplayMetrics
