/*
 * Works out the owner's special skill on the team's people, cars and stock. GatherParticipants
 * lists the people, GetSkillRefusal tells whether a skill can be used, and UseOwnerSkill passes it
 * to the function that does the work. Experience, energy, mood and durability change at once in
 * the shared app data, while money, research data and items are only put into the outcome as
 * packs. Skills that work on people also mark in the participant list whom they reached.
 */
#include "game/staff/owner_skill.h"

#include <array>

#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/save_slots.h"
#include "game/core/util.h"
#include "game/screen/form_text.h"
#include "game/staff/group.h"
#include "game/staff/random_prizes.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

/// The places around the owner, {x, row}, nearest first.
constexpr std::array<std::array<int, 2>, 28> PLACES{{
    {-1, 0}, {1, 0}, {-2, 0}, {2, 0}, {-3, 0}, {3, 0},                   //
    {-1, 1}, {1, 1}, {-2, 1}, {2, 1}, {-3, 1}, {3, 1}, {-4, 1}, {4, 1},  //
    {-1, 2}, {1, 2}, {-2, 2}, {2, 2}, {-3, 2}, {3, 2},                   //
    {-1, 3}, {1, 3}, {-2, 3}, {2, 3}, {-3, 3}, {3, 3}, {-4, 3}, {4, 3},  //
}};
/// Beyond the table, people stand in further rows of the last row's width.
constexpr int LAST_ROW_WIDTH = 8;
constexpr int FIRST_FURTHER_ROW = 4;

constexpr int LEVELS = 3;
// In this table and those below, the entries stand for levels 1, 2 and 3 and are read through
// GetLevelValue.
constexpr std::array<int, LEVELS> POWER_BASE{50, 110, 180};
constexpr std::array<int, LEVELS> COOKING_PERCENT{30, 65, 100};
constexpr std::array<int, LEVELS> CONCERT_SHARE{30, 45, 60};
constexpr std::array<int, LEVELS> ITEMS_FOUND{1, 2, 4};
constexpr std::array<int, LEVELS> REPAIR_PERCENT{25, 50, 100};

constexpr const char* BLUE = "<co=60,100,200>";
constexpr const char* END_BLUE = "</co>";

// Past the table, places alternate left and right and move outward, eight to a row. Index 28 gives
// x -1 in row 4, index 31 gives x 2 in row 4, and index 36 begins row 5.
std::array<int, 2> GetPlace(int index) {
    if (index < std::ssize(PLACES)) return PLACES[index];
    const int further = index - std::ssize(PLACES);
    const int slot = further % LAST_ROW_WIDTH;
    const int x = (slot / 2 + 1) * (slot % 2 == 0 ? -1 : 1);
    return {x, FIRST_FURTHER_ROW + further / LAST_ROW_WIDTH};
}

// A level out of range is taken as the nearest one, so 0 reads the first entry.
int GetLevelValue(const std::array<int, LEVELS>& values, int level) {
    return At(values, std::clamp(level, 1, LEVELS) - 1);
}

/// The team's rank as the skills weigh it.
int GetRankWeight() {
    // Rank 1 weighs 0; rank 100 and above weigh 99.
    return std::min(SaveInt(SAVEI_RANK) - 1, 99);
}

// Adds 0 to 19 percent of the base by chance, rounded down. At level 2 a draw of 10 gives 110 + 11
// = 121.
int GetPower(int level) {
    const int base = GetLevelValue(POWER_BASE, level);
    const int luck = Util::Random(20);
    return base + base * luck / 100;
}

Character& PersonOf(const SkillParticipant& participant) {
    return *App().characters_[participant.character];
}

Ref<DataPack> ItemPack(int item, int count) {
    return Make<DataPack>(App().itemData_[item])->SetNum(count);
}

// The amount depends on the team's rank and not on the skill level. A rank weight of 29 gives 58 +
// 126 + 100 = 284 points, and each person gets all of it, not a share.
SkillOutcome Coach(std::vector<SkillParticipant>& participants) {
    const int b = GetRankWeight();
    const int experience = 2 * b + 15 * b * b / 100 + 100;
    for (SkillParticipant& participant : participants) {
        Character& person = PersonOf(participant);
        const int before = person.level_;
        person.exp_ += experience;
        // Only the level rises here: the level-up windows that follow roll and add the statuses.
        for (int next = person.GetNextExp(); next != -1 && person.exp_ >= next; next = person.GetNextExp()) {
            // The level is paid for before the next price is read, so one coaching can give
            // several levels. What is left stays in exp_, and a price of -1 ends the climb.
            person.exp_ -= next;
            person.level_++;
        }
        participant.reaction = person.level_ - before;
        participant.affected = true;
    }
    const String args = Concat(static_cast<int>(participants.size()), "\t", experience);
    return {LT("<0>人への指導が成功し、\n<co=60,100,200><1>P</co>の経験が積めました!!", args), {}, experience};
}

// A rank weight of 10 and a power of 55 give 25,000 * 55 / 100 = 13,750 before GetRoundValue.
SkillOutcome ManageAssets(int level) {
    const int64_t b = GetRankWeight();
    const int64_t money = Util::GetRoundValue(((50 * b + 1000) * b + 10000) * GetPower(level) / 100);
    return {LT("資産を運用して\n<co=60,100,200><0></co>儲かりました!!", YEN(money)),
            {ItemPack(ItemData::ID_MONEY, static_cast<int>(money))},
            -1};
}

SkillOutcome Research(int level) {
    const int data = Util::GetRoundValue((2 * GetRankWeight() + 50) * GetPower(level) / 100);
    return {LT("自由研究に励み\n<pic=pt>研究データを<co=60,100,200><0>P</co>\n発見しました!!", data),
            {ItemPack(ItemData::ID_POINT, data)},
            -1};
}

SkillOutcome Cook(int level, std::vector<SkillParticipant>& participants) {
    const int percent = GetLevelValue(COOKING_PERCENT, level);
    for (SkillParticipant& participant : participants) {
        Character& person = PersonOf(participant);
        const int max = person.GetEnergyMax();
        // The percentage is of the maximum, not of what is missing. With a maximum of 200, 30
        // percent adds 60, so 150 ends at the cap of 200.
        person.energy_ = std::min(person.energy_ + max * percent / 100, max);
        participant.affected = true;
    }
    return {LT("美味しい料理を食べて\n気力が<co=60,100,200><0>%</co>回復しました!!", percent), {}, percent};
}

/// Each position swapped with a random one, then the drivers moved ahead of the mechanics.
void ShuffleAudience(std::vector<SkillParticipant>& participants) {
    for (int index = 0; index < std::ssize(participants); index++) {
        const int other = Util::Random(static_cast<int>(participants.size()));
        std::swap(participants[index], participants[other]);
    }
    // The stable partition keeps the random order within each trade. GiveConcert takes its
    // listeners from the front, so mechanics are reached only after the drivers.
    std::ranges::stable_partition(participants,
                                  [](const SkillParticipant& participant) { return PersonOf(participant).IsDriver(); });
}

SkillOutcome GiveConcert(int level, std::vector<SkillParticipant>& participants) {
    constexpr std::array<const char*, LEVELS> TEXTS{
        "演奏会を開き、\n<co=60,100,200><0>人</co>の気分が上向きました!!",
        "中規模な演奏会を開き、\n<co=60,100,200><0>人</co>の気分が上向きました!!",
        "大規模な演奏会を開き、\n<co=60,100,200><0>人</co>の気分が上向きました!!",
    };
    const int count = static_cast<int>(participants.size());
    // Seven people at level 2 give 315 / 100 = 3 listeners. The minimum is 1 even for an empty
    // audience, which is why the loops below test count as well.
    const int listeners = std::max(count * GetLevelValue(CONCERT_SHARE, level) / 100, 1);
    const int change = std::clamp(level, 1, LEVELS);
    ShuffleAudience(participants);
    for (int index = 0; index < listeners && index < count; index++) {
        SkillParticipant& participant = participants[index];
        PersonOf(participant).AddTensionRevise(change);
        participant.affected = true;
    }
    // Six listeners give one or two picks. The same person may be picked twice, so fewer may be
    // delighted than picks were made.
    const int delighted = std::max(Util::Random(listeners / 3 + 1), 1);
    for (int pick = 0; pick < delighted && count > 0; pick++) {
        const int index = Util::Random(std::min(listeners, count));
        participants[index].reaction = 1;
    }
    return {LT(At(TEXTS, change - 1), listeners), {}, change};
}

// Draws the kind first and then an item of that kind. SeekItems passes over a null result.
Ref<ItemData> FindRandomItem() {
    switch (Util::Random(3)) {
        case 1:
            return app::RandomChoiceSeed(false, false);
        case 2:
            return app::RandomChoiceBook(false, false, false);
        default:
            return app::RandomChoiceEgg(false, false, false, false);
    }
}

SkillOutcome SeekItems(int level) {
    SkillOutcome outcome;
    String names = "";
    const int count = GetLevelValue(ITEMS_FOUND, level);
    for (int index = 0; index < count; index++) {
        const Ref<ItemData> item = FindRandomItem();
        if (!item) continue;
        // Lays the names out two to a line: four finds read as A B, then C D on the next line.
        if (index == 2) names = names + "\n";
        if (index % 2 == 1) names = names + " ";
        names = Concat(names, BLUE, LT(item->name_), END_BLUE);
        outcome.packs.push_back(ItemPack(item->id_, 1));
    }
    outcome.text = Concat(names, "\n", LT("を手に入れました!!"));
    return outcome;
}

// Shared by Repair and HasRepairableCar, so the skill is refused by the same rule that Repair uses
// to skip a car.
bool IsRepairable(const Car& car) {
    return car.state_ != Car::STATE_DEVELOP && car.state_ != Car::STATE_DESTROY;
}

SkillOutcome Repair(int level) {
    const int percent = GetLevelValue(REPAIR_PERCENT, level);
    for (const Ref<Car>& car : App().garage_) {
        if (!car || !IsRepairable(*car)) continue;
        const int max = car->GetDurabilityMax();
        car->durability_ = std::min(car->durability_ + max * percent / 100, max);
    }
    return {LT("全ての車の耐久度が\n<co=60,100,200><0>%</co>回復しました!!", percent), {}, percent};
}

bool HasAnyMember() {
    return std::ranges::any_of(App().groups_, [](const Ref<Group>& crew) { return crew->GetMemberNum() > 0; });
}

bool HasAnyDriver() {
    return std::ranges::any_of(App().groups_, [](const Ref<Group>& crew) { return crew->driver_ != -1; });
}

bool HasRepairableCar() {
    return std::ranges::any_of(App().garage_, [](const Ref<Car>& car) { return car && IsRepairable(*car); });
}

}  // namespace

SkillScene& GetSkillScene(SubForm& form) {
    return form.State<SkillScene>();
}

// Goes through the crews twice so that the drivers come first and get the nearest places, since
// GetPlace goes by the position in this list.
std::vector<SkillParticipant> GatherParticipants() {
    std::vector<int> people;
    for (const Ref<Group>& crew : App().groups_) {
        if (crew->driver_ != -1) people.push_back(crew->driver_);
    }
    for (const Ref<Group>& crew : App().groups_) {
        for (const int mechanic : crew->mechanic_) {
            people.push_back(mechanic);
        }
    }
    std::vector<SkillParticipant> participants;
    for (int index = 0; index < std::ssize(people); index++) {
        const std::array<int, 2> place = GetPlace(index);
        participants.push_back(
            {.character = people[index], .placeX = place[0], .placeRow = place[1], .animation = Util::Random(100)});
    }
    return participants;
}

// Must run once per use, because a second call would grant the experience, energy or repair again.
SkillOutcome UseOwnerSkill(int skillId, int level, std::vector<SkillParticipant>& participants) {
    switch (skillId) {
        case SkillData::ID_COACHING:
            return Coach(participants);
        case SkillData::ID_ASSET_MAMAGE:
            return ManageAssets(level);
        case SkillData::ID_RESEARCHE:
            return Research(level);
        case SkillData::ID_COOKING:
            return Cook(level, participants);
        case SkillData::ID_CONCERT:
            return GiveConcert(level, participants);
        case SkillData::ID_SEEK_ITEM:
            return SeekItems(level);
        case SkillData::ID_REPAIR:
            return Repair(level);
        default:
            return {};
    }
}

// The gauge is checked first, so at level 0 the player hears about the gauge even when there are
// no people or cars either.
String GetSkillRefusal(int skillId, int level) {
    if (level == 0) return LT("ゲージが溜まってない為、\n特技は使用出来ません");
    const bool needsMembers = skillId == SkillData::ID_COACHING || skillId == SkillData::ID_CONCERT;
    if (needsMembers && !HasAnyMember()) return LT("メンバーがいません");
    if (skillId == SkillData::ID_COOKING && !HasAnyDriver()) return LT("ドライバーがいません");
    if (skillId == SkillData::ID_REPAIR && !HasRepairableCar()) return LT("修理可能な車がありません");
    return nullptr;
}

}  // namespace game
