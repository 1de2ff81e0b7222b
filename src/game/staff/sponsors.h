// The team's contracts with sponsors, each held by one publicity building.
#pragma once

#include "runtime/runtime.h"

namespace game {
class Building;
class SponsorData;
}  // namespace game

namespace game::app {

/// Replaces any contract that the building holds.
void SponsorContract(SponsorData& sponsor, Building& publicity);

/// Does nothing for null.
void SponsorCancel(Ref<SponsorData> sponsor);

/// Sums the contracts' standing benefits into the save.
void UpdateSponsorBenefit();

/// In the order of their ids.
Array<Ref<SponsorData>> GetContractSponsors();

/// How many contracts the base can hold.
int GetSponsorSpace();

}  // namespace game::app
