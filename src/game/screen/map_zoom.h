// MapZoom: the zoom of the base's and the race's views onto their maps, in percent of the map's own size. It holds the
// bounds of the zoom, the dead zone of a pinch, and how much of the map a view shows.
#pragma once

#include <algorithm>

#include "runtime/runtime.h"

namespace game::MapZoom {

inline constexpr int FULL_SCALE = 100;
inline constexpr int SCALE_MAX = 200;
/// A pinch rests at full size over this much of its spread.
inline constexpr int PINCH_PADDING = 40;
/// The value of a pinch at which the view is largest.
inline constexpr int PINCH_MAX = SCALE_MAX + PINCH_PADDING;

/// A narrow view may zoom out further.
constexpr int GetScaleMin(int viewWidth) {
    constexpr int NARROW_VIEW = 240;
    return viewWidth <= NARROW_VIEW ? 60 : 75;
}

/// The map units that `points` of a view show at `scale`.
inline int GetShown(int points, int scale) {
    return Div(points * FULL_SCALE, scale);
}

/// Where the camera goes, on one axis, so that the centre of the view stays put while its shown size changes.
constexpr int KeepCentre(int camera, int shownBefore, int shownAfter) {
    return camera - (shownAfter - shownBefore) / 2;
}

/// The value of a pinch after `spread` more, from the smallest scale to `PINCH_MAX`. The wheel, which stands for two
/// fingers on this desktop, is its player's zoom, and a notch moves the pinch by only a few points: the wheel's pinch
/// leaves the dead zone at once, so that its first notch zooms, where a finger's rests at full size over the zone.
constexpr int Pinch(int value, int spread, int scaleMin, bool byWheel = false) {
    if (byWheel && value >= FULL_SCALE && value <= FULL_SCALE + PINCH_PADDING) {
        if (spread > 0) value = FULL_SCALE + PINCH_PADDING;
        if (spread < 0) value = FULL_SCALE;
    }
    return std::clamp(value + spread, scaleMin, PINCH_MAX);
}

/// The scale that the value of a pinch gives.
constexpr int GetPinchScale(int value) {
    return value <= FULL_SCALE ? value : std::max(value - PINCH_PADDING, FULL_SCALE);
}

}  // namespace game::MapZoom
