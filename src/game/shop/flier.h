// The fliers that advertise lotteries and goods.
#pragma once

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class DataPack;
class LotData;
class LotteryManager;
class Movie;
class SubForm;

/// What a window that hangs a flier keeps, reached as `form.State<FlierState>()`. The lottery window hangs one, and
/// since a window has one state, the lottery's own fields are kept here too.
struct FlierState {
    Vector<Array<int>> ropeShines;  ///< The glints on the ropes of the golden lottery's flier.
    Ref<Movie> movie_;              ///< Made when the flier first plays its movie.
    int movieWait_ = 0;             ///< Counts the banners shown since the movie; it plays again at 0.
    Ref<LotteryManager> lotMan_;    ///< The lottery window's boxes, ropes and lotteries.
    Ref<LotData> lot_;              ///< The lottery being drawn.
};

// The fliers that are a pack of a number.
inline constexpr int FLIER_GOLDEN_LOTTERY = 1;
inline constexpr int FLIER_PARTNER_GAME = 2;

/// `y` is its top. With several fliers in `dataList`, which may be null, it has arrows to page through them.
void DrawFlier(SubForm& form, Graphics& g, int y, const Ref<DataPack>& data, int frame,
               const Vector<Ref<DataPack>>& dataList);
/// The finish step of a window that hangs a flier: it disposes of the flier's movie.
void ReleaseFlierMovie(SubForm& form);

}  // namespace game
