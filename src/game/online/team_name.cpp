/*
 * Puts badge picture tags in front of a team name, platinum before gold, according to the stock of
 * the two badge items.
 */
#include "game/online/team_name.h"

#include "game/core/app_data.h"
#include "game/core/records/item_data.h"

namespace game::app {

String WithBadges(const String& name, bool gold, bool platinum) {
    return Concat(platinum ? "<pic=pltwpn>" : "", gold ? "<pic=gldwpn>" : "", name);
}

String GetTeamName(const String& name) {
    // One item is enough; a larger stock adds no further picture.
    const auto holds = [](int item) { return App().itemData_[item]->GetStock() >= 1; };
    return WithBadges(name, holds(ItemData::ID_GOLD_WAPPEN), holds(ItemData::ID_PLAT_WAPPEN));
}

String GetTeamName() {
    return GetTeamName(SaveString(SAVES_NAME));
}

}  // namespace game::app
