// What the four shop windows share between their behaviour and their drawing.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class SubForm;

/// The title of a shop of type 92 to 95.
const char* GetShopTitle(int type);

void TYPE_CAR_SHOP_Draw(SubForm& form, Graphics& g);

}  // namespace game
