// What the tick does about drivers: their contracts, and an offer for a team that has none.
#include <algorithm>

#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/core/util.h"
#include "game/mainscreen/crew_steps.h"
#include "game/mainscreen/scripts.h"
#include "game/mainscreen/tick_steps.h"
#include "game/screen/form_text.h"
#include "game/screen/popup_messages.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

/// A driver whose cost is negative pays for the seat.
void CollectSeatMoney(const Ref<Character>& driver) {
    // A cost of -500 gives 500 to collect; a zero or positive cost ends the call on the next line.
    const int money = -driver->GetContractCost();
    if (money <= 0) return;
    app::AddPopupScriptBuffer({SCR_MONEY, money}, POPUP_CHARA,
                              app::MakeNoticeText("今日の持込金<co=0000c8><0></co>を振り込みました", YEN(money)),
                              driver, -1, POPUP_LENGTH, 0);
}

/// Not while the driver is alone with work that cannot be left.
void AskForRenewal(const Group& crew, const Character& driver) {
    if (crew.GetMemberNum() == 1 && crew.CheckWorkOccupy()) return;
    app::ExecEvent(EVENT_CONTRACT_OVER, driver.name_);
    const Ref<SubForm> window = Make<SubForm>(TYPE_RECONTRACT);
    window->list1_ = {driver.id_};
    app::Push(window);
}

// One driver is named, several are only counted, and an empty list adds no message.
void AnnounceRenewals(const Vector<Ref<Character>>& drivers) {
    if (drivers.Size() == 1) {
        app::AddPopupMessage(POPUP_CHARA, LT("明日は<co=000080><0></co>選手の契約更新", drivers[0]->name_));
    } else if (drivers.Size() > 1) {
        app::AddPopupMessage(POPUP_CHARA, LT("明日は所属ドライバー<0>名の契約更新です", drivers.Size()));
    }
}

// Free means a team id of -1. The list can hold null entries, so that check comes first and accept
// may rely on a real driver.
Vector<Ref<Character>> GetFreeDrivers(bool (*accept)(const Character&)) {
    Vector<Ref<Character>> drivers;
    for (const Ref<Character>& chara : App().characters_) {
        if (chara && chara->Check(Character::FLAG_DRIVER) && chara->GetTeamId() == -1 && accept(*chara)) {
            drivers.Add(chara);
        }
    }
    return drivers;
}

bool IsAffordable(const Character& driver) {
    return driver.state_ != Character::STATE_UNFINDED && app::CheckMoney(driver.GetContractCost());
}

bool HasOffered(const Vector<Ref<Character>>& drivers) {
    return std::ranges::any_of(drivers.List(), [](const Ref<Character>& driver) { return driver->isOffer_; });
}

}  // namespace

// Each crew's driver is handled once per calendar day. A contract of 2 drops to 1, which collects
// seat money and announces tomorrow's renewal; the next day it drops to 0 and the renewal window
// opens instead. A gap of several days takes off only one, since the test merely asks whether the
// day differs.
void UpdateContracts() {
    const int64_t now = app::GetTimeMillis();
    Vector<Ref<Character>> endingTomorrow;
    for (const Ref<Group>& crew : App().groups_) {
        const Ref<Character> driver = crew->GetDriver();
        if (!driver || GetDayStart(driver->contractLastCheckTime_) == GetDayStart(now)) continue;

        // Stamped before anything else, so that the later ticks of the same day skip this driver.
        driver->contractLastCheckTime_ = now;
        if (driver->contract_ > 0) driver->contract_--;
        if (driver->contract_ == 1) endingTomorrow.Add(driver);
        if (driver->contract_ > 0) {
            CollectSeatMoney(driver);
        } else {
            AskForRenewal(*crew, *driver);
        }
    }
    // Stands after the loop so that several drivers share one message.
    AnnounceRenewals(endingTomorrow);
}

// Works in two stages. While no affordable driver has an offer, a random one of them gets it. Once
// one has, a driver who passes CheckOfferPass may follow, provided none of that group has an offer
// yet.
void OfferMissingDriver() {
    if (HasDriver()) return;
    const Vector<Ref<Character>> affordable = GetFreeDrivers(IsAffordable);
    // An empty list counts as not offered and also leaves here, hence the check before the random
    // draw.
    if (!HasOffered(affordable)) {
        if (!affordable.IsEmpty()) affordable[Util::Random(affordable.Size())]->AddOfferList();
        return;
    }

    const Vector<Ref<Character>> willing = GetFreeDrivers([](const Character& each) { return each.CheckOfferPass(); });
    if (willing.IsEmpty() || HasOffered(willing)) return;
    // The smallest offerTime_ wins, and the first in the list on a tie. The list is known to hold
    // a driver by now, so the iterator can be dereferenced.
    const auto offerTime = [](const Ref<Character>& driver) { return driver->offerTime_; };
    (*std::ranges::min_element(willing.List(), {}, offerTime))->AddOfferList();
}

}  // namespace game
