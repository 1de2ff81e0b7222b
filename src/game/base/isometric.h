// The isometric projection between grid cells and map pixels.
#pragma once

#include "game/core/coordinates.h"

namespace game::app {

/// Half the width and height of a cell's diamond.
inline constexpr int ISOMETRIC_STEP_X = 30;
inline constexpr int ISOMETRIC_STEP_Y = 15;

constexpr int GetIsometricX(int xi, int yi, int stepX = ISOMETRIC_STEP_X) {
    return stepX * (xi - yi);
}

constexpr int GetIsometricY(int xi, int yi, int stepY = ISOMETRIC_STEP_Y) {
    return stepY * (xi + yi);
}

/// The top-left corner of the box around a cell's diamond, returned by value in place of the shared
/// `getIsometricView_tmp`.
constexpr Int2 GetIsometric(int xi, int yi) {
    return {GetIsometricX(xi, yi), GetIsometricY(xi, yi)};
}

/// The offsets run along the grid's axes; 15 of them cross one cell. Returned by value in place of the shared
/// `getCellCenter_tmp`.
constexpr Int2 GetCellCenter(int xi, int yi, int ofsx = 0, int ofsy = 0) {
    return {GetIsometricX(xi, yi) + (ofsx - ofsy) * 2 + ISOMETRIC_STEP_X,
            GetIsometricY(xi, yi) + ofsx + ofsy + ISOMETRIC_STEP_Y};
}

// The top view is the grid seen from above and unrotated: cell (xi, yi) lies at (60 xi, 30 yi).

constexpr int TransormTopViewX(int isoX, int isoY) {
    return isoX + 2 * isoY;
}

constexpr int TransormTopViewY(int isoX, int isoY) {
    return isoY - isoX / 2;
}

/// Returned by value in place of the shared `transormTopView_tmp`.
constexpr Int2 TransormTopView(int isoX, int isoY) {
    return {TransormTopViewX(isoX, isoY), TransormTopViewY(isoX, isoY)};
}

constexpr int TransormIsometricViewX(int topX, int topY) {
    return topX / 2 - topY;
}

constexpr int TransormIsometricViewY(int topX, int topY) {
    return (topY + topX / 2) / 2;
}

/// Returned by value in place of the shared `transormIsometricView_tmp`.
constexpr Int2 TransormIsometricView(int topX, int topY) {
    return {TransormIsometricViewX(topX, topY), TransormIsometricViewY(topX, topY)};
}

}  // namespace game::app
