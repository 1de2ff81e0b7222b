/*
 * Signs and cancels sponsor contracts, and runs the pay day in three steps. A contract lives in
 * two places that must agree: the sponsor's `state_` and the `sponsor_` id of a publicity
 * building. The benefits in the save are derived from the contracted sponsors, so signing and
 * cancelling both end in `UpdateSponsorBenefit`. On a pay day, `BeginSponsorPay` returns the sum
 * that `CollectSponsorPay` takes, and `SettleSponsorPay` then closes the period.
 */
#include "game/staff/sponsors.h"

#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/data_lists.h"
#include "game/core/map.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/staff/delayed_scripts.h"
#include "game/staff/economy.h"
#include "game/staff/history.h"
#include "game/subwindow/script_runner.h"

namespace game::app {

namespace {

/// The sum of each `BENECON_`.
constexpr std::array FACILITY_BENEFIT_SLOTS{SAVEI_SPONSOR_MONEY, SAVEI_SPONSOR_POINT, SAVEI_SPONSOR_FUEL,
                                            SAVEI_SPONSOR_NITRO};

// The ticks until the first reward of a pay day is brought, and between two rewards.
constexpr int REWARD_DELAY = 20;
constexpr int REWARD_SPACING = 60;

/// The percentage of satisfaction that lasts beyond a pay day.
constexpr int SATISFACTION_KEPT = 90;

const Vector<Ref<Building>>& GetPublicityBuildings() {
    return App().mapFactory_->modelBuildings_[CHIP_PUBLICITY];
}

// `rewardsGet_` is the index of the next reward, so the caller must first check that it is still
// within `rewards_`.
void SendReward(SponsorData& sponsor, int delay) {
    const Array<int>& reward = sponsor.rewards_[sponsor.rewardsGet_];
    const ItemData& item = *App().itemData_[reward[SponsorData::REWARD_ITEM]];
    const int count = reward[SponsorData::REWARD_NUM];
    const String gift = count > 1 ? Concat(item.name_, " ", item.GetNumText(count)) : item.name_;

    // A sponsor's own script takes precedence; the shared event's script serves those without one.
    const bool hasOwnScript = sponsor.bonusScript_ && sponsor.bonusScript_.Length() > 0;
    const Script& script = hasOwnScript ? sponsor.bonusScript_ : App().eventData_[EVENT_SPONSOR_REWARDS]->execsScript_;
    SaveInt(SAVEI_TALK_CHARA) = sponsor.character_;
    AddDelayScript(script, Concat(sponsor.name_, "\t", sponsor.post_, "\t", gift), {sponsor.id_, sponsor.rewardsGet_},
                   delay);
    // Raised last, because the reward row and the script's arguments above both use the old index.
    sponsor.rewardsGet_++;
}

void RewardSatisfaction() {
    int delay = REWARD_DELAY;
    for (const Ref<SponsorData>& sponsor : GetContractSponsors()) {
        // The rewards are spaced out: three in one pay day come after 20, 80 and 140 ticks. A
        // sponsor with no rewards left still gains a level, but takes up no place in that
        // sequence.
        if (sponsor->satisfaction_ < sponsor->GetSatisfactionMax()) continue;
        sponsor->satisfaction_ = 0;
        // Nothing else raises the level: a met target does, and with it the fee, as the pay day's events announce.
        sponsor->satisfactionCount_++;
        if (sponsor->rewardsGet_ >= sponsor->rewards_.Length()) continue;
        SendReward(*sponsor, delay);
        delay += REWARD_SPACING;
    }
}

void TopUpSupply(const SponsorData& sponsor) {
    ItemData& item = *App().itemData_[sponsor.benefitContents_];
    // Where using the item leaves another one behind, the whole stock of that other item is taken
    // away with the delivery.
    if (item.useAfter_ != -1) {
        ItemData& empties = *App().itemData_[item.useAfter_];
        empties.SubStock(empties.GetStock());
    }
    // `benefitValue_` is a level to fill up to, not an amount to add: with a value of 10, a stock
    // of 4 gets 6 more and a stock of 12 is left alone.
    if (const int lack = sponsor.benefitValue_ - item.GetStock(); lack > 0) item.AddStock(lack);
    if (!CheckAlreadyEvent(EVENT_SPONSOR_SUPPLY_EXPL)) {
        SaveInt(SAVEI_TALK_CHARA) = sponsor.character_;
        ExecEvent(EVENT_SPONSOR_SUPPLY_EXPL, item.name_);
    }
}

}  // namespace

void SponsorContract(SponsorData& sponsor, Building& publicity) {
    // The old contract has to end while the building still names its sponsor; once `sponsor_` is
    // overwritten, the building no longer leads to it.
    SponsorCancel(publicity.GetSponsor());
    publicity.sponsor_ = sponsor.id_;
    sponsor.attention_ = 0;
    // Stays set until the next `BeginSponsorPay` or until the contract is cancelled.
    sponsor.cancelLock_ = true;
    sponsor.ChangeState(SponsorData::STATE_CONTRACT);
    App().history_->Sponsor(sponsor);
    UpdateSponsorBenefit();
}

void SponsorCancel(Ref<SponsorData> sponsor) {
    if (!sponsor) return;
    for (const Ref<Building>& building : GetPublicityBuildings()) {
        if (building->sponsor_ == sponsor->id_) building->sponsor_ = -1;
    }
    sponsor->attention_ = 0;
    sponsor->cancelLock_ = false;
    sponsor->ChangeState(SponsorData::STATE_FINDED);
    UpdateSponsorBenefit();
}

void UpdateSponsorBenefit() {
    // Every sum is rebuilt from zero, so repeated calls do not add up. Call this after a state
    // change, as only sponsors in `STATE_CONTRACT` count. Supply benefits are left out, being
    // delivered by `SettleSponsorPay`.
    SaveInt(SAVEI_SPONSOR_COMPOSE) = 0;
    for (const int slot : FACILITY_BENEFIT_SLOTS) {
        SaveInt(slot) = 0;
    }
    for (const Ref<SponsorData>& sponsor : GetContractSponsors()) {
        if (sponsor->benefitType_ == SponsorData::BENEFITTYPE_COMPOSE) {
            SaveInt(SAVEI_SPONSOR_COMPOSE) += sponsor->benefitValue_;
        } else if (sponsor->benefitType_ == SponsorData::BENEFITTYPE_FACILITY) {
            // `benefitContents_` is an index into the slots here, from 0 for money to 3 for nitro,
            // whereas for a supply it is an item id.
            SaveInt(At(FACILITY_BENEFIT_SLOTS, sponsor->benefitContents_)) += sponsor->benefitValue_;
        }
    }
}

Array<Ref<SponsorData>> GetContractSponsors() {
    return SelectRecords(App().sponsorData_,
                         [](const SponsorData& sponsor) { return sponsor.state_ == SponsorData::STATE_CONTRACT; });
}

int GetSponsorSpace() {
    // Occupied buildings count too, so this is the total and not what is free: three buildings
    // with one under construction give 2.
    const auto finished = [](const Ref<Building>& building) { return !building->isConstruct_; };
    return static_cast<int>(std::ranges::count_if(GetPublicityBuildings().List(), finished));
}

int64_t BeginSponsorPay() {
    int64_t total = 0;
    for (const Ref<SponsorData>& sponsor : Records(App().sponsorData_)) {
        // Unlocks every sponsor of the table, under contract or not.
        sponsor->cancelLock_ = false;
        if (sponsor->state_ == SponsorData::STATE_CONTRACT) total += sponsor->GetTotalPay();
    }
    return total;
}

void CollectSponsorPay(int64_t total) {
    AddReport(REPORTKIND_INCOME, REPORT_SPONSOR, total);
    AddMoney(total, true);
}

void SettleSponsorPay() {
    // Must come before the satisfaction is reduced below: a sponsor at 100 of 100 would otherwise
    // drop to 90 and miss the reward.
    RewardSatisfaction();
    for (const Ref<SponsorData>& sponsor : GetContractSponsors()) {
        if (sponsor->benefitType_ == SponsorData::BENEFITTYPE_SUPPLY) TopUpSupply(*sponsor);
    }
    for (const Ref<SponsorData>& sponsor : Records(App().sponsorData_)) {
        sponsor->attention_ = 0;
        // Rounds down, so 55 becomes 49 and 1 becomes 0. Sponsors just rewarded stand at 0 and
        // stay there.
        sponsor->satisfaction_ = sponsor->satisfaction_ * SATISFACTION_KEPT / 100;
    }
}

}  // namespace game::app
