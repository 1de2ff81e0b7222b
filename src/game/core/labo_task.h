// LaboTask: the timed work that a facility is doing, such as raising a technology or training mechanics.
#pragma once

#include "framework/base/vector.h"

namespace quorvel {
class InputStream;
class OutputStream;
}  // namespace quorvel

namespace game {

using namespace quorvel;

class Building;
class Character;
class DataPack;
class TechnologyData;

/// A list of work steps into which the facility's update feeds real time. All times are in milliseconds.
class LaboTask : public Object {
public:
    static constexpr int TYPE_NONE = -1;
    static constexpr int TYPE_TECHNOLOGY = 0;
    static constexpr int TYPE_TRAINING = 1;
    static constexpr int TYPE_RESEARCH = 2;

    // The elements of a work step.
    static constexpr int WORKTASK_FROM = 0;  ///< -1 for a plain step.
    static constexpr int WORKTASK_TO = 1;
    static constexpr int WORKTASK_TIME = 2;
    static constexpr int WORKTASK_POINT = 3;
    static constexpr int WORKTASK_MONEY = 4;  ///< Refunded on a cancel.
    static constexpr int WORKTASK_X = 5;
    static constexpr int WORKTASK_Y = 6;
    static constexpr int WORKTASK_H = 7;
    static constexpr int WORKTASK_VALUE = 8;  ///< The trainee's character id.
    static constexpr int WORKTASK_ARG1 = 9;
    static constexpr int WORKTASK_ARG2 = 10;
    static constexpr int WORKTASK_ARG3 = 11;
    static constexpr int WORKTASK_END = 12;

    /// Cancels what was running and sets up an empty task.
    void Init(int type, Ref<DataPack> target);
    void AddWorkTaskTechnology(int time);
    void AddWorkTaskTraining(const Character& chara);
    void AddWorkTask(Ref<DataPack> data, int to, int time, int usePoint = 0);
    void AddWorkTask(int from, int to, int time, int usePoint = 0);
    void AddWorkTask(int point);

    /// Takes the materials and costs, and starts the clock.
    void Start();
    /// One tick. Time counts only while `running`. An ended task runs its event once `evt` allows it, and stops on the
    /// tick after that.
    void Update(bool running, bool evt);
    void EndWorkTask();
    /// With `cancel`, what was not used is given back.
    void Stop(bool cancel);
    void Cancel();

    /// The facility of the base whose task this is, or null.
    Ref<Building> GetBuilding() const;
    /// In percent.
    int GetProgressRatio() const;
    int64_t GetRemainingTime() const;
    /// The sum of the remaining steps.
    int64_t GetTotalTime() const;
    bool IsCancelable() const;
    static int GetWorkTimeTechnology(const TechnologyData& tech);

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    Ref<DataPack> target_;
    int64_t passageTime_ = 0;
    int64_t totalTime_ = 0;
    int64_t lastTime_ = 0;
    int64_t workTime_ = 0;  ///< Running time not yet spent on ended steps.
    bool end_ = false;
    int endFrame_ = 0;  ///< The running time left over at the end, in frames of 20 a second.
    int endLength_ = 0;
    bool endEvent_ = false;  ///< The finishing event has run.
    bool start_ = false;
    Vector<Array<int>> workTask_;     ///< The remaining steps, the current one first.
    Vector<Ref<DataPack>> workData_;  ///< Materials.
    Vector<Ref<DataPack>> insertData_;
    Vector<Ref<DataPack>> removeData_;
    Vector<Array<int>> trainingResult_;  ///< Pairs of a character id and the experience gained.
    int type_ = TYPE_NONE;
};

}  // namespace game
