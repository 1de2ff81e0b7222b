// EntryData: one event of the race calendar, a single race or a series, with its rivals, prizes and progress.
#pragma once

#include <array>
#include <cstdint>

#include "framework/base/vector.h"
#include "game/core/base_data.h"
#include "runtime/runtime.h"

namespace game {

class Car;
class CarData;
class CarRecord;
class CircuitData;
class DataPack;
class EntryRecord;
class Human;
class LicenseData;
class TeamData;

/// Wherever a round is asked for by index, -1 (`NEXT_ROUND`) stands for the one to be run next. An event keeps no
/// static `apdat_`: it asks `App()` where it needs the game state.
class EntryData : public BaseData {
public:
    using Rows = Array<Array<int>>;

    static constexpr int NEXT_ROUND = -1;
    static constexpr int CURRENT_LEVEL = -1;

    static constexpr int TYPE_RECYCLE = -1;  ///< A free slot that a run-time event has left.
    static constexpr int TYPE_FREE = 0;
    static constexpr int TYPE_GRANDPRIX = 1;
    static constexpr int TYPE_MATCH = 2;
    static constexpr int TYPE_SPECIAL = 3;
    static constexpr int TYPE_LICENSE = 4;
    static constexpr int TYPE_WEEK = 5;
    static constexpr int TYPE_RIVAL = 6;
    static constexpr int TYPE_SPECIAL_GP = 7;
    static constexpr int TYPE_COLLABO_RACE = 8;

    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;
    static constexpr int STATE_FINISH = 2;
    static constexpr int STATE_CLOSE = 3;
    static constexpr int STATE_COMPLETE = 4;  ///< The series has been won.

    static constexpr int64_t FLAG_INIT_FIND = 1;
    static constexpr int64_t FLAG_WORLD = 2;
    static constexpr int64_t FLAG_MAINGP = 4;
    static constexpr int64_t FLAG_GRID_REVISE = 8;
    static constexpr int64_t FLAG_PRIZE_REVISE = 16;
    static constexpr int64_t FLAG_REVIEW = 32;
    static constexpr int64_t FLAG_RANKUP = 64;
    static constexpr int64_t FLAG_FAME = 128;

    /// Columns of a round. Weather -1 and temperature 0 are drawn; the open time counts from `lastRaceTime_`.
    enum {
        CIRCUIT_ID,
        CIRCUIT_TIMEZONE,
        CIRCUIT_WEATHER,
        CIRCUIT_TEMPER,
        CIRCUIT_OPEN_TIME,
        CIRCUIT_LAPS,
        CIRCUIT_PRIZE,
        CIRCUIT_TROPHY,
        CIRCUIT_END
    };

    /// Columns of a rival. Row 0 is the lead rival, from whom every -1 is derived.
    enum {
        RACER_TEAM,
        RACER_CAR,
        RACER_CHARA,
        RACER_SPEED,
        RACER_ACCEL,
        RACER_CURVE,
        RACER_DOWNFORCE,
        RACER_ONROAD,
        RACER_OFFROAD,
        RACER_WET,
        RACER_FROZEN,
        RACER_PARTS1,
        RACER_PARTSLV1,
        RACER_PARTS2,
        RACER_PARTSLV2,
        RACER_END
    };

    /// Columns of a prize: a packed element code, or -1 for none, and a count.
    enum { PRIZE_CODE, PRIZE_COUNT, PRIZE_END };

    /// `WEATHER_SNOW2` is snow on the ground under a clear sky.
    static constexpr int WEATHER_FINE = 0;
    static constexpr int WEATHER_RAIN = 1;
    static constexpr int WEATHER_SNOW = 2;
    static constexpr int WEATHER_SNOW2 = 3;
    static constexpr std::array WEATHER_NAMES = {"晴", "雨", "雪", "晴"};
    static constexpr std::array WEATHERICONS = {-1, 0, 1, -1};

    static constexpr int TIMEZONE_MORNING = 0;
    static constexpr int TIMEZONE_DAYTIME = 1;
    static constexpr int TIMEZONE_EVENING = 2;
    static constexpr int TIMEZONE_NIGHT = 3;
    static constexpr std::array TIMEZONENAMES = {"早朝", "昼", "夕方", "夜"};
    static constexpr std::array<std::array<int, 3>, 4> TIMEZONECOLORS = {
        {{200, 230, 255}, {255, 255, 255}, {255, 200, 100}, {17, 40, 126}}};

    static constexpr std::array PROMOGP_NAMES = {"", "超･", "極･", "鬼･"};
    static constexpr int PROMOGP_MAX = 2;
    static constexpr int SPECIALGP_RANK_MAX = 2;
    static constexpr int SPECIALEFFECT_EXP = 0;
    static constexpr int64_t GPENTRY_TIME_LENGTH = 10'800'000;

    /// The daily windows of the special races, in hours.
    static constexpr std::array SPECIALENTRY_APPEAR_TIMING = {4, 12, 20};
    static constexpr int SPECIALENTRY_APPEAR_LENGTH = 8;

    static constexpr int ID_FIRST_GP = 0;
    static constexpr int ID_MASTER_GP = 9;
    static constexpr int ID_FAME_GP = 11;
    static constexpr int ID_TOCHIGI = 22;
    static constexpr int ID_EXP_RACE = 110;
    static constexpr int ID_OIL_RACE = 111;
    static constexpr int ID_COIN_RACE = 112;
    static constexpr int ID_EGG_RACE = 113;
    static constexpr int ID_TOVIK = 114;
    static constexpr int ID_HOLLIN = 116;

    /// The week races: the event, its mascot, the weekday (1 is Sunday), every how many weeks, and its introduction.
    enum { WR_RACE, WR_CHARA, WR_WEEK, WR_DAYS, WR_EVENT, WR_END };
    static const std::array<std::array<int, WR_END>, 4> WEEKRACES;

    /// By place, from the first.
    static constexpr std::array PRIZE_RATIO = {100, 50, 40, 30, 20, 10, 10, 10, 10, 10, 10, 10};
    static constexpr std::array PRIZE_RATIO_EASY = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 10, 10};
    static constexpr std::array NATCH_GRAIN_RATIO = {100, 50, 45, 40, 35, 30, 30, 30, 10, 10, 10, 10};
    static constexpr std::array RANK_POINTS = {13, 10, 8, 6, 5, 4, 3, 2, 1, 0};
    static constexpr std::array RANK_EXP_RATIO = {100, 90, 80, 70, 60, 50, 40, 30, 30, 30, 30, 30};

    /// A run-time event with defaults, for the caller to fill and add.
    EntryData();

    /// An empty one for a save to fill.
    explicit EntryData(int no);

    /// Line `no` of the table.
    EntryData(int no, const String& src);

    /// A match race against an online team. `circuitParams` is its round; either list of prizes may be null.
    EntryData(TeamData& team, const Array<int>& circuitParams, int money, const Array<Ref<DataPack>>& prizes,
              const Array<Ref<DataPack>>& partic);

    // Discovery and progress

    int GetTiming() override { return timing_; }
    bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
    bool CheckTerm() override;
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    /// Finds the hall-of-fame car again, once the garage is loaded.
    void DeserializeFinal();

    void Find(bool popup);
    void ChangeState(int state);

    /// The player enters, withdraws from the next round, or ends the run.
    void Entry();
    void Retire();
    void EntryFinish();

    /// Starts new standings and keeps the last.
    void ClearRecord();

    /// Makes the rivals stronger and offers the prizes again.
    void LevelUp(bool evt);

    /// A championship, from the table or made at run time.
    bool IsGrandPrix() const { return type_ == TYPE_GRANDPRIX || type_ == TYPE_SPECIAL_GP; }
    bool IsWorld() const;
    bool CheckEntryPeriod() const;
    int64_t GetRemainingTime() const;

    /// The licence whose exam this is, or null.
    Ref<LicenseData> GetLicense() const;
    int GetCeremony() const;

    /// The team's best place, and its points, in a round of this run; -1 for none.
    int GetRaceRank(int race, int team) const;
    int GetRacePoint(int race, int team) const;

    /// The first record of a level is never replaced.
    void SetWinningRecord(Ref<CarRecord> record, int level);
    Ref<CarRecord> GetWinningRecord(int level) const;

    // Rounds

    Array<int> GetCircuitParam(int index) const;
    Ref<CircuitData> GetCircuit(int index) const;
    int GetTimeZone(int index) const;
    int GetWeather(int index) const;
    int GetTemperature(int index) const;
    int GetRoad(int index) const;

    /// In metres.
    int GetDistance(int race) const;
    bool IsNight() const;
    bool IsReverse() const;
    int GetStage() const;

    void ResetWeather();
    void ResetFameCircuits();

    /// -1 cold, 0 mild, 1 hot.
    static int GetTemperaturesLevel(int t);
    static int GetRandomTempertature(const CircuitData& circuit, int timezone, int weather);

    /// Daytime, or now and then evening or night on a circuit with lights.
    static int GetRandomTimeZone(const CircuitData& circuit);

    // Rivals

    Rows GetRacers() const { return racers_; }

    /// Derives the other rivals, the level and the prizes from the lead rival: what is unset, or with `force` all.
    void SetAutoData(bool force);

    /// Fills the field behind an opponent whose car has these specs.
    void MakeSubRacers(const Array<int>& specks);
    Ref<Car> MakeCar(int index, const Ref<CarData>& defaultCar) const;
    int CalcLevel() const;
    static int CalcLevel(int speed, int accel, int curve);

    // Names, people and conditions

    /// With `grandprix`, the name of the next round rather than of the event.
    String GetName(bool grandprix = false, int levelupCount = CURRENT_LEVEL) const;
    void ResetName(const Ref<TeamData>& team);

    void ResetRandomAudience();
    void SortAudiences();
    int GetAudiencePointRatio() const { return 10 * levelupCount_; }

    /// Character ids.
    int GetPresident() const;
    int GetStaff() const;

    /// Null when anybody may enter.
    String GetQualification() const;
    bool CheckQualification(const Car& car) const;
    bool CheckQualification(const CarData& car) const;

    // Rewards and costs. A rank counts from 0.

    static int GetBasePrize(int speed, int accel, int curve);

    /// What a place pays in a round, with the bonuses of the racer `h` if there is one; and what it is announced to.
    int GetPrize(int race, int rank, const Ref<Human>& h) const;
    int GetPrize(int rank) const;
    int GetPrizeRatio(int rank) const;
    int GetMatchGrainRatio(int rank) const;

    /// The item prizes of the current level.
    Rows Prizes() const;
    int GetPrizeItemNum() const;

    /// Null for none. The packs are shared: do not change them.
    Ref<DataPack> GetPrizeItem(int index);
    Ref<DataPack> GetPrizePartic();

    int GetTrophy(int race) const;
    int GetTrophy() const { return trophy_; }
    int GetTrophyImage(int rank) const;
    int GetPoint(int rank) const;
    void ResetRankPoint();
    int GetRankPoint(int rank) const;
    int GetExperience() const;
    static int GetRankExpRatio(int rank);
    int GetFuelCost(int race, int fuelCost) const;
    int GetFuelCost(int race, const Car& car) const;

    // From the table

    String name_ = "";
    String explain_ = "";
    int type_ = TYPE_FREE;
    int license_ = 0;  ///< The licence required, or -1.
    int trophy_ = 0;
    int ceremony_ = 0;
    int icon_ = 0;
    int casketsFirst_ = 0;
    int difficulty_ = 0;
    int hostStaff_ = 0;
    int hostPresident_ = 0;
    int entryStart_ = 0;  ///< YYYYMMDD, MMDD for every year, or -1.
    int entryLast_ = 0;
    int promoGpDiff_ = 0;
    Array<int> promoGpTerms_ = Array<int>(0);  ///< The series to be won before this one is promoted.
    int prizeMoneyFirst_ = 0;
    Rows prizeItemFirst_ = Rows(0);
    Rows prizeParticFirst_ = Rows(0);
    Array<Rows> rankupPrizes_ = Array<Rows>(0);  ///< By level.
    int specialEffectId_ = 0;
    int specialEffectValue_ = 0;
    int qualifyDisplace_ = 0;
    int qualifyBodyStyle_ = 0;
    int audienceCount_ = 0;
    Array<int> audiencesFirst_ = Array<int>(0);
    int64_t reAppearTimeLength_ = 0;
    int entrySE_ = 0;
    Rows circuitsFirst_;
    Rows racersFirst_;
    int timing_ = 0;
    Rows termsScript_;
    Rows findsScript_;
    Rows champScriptTerm_;
    Rows champScriptTrue_;
    Rows champScriptFalse_;
    int sort_ = 0;
    bool isMainSpeckEmpty_ = false;  ///< The rivals' strength follows the team's rank at discovery.

    // In play

    int state_ = STATE_UNFINDED;
    bool new_ = false;
    bool read_ = false;
    int64_t lastRaceTime_ = 0;
    int nextCircuit_ = 0;
    int highRank_ = 0;
    Ref<EntryRecord> record_;
    Ref<EntryRecord> oldRecord_;
    int entries_ = 0;  ///< Rival teams in the field.
    int championCount_ = 0;
    int entryCount_ = 0;
    Rows prizes_;
    Rows partic_;
    Array<int> temperatures_;
    Array<int> weathers_;
    int64_t appearBeginTime_ = 0;
    int64_t appearTimeLength_ = 0;
    int level_ = 0;
    int prizeMoney_ = 0;
    Rows circuits_;
    Rows racers_;
    int speckUp_ = 0;  ///< What a series' rivals have gained during this run.
    Array<int> audiences_;
    int levelupCount_ = 0;
    bool levelupPossible_ = false;
    int caskets_ = 0;
    int rankPoint_ = 0;
    bool rankPointDown_ = false;
    bool acquireWinningPrize_ = false;
    bool acquireParticPrize_ = false;
    Ref<Car> rivalCar_;
    int winningPercent_ = 0;
    int highWinningPercent_ = 0;
    int bestTime_ = 0;
    Ref<CarRecord> winningRecord_;
    Vector<Ref<CarRecord>> winningRecordList_ = nullptr;  ///< By level, for a championship.
    int64_t entryStartDate_ = -1;
    int64_t entryLastDate_ = -1;
    int upperGrade_ = 0;
    Ref<Car> fameCar_;
    int64_t gpEntryTimeBegin_ = 0;

private:
    /// The packs made from rows of prizes, which serve until those rows change.
    struct PackCache {
        Ref<DataPack> Get(const Rows& current, int index);

        Rows rows;
        Array<Ref<DataPack>> packs;
    };

    void InitOriginalEntry();
    void Load(const String& src);
    int RoundIndex(int index) const { return index == NEXT_ROUND ? nextCircuit_ : index; }
    int LeadStrength() const;
    int EnteredSlot() const;
    void GenerateRivals();
    void AnnounceChallenge(bool popup);
    void DeriveRivals(bool force);
    void StrengthenLeadRival();
    void SerializeDefinition(OutputStream& os) const;
    void DeserializeDefinition(InputStream& stream);
    void SerializeLaterFields(OutputStream& os) const;
    void DeserializeLaterFields(InputStream& stream);
    void RestoreTableValues();

    /// Its `packs` and `rows` stand for `GetPrizeItem_Result` and `GetPrizeItem_Item`.
    PackCache prizePacks_;
    /// Its `packs` and `rows` stand for `GetPrizePartic_Result` and `GetPrizePartic_Item`.
    PackCache particPacks_;
    int deserializeCar_ = -1;  ///< The garage index of `fameCar_` while loading.
};

}  // namespace game
