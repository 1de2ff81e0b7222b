// A crew's members, its car, its names and what the members can do together.
#include "game/staff/group.h"

#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/core/records/team_data.h"
#include "game/screen/form_text.h"
#include "game/staff/history.h"
#include "game/staff/soften.h"
#include "game/staff/time_manager.h"
#include "game/subwindow/base_calls.h"

namespace game {

namespace {

/// The leaders that are remembered for each phase of development.
constexpr int PHASE_LOG_LENGTH = 4;
// `Layoff` adds this to a time from `GetTimeMillis`, so it has to stay in milliseconds.
constexpr int64_t LAYOFF_WAIT = 3 * TimeManager::DAY;

void StartContract(Character& chara) {
    chara.contract_ = Character::CONTRACT_DAYS;
    chara.contractLastCheckTime_ = app::GetTimeMillis();
}

// Runs both when a driver is hired and when one is laid off, so no aura is carried from one crew
// into the next.
void DropAura(Character& driver) {
    driver.auraLevel_ = -1;
    driver.auraBuf_ = 0;
    driver.useAuraType_ = -1;
}

// Level outweighs the main statuses until their sums differ by more than 10,000: level 3 with 500
// points scores 30,500 and beats level 2 with 900, at 20,900.
int GetSeniority(const Character& mechanic) {
    int score = mechanic.level_ * 10'000;
    for (const int status : Character::MAIN_STATUS) {
        score += mechanic.GetStatus(status);
    }
    return score;
}

}  // namespace

Group::Group(int id) : id_(id), phaseLog_(PHASE_END) {
    for (Array<int>& leaders : phaseLog_) {
        leaders = Array<int>(PHASE_LOG_LENGTH, -1);
    }
    lastUpdateAuraTime_ = app::GetTimeMillis();
    lastPutAuraTime_ = lastUpdateAuraTime_;
}

int Group::GetMemberNum() const {
    return mechanic_.Size() + (driver_ != -1 ? 1 : 0);
}

// The driver, if there is one, comes first. `GetStatus` relies on that order to find the driver's
// value.
Array<Ref<Character>> Group::GetMembers() const {
    const Array<Ref<Character>> members(GetMemberNum());
    int next = 0;
    if (driver_ != -1) members[next++] = GetDriver();
    for (const int id : mechanic_) {
        members[next++] = App().characters_[id];
    }
    return members;
}

Ref<Character> Group::GetDriver() const {
    return driver_ != -1 ? App().characters_[driver_] : nullptr;
}

// Somebody already in the player's team only has the contract renewed: crew lists, energy,
// employment count and history stay as they are.
void Group::Emproy(Character& chara) {
    if (chara.IsInPlayerTeam()) {
        StartContract(chara);
        return;
    }
    if (chara.IsDriver()) {
        StartContract(chara);
        DropAura(chara);
        driver_ = chara.id_;
    } else if (chara.IsMechanic()) {
        mechanic_.Add(chara.id_);
    }
    chara.team_ = App().teamData_[Character::PLAYER_TEAM];
    chara.decideLevel_ = true;
    chara.energy_ = chara.GetEnergyMax();
    chara.employCount_++;
    App().history_->Employ(chara, *this);
}

// Returns false and changes nothing when the character is not in this crew. For a mechanic, the
// erasure itself is the test.
bool Group::Layoff(Character& chara) {
    if (chara.IsDriver()) {
        if (driver_ != chara.id_) return false;
        driver_ = -1;
        chara.contract_ = 0;
        chara.entryCount_ = 0;
        chara.entryWin_ = 0;
        DropAura(chara);
    } else if (std::erase(mechanic_.List(), chara.id_) == 0) {
        return false;
    }
    chara.team_ = nullptr;
    chara.isOffer_ = false;
    chara.layoffWaitTime_ = app::GetTimeMillis() + LAYOFF_WAIT;
    App().history_->Layoff(chara, *this);
    return true;
}

void Group::SetCar(Ref<Car> car) {
    // The same car again must not restart `carFrame_` or disturb the work in hand.
    if (car_.Get() == car.Get()) return;
    if (!car) {
        car_ = nullptr;
        return;
    }
    if (const int holder = app::GetCarGroup(car); holder != -1) {
        Group& other = *App().groups_[holder];
        // A repair ends while the other crew still holds the car; only then is the car taken away,
        // so that two crews never share it.
        if (other.mecWork_ == MECWORK_REPAIR) other.ResetWork(true);
        other.car_ = nullptr;
        app::ResetRoomObjects(holder);
    }
    car_ = std::move(car);
    carFrame_ = 0;
}

String Group::GetName() const {
    return GetName(App().groups_.Length() > 1);
}

String Group::GetName(bool number) const {
    const String name = LT("ｸﾞﾙｰﾌﾟ");
    return number ? Concat(At(HEADNAME, id_), En() ? " " : "", name) : name;
}

// Without a driver, the mechanic with the highest contract cost speaks, the earlier one on a tie.
// A cost of 0 or less is never chosen, so the result can be -1 even with mechanics present.
int Group::GetMainTalkChara() const {
    if (driver_ != -1) return driver_;
    int speaker = -1;
    int highestCost = 0;
    for (const int id : mechanic_) {
        const int cost = App().characters_[id]->GetContractCost();
        if (cost <= highestCost) continue;
        speaker = id;
        highestCost = cost;
    }
    return speaker;
}

// Null when the crew has neither mechanics nor a driver. On equal seniority the mechanic listed
// first is chief.
Ref<Character> Group::GetChiefMechanic() const {
    if (mechanic_.IsEmpty()) return GetDriver();
    const auto seniority = [](int id) { return GetSeniority(*App().characters_[id]); };
    return App().characters_[*std::ranges::max_element(mechanic_.List(), {}, seniority)];
}

int Group::GetStatus(int status, int /*auraType*/, const Ref<CarData>& car, bool tension) const {
    std::vector<int> values;
    for (const Ref<Character>& member : GetMembers()) {
        int value = member->GetStatus(status);
        // Only the driver's skill with the car counts, and tension then works on the raised value:
        // 200 with a skill value of 10 becomes 220, and a tension value of 20 makes it 264.
        if (car && member->id_ == driver_) value += value * member->GetSkillValue(*car, false) / 100;
        if (tension) value += value * At(Character::TENSIONVALUES, member->tension_) / 100;
        values.push_back(value);
    }
    // The driver is the crew's face, however charming a mechanic may be.
    const bool driverLeads = status == Character::STATUS_CHR && driver_ != -1;
    // With `driverLeads` set, the list holds at least the driver, so starting one further on stays
    // within it.
    std::stable_sort(values.begin() + (driverLeads ? 1 : 0), values.end(), std::greater());

    // The first counts a half, the second a third, and so on.
    int sum = 0;
    int divisor = 2;
    for (const int value : values) {
        sum += value / divisor++;
    }
    // Doubling lets a lone member count about in full. Values of 100, 60 and 40 give 50 + 20 + 10
    // = 80, so 160 goes into `Soften`.
    return Soften(2 * sum, 50);
}

int Group::GetDevelopmentPower(const Ref<CarData>& car, int auraType) const {
    return GetStatus(Character::STATUS_TEC, auraType, car, true) +
           GetStatus(Character::STATUS_STR, auraType, car, true) / 4;
}

// Neither tension nor the driver's skill with a car plays a part here, unlike in
// `GetDevelopmentPower`.
int Group::GetRepairSpeed(int auraType) const {
    return GetStatus(Character::STATUS_AGI, auraType, nullptr, false) +
           GetStatus(Character::STATUS_STR, auraType, nullptr, false) / 4;
}

int Group::GetAnalysys(int auraType) const {
    return GetStatus(Character::STATUS_ANALYSIS, auraType, nullptr, true);
}

int Group::GetCharm(int auraType) const {
    return GetStatus(Character::STATUS_CHR, auraType, nullptr, true);
}

}  // namespace game
