// Links to the store pages of this game and of the maker's others.
#pragma once

#include "runtime/runtime.h"

namespace game {

/// The value of an `ID_APPLINK` area that leads to the club's page; any other is a product id.
inline constexpr int APPLINK_CLUB = 1000;

/// The package of the game that the seasonal guest comes from.
String GetPartnerPackage();

void OpenStorePage(const String& package);
/// This game's own page, for an update.
void OpenOwnStorePage();
/// Leaves for the update when the player agrees to one: saves at once, opens this game's page and closes every form.
void LeaveForNewVersion();
/// The page of an app that a facility advertises, tagged with this game and the facility; the same tag for any app.
String GetFacilityStorePage(const String& package);
void OpenFacilityStorePage(const String& package);

}  // namespace game
