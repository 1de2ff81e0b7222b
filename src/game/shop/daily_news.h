// What the daily notice board has to tell, and the fliers that may hang beneath it.
#pragma once

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace game {

class DataPack;

/// With markup; empty when there is no news.
String MakeDailyNews();

/// The option of each pack is its weight in the draw. The golden lottery counts as seen from now on.
Vector<Ref<DataPack>> CollectFliers();

}  // namespace game
