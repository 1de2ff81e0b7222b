// The fliers that advertise lotteries and goods.
#pragma once

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class DataPack;
class SubForm;

// The fliers that are a pack of a number.
inline constexpr int FLIER_GOLDEN_LOTTERY = 1;
inline constexpr int FLIER_PARTNER_GAME = 2;

/// `y` is its top. With several fliers in `dataList`, which may be null, it has arrows to page through them.
void DrawFlier(SubForm& form, Graphics& g, int y, const Ref<DataPack>& data, int frame,
               const Vector<Ref<DataPack>>& dataList);

}  // namespace game
