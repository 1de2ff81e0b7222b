// Character: a person of the game world, be it a driver, a mechanic, a fan or a passer-by.
#pragma once

#include <array>

#include "framework/base/vector.h"
#include "game/core/base_data.h"
#include "game/core/records/skill_script.h"

namespace game {

class CarData;
class DataPack;
class PartsData;
class SkillData;
class TeamData;
class TrainingData;

/// One line of "charas.txt" with that person's life in this game, or the visiting driver of another player.
class Character : public BaseData {
public:
    static constexpr int FLAG_INIT_FIND = 1;
    static constexpr int FLAG_INIT_MEMBER = 2;
    static constexpr int FLAG_DRIVER = 4;
    static constexpr int FLAG_MECHANIC = 8;
    /// May be recruited.
    static constexpr int FLAG_EMPLOY = 16;
    static constexpr int FLAG_PASSER = 32;
    static constexpr int FLAG_WORKER = 64;
    /// Collects fans and brings gifts.
    static constexpr int FLAG_AUDIENCE = 128;
    /// Statuses, level and the like are never saved.
    static constexpr int FLAG_SPECIAL = 256;
    static constexpr int FLAG_BASE = 512;
    /// The hope is always the table's.
    static constexpr int FLAG_FORCE_AUDIENCE = 1024;
    /// Plays in the advertising band.
    static constexpr int FLAG_CHINDON = 2048;
    static constexpr int FLAG_BRISEL = 4096;

    /// A free slot, a person of the table, and a visitor.
    static constexpr int TYPE_RECYCLE = -1;
    static constexpr int TYPE_NORMAL = 0;
    static constexpr int TYPE_CREATE = 1;

    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    static constexpr int GENDER_MALE = 0;
    static constexpr int GENDER_FEMALE = 1;
    static constexpr std::array GENDERNAMES{"男", "女"};

    static constexpr int STATUS_STR = 0;
    static constexpr int STATUS_AGI = 1;
    static constexpr int STATUS_TEC = 2;
    static constexpr int STATUS_INT = 3;
    static constexpr int STATUS_ANALYSIS = 4;
    static constexpr int STATUS_CHR = 5;
    static constexpr int STATUS_END = 6;
    static constexpr std::array MAIN_STATUS{STATUS_STR, STATUS_AGI,      STATUS_TEC,
                                            STATUS_INT, STATUS_ANALYSIS, STATUS_CHR};
    static constexpr std::array STATUSNAME{"筋力", "俊敏", "技術", "ＩＱ", "分析", "魅力"};
    /// What each status does for a driver and for a mechanic; null for nothing.
    static constexpr std::array<std::array<const char*, 2>, STATUS_END> STATUSEXPLAIN{{
        {"速度ｱｯﾌﾟ", "ﾃｽﾄ走行"},
        {"加速ｱｯﾌﾟ", "修理速度"},
        {"ｶｰﾌﾞｱｯﾌﾟ", "開発力"},
        {"経験値", "新車設計"},
        {"解析力", "風洞実験"},
        {"宣伝力", nullptr},
    }};
    /// The range of starting values for each grade of a status, both ends included.
    static constexpr std::array<std::array<int, 2>, 12> AUTOSTATUS_TABLE{{{5, 10},
                                                                          {10, 23},
                                                                          {23, 36},
                                                                          {36, 49},
                                                                          {49, 62},
                                                                          {62, 78},
                                                                          {78, 88},
                                                                          {88, 101},
                                                                          {101, 114},
                                                                          {114, 127},
                                                                          {127, 140},
                                                                          {140, 153}}};

    static constexpr int TENSION_VERY_BAD = 0;
    static constexpr int TENSION_BAD = 1;
    static constexpr int TENSION_NORMAL = 2;
    static constexpr int TENSION_GOOD = 3;
    static constexpr int TENSION_VERY_GOOD = 4;
    static constexpr std::array TENSIONNAMES{"絶不調", "不調", "普通", "好調", "絶好調"};
    /// The change to every status, in percent.
    static constexpr std::array TENSIONVALUES{-20, -10, 0, 10, 20};

    static constexpr int AURA_BLUE = 0;
    static constexpr int AURA_RED = 1;
    static constexpr int AURA_SILVER = 2;
    static constexpr int AURA_GOLD = 3;
    static constexpr int AURA_RAINBOW = 4;
    static constexpr int AURA_END = 5;

    /// The columns of `AURAPARAM`, the strength of each aura's effects.
    static constexpr int AURAP_TRAINING_UP = 0;
    static constexpr int AURAP_TRAINING_MAX = 1;
    static constexpr int AURAP_ARBEIT = 2;
    static constexpr int AURAP_DEVELOP = 3;
    static constexpr int AURAP_SETUP = 4;
    static constexpr int AURAP_RACE = 5;
    static constexpr std::array<std::array<int, 6>, AURA_END> AURAPARAM{{
        {240, 140, 400, 110, 50, 10},
        {260, 160, 600, 115, 60, 15},
        {280, 180, 800, 120, 70, 20},
        {300, 200, 1000, 125, 80, 25},
        {300, 200, 1000, 130, 80, 30},
    }};

    /// What an aura is spent on.
    static constexpr int USEAURA_TRAINING = 0;
    static constexpr int USEAURA_DEVELOP = 1;
    static constexpr int USEAURA_SETUP = 2;
    static constexpr int USEAURA_RACE = 3;
    static constexpr int USEAURA_END = 4;

    static constexpr int RACEAURA_SPEED = 150;
    static constexpr int RACEAURA_ACCEL = 1000;
    static constexpr int RACEAURA_CURVE = 500;

    /// The columns of `audienceGift_`: fans needed (-1 for any), item id (-1 for none), weight and count.
    static constexpr int GIFTPARAM_FAN = 0;
    static constexpr int GIFTPARAM_ITEM = 1;
    static constexpr int GIFTPARAM_WEIGHT = 2;
    static constexpr int GIFTPARAM_NUM = 3;
    static constexpr int GIFT_ROWS_MAX = 6;

    static constexpr int PLAYER_TEAM = 0;
    static constexpr int CONTRACT_DAYS = 7;
    static constexpr int SKILL_MAX = 2;
    static constexpr int UPLOAD_CODE = 0;
    /// Where `CheckLevelMax` begins; levels go on to `GetLevelMax`.
    static constexpr int LEVEL_MAX = 99;

    Character() = default;
    explicit Character(int id);
    explicit Character(const String& line);

    void Load(const String& line);

    // The record

    int GetTiming() override;
    bool CheckTerm() override;
    bool CheckNotFind() override;
    void NewGame() override;
    void Serialize(OutputStream& stream) override;
    void Deserialize(InputStream& stream) override;
    /// Links the person to a team, once the whole save is read.
    void DeserializeFinal();
    void SerializeUpload(OutputStream& stream) const;
    /// Makes this a visiting driver.
    void DeserializeUpload(InputStream& stream);

    /// Finds the person and runs the discovery script.
    void Find();
    void ChangeState(int state);

    bool IsDriver() const { return Check(FLAG_DRIVER); }
    bool IsMechanic() const { return Check(FLAG_MECHANIC); }
    bool IsStaff() const { return Check(FLAG_DRIVER | FLAG_MECHANIC); }
    bool IsInPlayerTeam() const { return GetTeamId() == PLAYER_TEAM; }
    /// -1 without a team.
    int GetTeamId() const;
    /// The index of the person's crew, or -1.
    int GetGroup() const;
    int GetColor() const;
    String GetOrganization() const;
    void AddRaceRecord(int entry, int circuit, int rank);

    // Recruitment

    /// Negative for somebody who brings money.
    int GetContractCost() const;
    int GetReContractCost() const;
    /// Whether the team's rank lets the person be offered.
    bool CheckOfferPass() const;
    /// Whether the recruitment list shows the person.
    bool CheckOfferList() const;
    bool CheckOffer() const { return isOffer_; }
    void AddOfferList();

    // Growth

    /// With the bonus of skills.
    int GetStatus(int statusId) const;
    int GetDrivePower() const;
    /// Makes up the statuses and skills that the table leaves open, for the `index`th weakest of `max` people.
    void ResetInitialStatus(int index, int max);
    void ResetLevelUpStatusRange();
    void LevelUp();
    /// -1 at the highest level.
    int GetNextExp() const;
    int GetLevelMax() const { return 150; }
    bool CheckLevelMax() const { return level_ >= LEVEL_MAX; }
    /// The experience that intelligence earns, flattened above `limit` unless that is -1.
    int GetExpInt(int limit) const;
    /// Negative for a paid job.
    int GetTrainingCost(const TrainingData& training) const;

    // Skills

    /// Opens the abilities of the person's own trade and closes the other's.
    void AcquireAbilities();
    /// The ids of the first `SKILL_MAX` known skills, in an array of the caller's own rather than one of three kept
    /// arrays that every call refills.
    Array<int> GetSkillSlots() const;
    /// `includeTeamSkill` adds the effect of items in use, for a member of the player's team.
    int GetSkillValue(SkillScript script, bool includeTeamSkill) const;
    int GetSkillValue(const SkillData& skill, bool includeTeamSkill) const;
    int GetSkillValue(const CarData& car, bool includeTeamSkill) const;
    int GetSkillValue(const PartsData& parts, bool includeTeamSkill) const;
    /// Whether enough time has passed for the skill to fire again.
    bool CheckPutInterval(const SkillData& skill) const;

    // Energy and tension

    int GetEnergyMax() const;
    /// The maximum that the person will have at `level`.
    static int GetEnergyMax(int level);
    /// Milliseconds per point.
    int64_t GetEnergyHealTime() const { return 60'000; }
    void UpdateEnergy();
    /// The tension at an angle of the wave, in degrees.
    static int GetTension(float r);
    void AddTensionR(float r);
    /// Starts an hour's boost of `v` steps.
    void AddTensionRevise(int v);
    /// Moves the wave to where it stands `v` steps higher.
    void TensionUp(int v);

    // Aura

    int GetAuraLevelBase() const;
    /// Raises the aura shown, or queues one for `wait` ticks; -1 leaves level or wait to the rules.
    void PutAura(bool bonus, int wait);
    void PutAura(int level, bool bonus, int wait);
    /// Spends the aura shown on a `USEAURA_`.
    void UseAura(int type);
    int GetAuraBufMax() const { return 1'000'000; }

    // Fans and gifts

    int GetFansMax() const { return audienceMax_; }
    int GetFanGaugeMax() const;
    int GetHope() const;
    /// Returns the fans gained.
    int FanUp();
    /// An item whose first option is its count, or null.
    Ref<DataPack> RandomGift();

    // The table line

    String name_;
    String omit_;
    int gender_ = GENDER_MALE;
    String home_;
    String alsoKnownAs_;
    String organization_;
    int head_ = 0;
    Array<int> body_;
    /// The style of speech.
    int talk_ = 0;
    int headHeight_ = 0;
    /// -1 for the team's colour.
    int color_ = 0;
    int capHeight_ = 0;
    bool capCut_ = false;
    int firstCost_ = 0;
    /// The team rank from which the person is offered.
    int recruitEnv_ = 0;
    int firstLevel_ = 0;
    int potential_ = 0;
    /// Values, grades from 0 to 9, or all 0 to have them made up.
    Array<int> statusInit_;
    Array<int> firstSkills_;
    int firstAudienceHope_ = 0;
    int audienceMax_ = 0;
    /// The gift for the last fan: item id (-1 for none) and count.
    Array<int> audienceCompGift_;
    Array<Array<int>> audienceGift_;
    int timing_ = 0;
    /// The condition of discovery, and the actions on discovery, full fans, hire and lay-off.
    Array<Array<int>> termsScript_;
    Array<Array<int>> execsScript_;
    Array<Array<int>> fanScript_;
    Array<Array<int>> employScript_;
    Array<Array<int>> layoffScript_;
    String employComment_;
    String layoffComment_;

    // The state of this game

    int type_ = TYPE_NORMAL;
    int state_ = STATE_UNFINDED;
    bool new_ = false;
    Array<int> status_;
    /// What training has added to each status.
    Array<int> trainingStatus_;
    /// The least and the most that a level adds to each status; not saved.
    Array<Array<int>> lvupStatusRange_;
    int exp_ = 0;
    int level_ = 0;
    /// The level has been raised toward the team's, which happens once.
    bool decideLevel_ = false;
    int energy_ = 0;
    /// The time from which the next point counts.
    int64_t energyHealTime_ = 0;

    Weak<TeamData> team_;
    /// Days left.
    int contract_ = 0;
    int64_t contractLastCheckTime_ = 0;
    int employCount_ = 0;
    bool isOffer_ = false;
    int64_t offerTime_ = 0;
    int64_t layoffWaitTime_ = 0;

    /// Rows of {entry * 10000 + circuit * 100 + rank, times}.
    Vector<Array<int>> raceRecord_;
    int entryCount_ = 0;
    int entryWin_ = 0;
    int sponsorPoint_ = 0;
    int prizeTotal_ = 0;
    /// Familiarity, by circuit id.
    Array<int> circuitLearning_;

    int audienceHope_ = 0;
    int fans_ = 0;
    int fanGauge_ = 0;
    int totalGift_ = 0;
    bool fansComplete_ = false;
    /// How often each gift row was given.
    Array<int> giftCount_ = Array<int>(GIFT_ROWS_MAX);

    /// The aura shown (-1 for none), and the charge toward the next.
    int auraLevel_ = 0;
    int auraBuf_ = 0;
    /// The aura that appears after a wait in ticks; -1 for none.
    int delayAuraLevel_ = 0;
    int delayAuraWait_ = 0;
    /// The aura being spent; its type is -1 for none.
    int useAuraType_ = 0;
    int useAuraLevel_ = 0;
    int useAuraFrame_ = 0;

    /// By skill id: -1 when the person lacks it, 0 when it is known but not learned.
    Array<int> skillLevels_;
    Array<int64_t> lastPutSkillTime_;
    /// The skill that fires after a delay in ticks; -1 for none.
    int reservePutSKillId_ = 0;
    int reservePutSkillDelay_ = 0;

    int tension_ = TENSION_NORMAL;
    /// The angle of the wave, in degrees.
    float tensionR_ = 0;
    int tensionReviseValue_ = 0;
    int64_t tensionReviseTime_ = 0;

private:
    /// Seeds the picks that must be the same for this person in every game.
    int GetPersonalSeed() const { return name_.HashCode() + id_; }
    void ResetSkills();
    void PickFirstSkills();

    /// The team's id, between `Deserialize` and `DeserializeFinal`. Each record keeps its own rather than queueing
    /// it in one queue for all: a load that fails before its records are finalised would leave its ids in such a
    /// queue, to be handed to the records of the next load.
    int savedTeamId_ = -1;
};

}  // namespace game
