// The warehouse window, as far as others steer it.
#pragma once

namespace game {

class SubForm;

/// Shows everything (0), or only the items, the parts or the kits.
void ChangeStoreWindow(SubForm& form, int type);

}  // namespace game
