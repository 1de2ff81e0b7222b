// Group: a crew of one driver, some mechanics and one car, and the work that it does in the factory.
#pragma once

#include <array>
#include <limits>

#include "framework/base/vector.h"
#include "framework/io/serializable.h"

namespace game {

class Car;
class CarData;
class CarKit;
class Character;
class DataPack;
class ItemData;

/// A crew does one work at a time. No `auraType` argument changes any result. A crew keeps no static `apdat_`: it asks
/// `App()` where it needs the game state.
class Group : public Object {
public:
    static constexpr int MECWORK_NOTHING = 0;
    static constexpr int MECWORK_DEVCAR = 1;
    static constexpr int MECWORK_RESEARCH = 2;
    static constexpr int MECWORK_REPAIR = 3;
    static constexpr int MECWORK_TUNECAR = 4;
    static constexpr int MECWORK_TUNEPARTS = 5;
    static constexpr int MECWORK_ANALYSIS = 6;
    static constexpr int MECWORK_EVOLUTION = 7;

    /// Calls of `AutoRepair` between two looks for a damaged car.
    static constexpr int REPAIR_INTERVAL = 30;

    static constexpr std::array HEADNAME{"1st", "2nd", "3rd"};

    /// The columns of a development task: ticks until due, spec id, gain, and 1 for a bonus or -1 for a setback.
    static constexpr int DTASK_FRAME = 0;
    static constexpr int DTASK_TYPE = 1;
    static constexpr int DTASK_VALUE = 2;
    static constexpr int DTASK_BONUS = 3;
    static constexpr int DTASK_END = 4;

    static constexpr int PHASE_DESIGN = 0;
    static constexpr int PHASE_EXPERIMENT = 1;
    static constexpr int PHASE_TEST = 2;
    static constexpr int PHASE_END = 3;
    /// For each phase, the two pairs of status id and percent that weigh its leader.
    static constexpr std::array<std::array<int, 4>, PHASE_END> PHASE_STATUS{
        {{3, 80, 2, 20}, {4, 80, 2, 20}, {0, 80, 4, 20}}};

    /// How hard a development is for a crew, and the ratio from which each rank begins.
    static constexpr int DEVRANK_VERY_HARD = 0;
    static constexpr int DEVRANK_HARD = 1;
    static constexpr int DEVRANK_NORMAL = 2;
    static constexpr int DEVRANK_EASY = 3;
    static constexpr int DEVRANK_VERY_EASY = 4;
    static constexpr int DEVRANK_END = 5;
    static constexpr std::array DEVRANK_VALUES{0, 60, 90, 120, 150};
    static constexpr std::array DEVELOP_DIFFICULTY{"絶望的", "難しい", "普通", "簡単", "楽々"};
    static constexpr std::array DEVELOP_COMMENT{
        "性能がとても悪化しそうです…",  "すこし性能が悪くなるかも",       "設計通りの性能で作れそうです",
        "もっと性能を良く出来そうです", "限界まで性能を引き出せそうです",
    };

    /// The columns of `DEVBASE`: the development power that gives 100, 0 and 200 percent, by half the body's rank.
    static constexpr int DEVBASE_VALUE = 0;
    static constexpr int DEVBASE_MIN = 1;
    static constexpr int DEVBASE_MAX = 2;
    static constexpr std::array<std::array<int, 3>, 6> DEVBASE{
        {{40, -10, 108}, {66, 0, 169}, {120, 25, 268}, {221, 60, 448}, {350, 100, 651}, {510, 145, 960}}};

    explicit Group(int id);

    // Members and car

    int GetMemberNum() const;
    /// The driver, if any, then the mechanics.
    Array<Ref<Character>> GetMembers() const;
    int GetDriverId() const { return driver_; }
    Ref<Character> GetDriver() const;
    /// Hires the person, or renews the contract of one who is in the team. The caller pays.
    void Emproy(Character& chara);
    /// False for somebody who is not in this crew.
    bool Layoff(Character& chara);
    /// Takes the car from any other crew; null lets the crew's own go.
    void SetCar(Ref<Car> car);
    /// Numbered once there are several crews.
    String GetName() const;
    String GetName(bool number) const;
    /// The id of the person who speaks for the crew, or -1.
    int GetMainTalkChara() const;
    /// The best mechanic, else the driver.
    Ref<Character> GetChiefMechanic() const;

    // What the members can do together

    /// With `car`, the driver's skill for that body counts. The members' values are gathered in a local list in place
    /// of the shared `getStatus_tmp`.
    int GetStatus(int status, int auraType, const Ref<CarData>& car, bool tension) const;
    int GetDevelopmentPower(const Ref<CarData>& car, int auraType) const;
    int GetRepairSpeed(int auraType) const;
    int GetAnalysys(int auraType) const;
    int GetCharm(int auraType) const;

    // Work

    /// `time` is a development's length in ticks. The caller then stores what the work is about, and pays.
    void SetMechanicWork(int work, int time, bool resetRoomObject);
    /// Ends the work without result or refund.
    void ResetWork(bool resetRoomObject);
    /// Ends the work and gives back what it holds.
    void CancelWork();
    void CompleteWork();
    /// Whether the work holds the car, and whether it keeps the crew from other tasks.
    bool CheckWorkCar() const;
    bool CheckWorkOccupy() const;
    bool CanMecWorkSkip() const;
    /// In milliseconds.
    int64_t GetMecWorkRemainTime() const;
    int GetMecWorkSkipMedal() const;
    /// Null for an idle crew without members.
    String GetMecWorkText() const;
    /// The frame of the label over the crew's room, or -1.
    int GetWorkStrFrame() const;

    // Timed work: speeds in thousandths, the progress made in `ms`, and the milliseconds that `progress` takes

    int GetResearchSpeed() const;
    int GetTuneSpeed() const;
    int GetAnalysisSpeed() const;
    int GetEvolutionSpeed() const;
    int CalcWorkSpeedTime() const;
    float GetResearchProgress(const ItemData& item, int64_t ms) const;
    float GetTuneProgress(const CarData& carData, int tune, int64_t ms) const;
    float GetAnalysisProgress(const Car& car, int64_t ms) const;
    float GetEvolutionProgress(const DataPack& data, int64_t ms) const;
    int64_t GetResearchTime(const ItemData& item, float progress) const;
    int64_t GetTuneTime(const CarData& carData, int tune, float progress) const;
    int64_t GetAnalysisTime(const Car& car, float progress) const;
    int64_t GetEvolutionTime(const DataPack& data, float progress) const;

    // Repair

    /// The milliseconds to restore `durability`; NaN stands for all of it.
    int64_t GetRepairTime(const Car& car, float durability = std::numeric_limits<float>::quiet_NaN()) const;
    /// The durability restored in `ms`, and in a second.
    float GetRepairProgress(const Car& car, int64_t ms) const;
    float GetRepairSpeed(const Car& car) const;
    /// Puts an idle crew to the car that needs it most, and returns that car or null.
    Ref<Car> AutoRepair(bool wait);
    Ref<Car> GetAutoRepaitCar() const;

    // Development. `kit` may be null.

    /// {lowest percent, highest percent, `DEVRANK_`} of the design's specs that the crew will reach, by value in place
    /// of the shared `getDevelopRatio_tmp`.
    std::array<int, 3> GetDevelopRatio(int developRank, bool practice, const Ref<CarKit>& kit) const;
    int GetDevelopRank(int developRank, bool practice, const Ref<CarKit>& kit) const;
    String GetDevelopComment(int developRank, bool practice, const Ref<CarKit>& kit) const;
    /// Draws the outcome of the development just started, and spreads it over its ticks.
    void CreateCarDevelopTask(const Ref<CarKit>& kit);

    // Upkeep, once per tick

    void UpdateAura();
    void UpdateReserveSkill();
    /// Crews gather no experience of their own.
    void UpdateExp() {}

    // The record

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    /// Finds the crew's cars, once the garage is read.
    void Deserialize2();

    /// Also the crew's index.
    int id_ = 0;
    /// People's ids; -1 for no driver.
    int driver_ = -1;
    Vector<int> mechanic_;
    Ref<Car> car_;
    /// Counts up to 100 from when a car is assigned.
    int carFrame_ = 100;
    int exp_ = 0;

    int mecWork_ = MECWORK_NOTHING;
    /// The frame of the completion animation; -1 while the work runs.
    int mecFrame_ = 0;
    /// What is worked on: a parts model, a body and its tuning kind, an item, or what evolves and its material.
    int mecParts_ = -1;
    int mecCar_ = -1;
    int mecCarTune_ = -1;
    int mecResearchItem_ = -1;
    Ref<DataPack> mecData_;
    Ref<DataPack> evolMaterial_;
    /// A development's length and progress, in ticks.
    int mecMaxTime_ = 0;
    int mecTime_ = 0;
    int mecLoopCount_ = 0;
    /// The research points paid, which a cancel gives back.
    int mecCostPoint_ = 0;
    /// The progress of timed work in milliseconds, and when it was last counted.
    float mecProgress_ = 0;
    int64_t mecLastTime_ = 0;
    /// Asks the main screen for the sound of work beginning.
    bool playMecWorkSe_ = false;

    int repairWait_ = 0;
    /// The car that the player ordered repaired, or null.
    Ref<Car> repair_;

    /// Rows of `DTASK_` columns.
    Vector<Array<int>> developTask_;
    /// Animation counters of the parts on the factory floor.
    Array<int> devCarParts_ = Array<int>(7);
    /// For each phase its latest leaders, newest first; -1 where there was none.
    Array<Array<int>> phaseLog_;

    int64_t lastUpdateAuraTime_ = 0;
    int64_t lastPutAuraTime_ = 0;

private:
    /// Garage positions between `Deserialize` and `Deserialize2`.
    int deserialize_car = -1;
    int deserialize_repair = -1;
};

}  // namespace game
