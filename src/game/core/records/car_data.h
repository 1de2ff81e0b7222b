// CarData: a body model of the car catalogue, and the tables that say what each of a car's specs means.
#pragma once

#include <array>

#include "framework/base/vector.h"
#include "game/core/base_data.h"
#include "game/core/records/skill_script.h"

namespace quorvel {
class Image;
class Seb;
}  // namespace quorvel

namespace game {

class BodyStyleData;
class CarRecord;
class DriveData;
class ItemData;
class SkillData;
class SubForm;

/// One line of "carBodies.txt", with what the team has done with that body.
class CarData : public BaseData {
public:
    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    /// Found at the start of a game.
    static constexpr int FLAG_INIT_FIND = 1;
    static constexpr int FLAG_SHAKE = 2;
    /// The body, and its wreck, are painted in the team's colour.
    static constexpr int FLAG_PAINT = 4;
    static constexpr int FLAG_DAMAGED_PAINT = 8;
    static constexpr int FLAG_RANDOM = 16;
    static constexpr int FLAG_LAMP_FLUSH = 32;
    static constexpr int FLAG_HEADLIGHT = 64;
    static constexpr int FLAG_MOB = 128;
    static constexpr int FLAG_FREE_LOT = 256;
    static constexpr int FLAG_FLY = 512;
    static constexpr int FLAG_HIDE = 1024;
    static constexpr int FLAG_NO_TIRE = 2048;
    static constexpr int FLAG_SL = 4096;
    static constexpr int FLAG_TRANSFORM = 8192;
    static constexpr int FLAG_LEG = 16384;
    static constexpr int FLAG_NORMAL_BODY = 32768;
    static constexpr int FLAG_WING = 65536;

    /// How burning nitro shows: the car lifts off, or flashes one or three rotating lights.
    static constexpr int BOOSTTYPE_FLY = 0;
    static constexpr int BOOSTTYPE_PATLIGHT_SINGLE = 1;
    static constexpr int BOOSTTYPE_PATLIGHT_TRIPLE = 2;

    static constexpr int ID_SHOOTER = 35;
    static constexpr int ID_AIRPLANE = 37;
    static constexpr int ID_SUMOU = 51;
    static constexpr int ID_UFO = 53;
    static constexpr int ID_SAFETY = 54;
    static constexpr int ID_TAXI = 58;
    static constexpr int ID_BULLDOZER = 59;
    static constexpr int ID_HOVER = 60;
    static constexpr int ID_TOVIK = 64;
    static constexpr int ID_BRISEL = 66;
    static constexpr int ID_SANTA = 79;
    static constexpr int ID_KOINOBORI = 85;
    static constexpr int ID_MOON = 86;
    static constexpr int ID_HALLOWEEN = 87;
    static constexpr int ID_SHISHIMAI = 88;
    static constexpr int ID_DRAGON = 89;

    static constexpr int SPECK_DURABILITY = 0;
    static constexpr int SPECK_SPEED = 1;
    static constexpr int SPECK_ACCEL = 2;
    static constexpr int SPECK_CURVE = 3;
    static constexpr int SPECK_EXTENSION = 4;
    static constexpr int SPECK_NITRO_NUM = 5;
    static constexpr int SPECK_NITRO_CAP = 6;
    static constexpr int SPECK_MILEAGE = 7;
    static constexpr int SPECK_FUELRATIO = 8;
    static constexpr int SPECK_PUBLICITY = 9;
    static constexpr int SPECK_REPAIR = 10;
    static constexpr int SPECK_ANALYSIS = 11;
    static constexpr int SPECK_EXPERIENCE = 12;
    static constexpr int SPECK_DRIVE_ASSIST = 13;
    static constexpr int SPECK_BRAKE = 14;
    static constexpr int SPECK_GUARD = 15;
    static constexpr int SPECK_SLIPSTREAM = 16;
    static constexpr int SPECK_STARTDASH = 17;
    static constexpr int SPECK_DOWNFORCE = 18;
    static constexpr int SPECK_BOOST = 19;
    static constexpr int SPECK_GEAR = 20;
    static constexpr int SPECK_POWER = 21;
    static constexpr int SPECK_ONROAD = 22;
    static constexpr int SPECK_OFFROAD = 23;
    static constexpr int SPECK_WET = 24;
    static constexpr int SPECK_FROZEN = 25;
    static constexpr int SPECK_WEIGHT = 26;
    static constexpr int SPECK_COST = 27;
    static constexpr int SPECK_END = 28;

    static constexpr int SPECKFLAG_RANK = 1;
    /// Level and evolution bonuses are cut to a multiple of ten.
    static constexpr int SPECKFLAG_MONEY = 2;
    /// A percentage around 100.
    static constexpr int SPECKFLAG_RATIO = 4;
    static constexpr int SPECKFLAG_ROAD = 8;
    /// A drive's effect is added, is a percentage, or is a damped step up or down.
    static constexpr int SPECKFLAG_DRIVE_ADD = 16;
    static constexpr int SPECKFLAG_DRIVE_MUL = 32;
    static constexpr int SPECKFLAG_DRIVE_MUL2 = 64;
    /// Decided by the car's development.
    static constexpr int SPECKFLAG_RANDOM = 128;
    /// Stored in hundredths.
    static constexpr int SPECKFLAG_DECIMAL = 256;
    /// Grows with the level.
    static constexpr int SPECKFLAG_LEVEL = 512;
    /// A part's value replaces the body's.
    static constexpr int SPECKFLAG_SET = 1024;
    /// Shown with thousands separators.
    static constexpr int SPECKFLAG_COMMA = 2048;

    /// The columns of `SPECKPARAMS`: a full bonus is its base plus its ratio (in percent) of the body's value.
    static constexpr int SPECKPARAM_LV_BASE = 0;
    static constexpr int SPECKPARAM_LV_RATIO = 1;
    static constexpr int SPECKPARAM_EV_BASE = 2;
    static constexpr int SPECKPARAM_EV_RATIO = 3;
    static constexpr int SPECKPARAM_FLAG = 4;

    static const std::array<std::array<int, 5>, SPECK_END> SPECKPARAMS;
    /// The long and the short name of each spec.
    static const std::array<const char*, SPECK_END> SPECKNAMES;
    static const std::array<const char*, SPECK_END> SPECKNAMES2;

    static constexpr int TUNE_SPEED = 0;
    static constexpr int TUNE_ACCEL = 1;
    static constexpr int TUNE_CURVE = 2;
    static constexpr int TUNE_DURABILITY = 3;
    static constexpr int TUNE_END = 4;
    /// Tuning steps per kind.
    static constexpr int TUNEMAX = 10;

    static constexpr int GRADE_MAX = 3;
    static constexpr int LEVEL_HIGH = 30;

    /// The spec that each tuning kind raises.
    static constexpr std::array TUNESTATUS{SPECK_SPEED, SPECK_ACCEL, SPECK_CURVE, SPECK_DURABILITY};
    static constexpr std::array MAINSPECKS{SPECK_DURABILITY, SPECK_SPEED, SPECK_ACCEL, SPECK_CURVE};
    static constexpr std::array ROADSPECKS{SPECK_ONROAD, SPECK_OFFROAD, SPECK_WET, SPECK_FROZEN};
    static constexpr std::array EVOL_SPECKS{SPECK_SPEED, SPECK_ACCEL, SPECK_CURVE};
    static constexpr std::array DESIGNSPECKS{SPECK_SPEED, SPECK_ACCEL, SPECK_CURVE};

    /// The ending of a picture's file name, by grade.
    static constexpr std::array GRADEFILES{"", "_s", "_ss", "_sss"};
    /// Days of development, and the most research points that an analysis yields, by rank.
    static constexpr std::array DEVELOP_TIME{2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7};
    static constexpr std::array ANALYZE_DATA{20, 20, 30, 30, 40, 40, 55, 55, 70, 70, 90, 90};
    /// Research points and milliseconds to evolve, by present grade.
    static constexpr std::array EVOLUTION_COST{80, 250, 600};
    static constexpr std::array<int64_t, GRADE_MAX> EVOLUTION_TIME{3'600'000, 14'400'000, 36'000'000};

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit CarData(int id);
    /// `id` is the line's position; the line itself holds the model's id.
    CarData(int id, const String& src);

    void Load(const String& src);
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    // Discovery and sale

    void ChangeState(int state);
    /// Lets the body be tuned, which shows as new the first time: the step of `ChangeState` that starting a
    /// development and taking in a kit take too.
    void OpenTuning();
    /// Starts the sale of a shop body once its terms hold.
    void UpdateShopSale(bool popup);
    /// Neither opens a window: both return null.
    Ref<SubForm> Find(bool popup);
    Ref<SubForm> StartShopSale(bool popup);
    bool CheckAppearTerm() const;
    /// Whether the team has the rank and the technology levels asked for; false without an appear term.
    static bool CheckAppearTerm(bool isAppearTerm, int appearRank, const Array<int8_t>& appearTechnology);
    /// Notes the present as the time the grade was first owned, unless one is noted.
    void UpdateAcquireDate(int grade);
    bool CheckSpecialLotteryTerm() const;
    int64_t GetSpecialLotteryLastTerm() const { return specialLotLastDate_; }

    // Specs

    /// Whether the spec has one of the `SPECKFLAG_` bits: its row's `SPECKPARAM_FLAG` entry, read in one place.
    static bool HasSpeckFlag(int speckId, int flag) { return (At(SPECKPARAMS, speckId)[SPECKPARAM_FLAG] & flag) != 0; }
    /// The body's own value with the effect of `drive` (may be null); `develop` reads the development copy.
    int GetSpeck(int speckId, const Ref<DriveData>& drive, bool tune, bool develop) const;
    int GetSpeckTuneBonus(int speckId) const;
    int GetSpeckLevelBonus(int speckId, int level) const;
    int GetSpeckEvolutionBonus(int speckId, int grade) const;
    /// `value` after the effect of the body's feature.
    int GetFeatureSpeck(int speckId, int value) const;
    /// The feature's value when it is of this kind, else 0.
    int GetSkillValue(SkillScript script) const;
    /// Null for a body without one.
    Ref<SkillData> GetFeature() const;

    // Texts and pictures

    /// With `ratioToCompatible` a percentage reads as a rank letter instead of its difference from 100.
    static String GetSpeckText(int speckId, int value, bool ratioToCompatible, bool unit);
    static String GetSpeckUnit(int speckId);
    String GetName(int grade) const;
    String GetOmitName(int grade) const;
    String GetExplain() const;
    Ref<Seb> GetSeb() const;
    /// The loaded picture of that grade or of the nearest lower one; null when there is none.
    Ref<Image> GetImage(int color, int grade, bool damaged) const;
    String GetImageFile(int color, int grade, bool damaged) const;

    // Values and work

    int GetGradeNum() const { return gradeMax_ + 1; }
    int GetValue([[maybe_unused]] int grade) const { return value_ == -1 ? 1 : value_; }
    int GetRank() const { return rank_; }
    int GetTuneMax() const { return TUNEMAX; }
    int GetBaseSpeed() const;
    Ref<BodyStyleData> GetBodyStyle() const;
    /// In seconds.
    int GetDevelopTime(int drive) const;
    /// Research points for the next step of a tuning kind; -1 after the last.
    int GetTuneResearch(int tune) const;
    /// How much of all possible tuning is done, in percent.
    int GetTuneRatio() const;
    int64_t GetTuneProgressMax(int tuneId) const;
    int GetAnalyzeResearchDataMax() const;
    int GetResearchFromAnalyze(int analyzeData) const;
    int GetNextExp(int level) const;
    int GetComposeExp(int grade) const;
    int GetFuelCost(int level) const;
    int GetNitroTankCapacity(int level) const;
    /// Both are -1 from the highest grade on.
    int GetEvolutionCost(int grade) const;
    int64_t GetEvolutionTime(int grade) const;

    // The table line

    String name_;
    /// The short name, after which developed cars are named.
    String omitName_;
    int bodyStyle_ = 0;
    bool isShop_ = false;
    bool isLottery_ = false;
    /// The condition script that starts the sale; when empty, finding the body does.
    Array<Array<int>> saleTerms_;
    /// The team rank, and the level of each technology, needed to appear; -1 for none.
    int appearRank_ = -1;
    Array<int8_t> appearTechnology_;
    /// First day of the special lottery as yyyymmdd (-1 for none); its length in days, or from 1000 on its last day.
    int specialLotStart_ = -1;
    int specialLotDays_ = 0;
    int specialLotRatio_ = 0;
    int sebId_ = 0;
    /// The tyre picture; -1 lets the tyre part decide.
    int tire_ = -1;
    /// The head and brake lamp pictures; -1 for none.
    int lamp_ = -1;
    /// Pixels from the drawing point to the front, seen from the side.
    int nose_ = 0;
    /// Scale in percent and vertical offset of the car on its kit box.
    int kitScale_ = 100;
    int kitOffset_ = 0;
    int boostType_ = BOOSTTYPE_FLY;
    /// Five (x, y) offsets each; the other three directions mirror them.
    Array<Array<int>> boostOffset_;
    Array<Array<int>> slipstreamOffset_;
    /// The value class, 0 to 10.
    int value_ = 0;
    int rare_ = 0;
    int lotRatio_ = 0;
    /// The development rank, 0 to 11.
    int rank_ = 0;
    int composeExp_ = 0;
    /// Pixels by which the driver sits higher, the body floats, and balloons stand above the drawing point.
    int waisted_ = 0;
    int altitude_ = 0;
    int fukiHeight_ = 0;
    /// The parts type that each slot takes, -1 for a free slot; empty for the default slots.
    Array<int> partsSlot_;
    Array<int> speck_;
    /// A skill id, or -1.
    int feature_ = -1;
    String explain_;

    // Derived from the line

    int sort_ = 0;
    bool isAppearTerm_ = false;
    /// `speck_` with high speed, acceleration and cornering flattened: what a development aims at.
    Array<int> devSpeck_;
    int gradeMax_ = GRADE_MAX;
    /// The research items that lift the evolution limit of this body's style, in the research table's order. No table
    /// lists them: they are found by their scripts once the tables are read.
    Vector<Ref<ItemData>> evolItems_;
    int64_t specialLotStartDate_ = -1;
    int64_t specialLotLastDate_ = -1;

    // The state of this game

    int state_ = STATE_UNFINDED;
    bool new_ = false;
    /// Cars developed from this body; it numbers their names.
    int devcnt_ = 0;
    Array<int> tuneCount_ = Array<int>(TUNE_END);
    /// Seen in the shop; not saved.
    bool read_ = false;
    bool shopSale_ = false;
    bool shopNew_ = false;
    bool acquired_ = false;
    /// 1 or more when the pending tuning step went especially well.
    int tuneBonus_ = 0;
    bool tunePossible_ = false;
    bool tuneNew_ = false;
    /// The body's car in the hall of fame, or null.
    Ref<CarRecord> fameRecord_;
    /// When each grade was first owned; 0 for never.
    Array<int64_t> acquireDate_ = Array<int64_t>(GRADE_MAX + 1);
    /// The best development result for each of `MAINSPECKS`.
    Array<int> highRecord_ = Array<int>(MAINSPECKS.size());
};

}  // namespace game
