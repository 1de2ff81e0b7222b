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

// The pay day, as its window runs it

/// Frees every contract to be changed, and returns the sum of the fees.
int64_t BeginSponsorPay();

/// Books that sum and adds it to the money.
void CollectSponsorPay(int64_t total);

/// Satisfied sponsors give a reward and raise their fee, supplies are topped up, and the next period begins.
void SettleSponsorPay();

}  // namespace game::app
