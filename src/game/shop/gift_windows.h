// What the windows that hand over goods share: the count of a gift, and its delivery to the team.
#pragma once

namespace game {

class DataPack;

/// The first option of a gift; 1 when it has none.
int GetGiftCount(const DataPack& gift);

/// Puts a part, a kit or items into the warehouse, or their facilities into stock; a research subject becomes known.
void HandOver(const DataPack& gift);

}  // namespace game
