/*
 * Runs one timed job of a building, from paying for it to its closing event. Init sets the kind
 * and target, the AddWorkTask methods queue steps, and Start takes the materials and sets the
 * clock; the calls have to come in that order. Each Update then adds the time passed and drops
 * finished steps from the front of workTask_, and once the list is empty it runs the event and
 * stops the task. A cancel gives back materials, bananas and the money of steps still queued.
 */
#include "game/core/labo_task.h"

#include <algorithm>

#include "framework/base/graph.h"
#include "framework/base/log.h"
#include "framework/io/stream_util.h"
#include "game/base/percent.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/map.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/skill_script.h"
#include "game/core/records/technology_data.h"
#include "game/core/store.h"
#include "game/staff/economy.h"
#include "game/staff/time_manager.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

using namespace StreamUtil;

constexpr int PLAIN_STEP = -1;

// The frames that the ending lasts, after a plain step and after any other.
constexpr int END_LENGTH_PLAIN = 70;
constexpr int END_LENGTH = 50;

/// The element of the laboratory's `param_` that every new task clears.
constexpr int LABORATORY_TASK_PARAM = 3;

Array<int> MakeStep(int from, int to, int time, int point) {
    const Array<int> step(LaboTask::WORKTASK_END);
    step[LaboTask::WORKTASK_FROM] = from;
    step[LaboTask::WORKTASK_TO] = to;
    step[LaboTask::WORKTASK_TIME] = time;
    step[LaboTask::WORKTASK_POINT] = point;
    return step;
}

bool IsPlain(const Array<int>& step) {
    return step && step[LaboTask::WORKTASK_FROM] == PLAIN_STEP;
}

int64_t SumSteps(const Vector<Array<int>>& steps, int element) {
    // Kept in 64 bits, because an int of milliseconds runs out after about 24 days.
    int64_t sum = 0;
    for (const Array<int>& step : steps) {
        sum += step[element];
    }
    return sum;
}

/// The plain steps stand in a row, whose first place belongs to the step that runs first.
void LineUp(const Vector<Array<int>>& steps) {
    constexpr int SPACING = -15;
    constexpr int ROW_Y = -6;
    // With a plain step first, plain steps stand at 0, -15 and -30. With any other first step they
    // begin at -15 and leave 0 free.
    int place = IsPlain(steps.FirstElement()) ? 0 : 1;
    for (const Array<int>& step : steps) {
        if (!IsPlain(step)) continue;
        step[LaboTask::WORKTASK_X] = SPACING * place;
        step[LaboTask::WORKTASK_Y] = ROW_Y;
        step[LaboTask::WORKTASK_H] = 0;
        place++;
    }
}

/// A material whose first option is 1 does not come from the warehouse.
bool IsFromWarehouse(const DataPack& material) {
    return !(material.opt_ && material.opt_.Length() > 0 && material.opt_[0] == 1);
}

void TakeMaterial(const DataPack& material) {
    if (!IsFromWarehouse(material)) return;
    if (material.type_ == DataPack::TYPE_ITEM_DATA) App().store_->Sub(*material.Get<ItemData>(), 1);
    if (material.type_ == DataPack::TYPE_PARTS) App().store_->Sub(material.Get<Parts>());
}

// Mirrors TakeMaterial test for test. If the two differed, a cancelled task would create or lose
// stock.
void ReturnMaterial(const DataPack& material) {
    if (!IsFromWarehouse(material)) return;
    if (material.type_ == DataPack::TYPE_ITEM_DATA) App().store_->Add(*material.Get<ItemData>(), 1);
    if (material.type_ == DataPack::TYPE_PARTS) App().store_->Add(material.Get<Parts>(), false);
}

/// What technologies are paid in.
ItemData& GetBanana() {
    return *App().itemData_[ItemData::ID_BANANA];
}

// Read from the target's level at the moment of the call, so payment and refund match only while
// that level stays the same in between.
int GetBananaCost(const LaboTask& task) {
    return task.type_ == LaboTask::TYPE_TECHNOLOGY ? task.target_->Get<TechnologyData>()->GetLevelUpCost() : 0;
}

void Refund(const LaboTask& task) {
    for (const Ref<DataPack>& material : task.workData_) {
        ReturnMaterial(*material);
    }
    if (const int cost = GetBananaCost(task); cost > 0) App().store_->Add(GetBanana(), cost);
    // Ended steps have left the list, so their money is not returned: of three lessons at 500 with
    // one finished, 1000 comes back.
    if (const int64_t money = SumSteps(task.workTask_, LaboTask::WORKTASK_MONEY); money > 0)
        app::AddMoney(money, false);
}

int GetTrainingGain(const Character& trainee, int lesson) {
    const int learnt = lesson + trainee.GetExpInt(lesson);
    // A lesson of 40 with 10 added by GetExpInt and a skill value of 20 gives 50 + 10 = 60.
    return learnt + PercentOf(learnt, trainee.GetSkillValue(SkillScript::Experience, true));
}

/// Ends the steps that the running time covers.
void SpendWorkTime(LaboTask& task) {
    constexpr int FRAMES_PER_SECOND = 20;
    // Loops because one update can cover a long absence. Steps of 1000 and 2000 with 5500 ms on
    // the clock both end and leave 2500, which the closing takes over as 2 whole seconds, or 40
    // frames.
    while (!task.workTask_.IsEmpty() && task.workTime_ >= task.workTask_[0][LaboTask::WORKTASK_TIME]) {
        // Subtracted first, since EndWorkTask removes the step whose time is read here.
        task.workTime_ -= task.workTask_[0][LaboTask::WORKTASK_TIME];
        task.EndWorkTask();
    }
    if (!task.workTask_.IsEmpty()) return;
    task.end_ = true;
    // A clock set back can leave the time negative as a task of no steps ends: its closing frames start at 0.
    task.endFrame_ = static_cast<int>(std::max<int64_t>(task.workTime_ / 1000 * FRAMES_PER_SECOND, 0));
}

void RunFinishingEvent(const LaboTask& task) {
    if (task.type_ == LaboTask::TYPE_TRAINING) app::ExecEvent(EVENT_MEC_TRAINING_FIN);
    if (task.type_ != LaboTask::TYPE_TECHNOLOGY) return;
    // A failure of the technology's event does not hold up the base: the task is stopped on the next update all
    // the same.
    try {
        const Ref<TechnologyData> technology = task.target_->Get<TechnologyData>();
        app::ExecEvent(EVENT_TECHNOLOGY_LEVELUP, Concat(technology->name_, "\t", technology->level_ + 1),
                       {technology->id_});
    } catch (const Exception& error) {
        Log::Info(error);
    }
}

template <class T, class Write>
void WriteList(OutputStream& os, const Vector<T>& list, Write write) {
    WriteInt(os, list.Size());
    for (const T& element : list) {
        write(os, element);
    }
}

template <class T>
Vector<T> ReadList(InputStream& stream, T (*read)(InputStream&)) {
    Vector<T> list;
    for (int count = ReadInt(stream); count > 0; count--) {
        list.Add(read(stream));
    }
    return list;
}

void WritePack(OutputStream& os, const Ref<DataPack>& pack) {
    pack->Serialize(os, true);
}

Ref<DataPack> ReadPack(InputStream& stream) {
    const auto pack = Make<DataPack>();
    pack->Deserialize(stream);
    return pack;
}

// No length is written, so the reader relies on WORKTASK_END: changing that count changes the
// layout of saved steps.
void WriteStep(OutputStream& os, const Array<int>& step) {
    for (int element : step) {
        WriteInt(os, element);
    }
}

Array<int> ReadStep(InputStream& stream) {
    const Array<int> step(LaboTask::WORKTASK_END);
    for (int& element : step) {
        element = ReadInt(stream);
    }
    return step;
}

void WriteResult(OutputStream& os, const Array<int>& result) {
    WriteArray(os, result);
}

Array<int> ReadResult(InputStream& stream) {
    return ReadArray<Array<int>>(stream);
}

}  // namespace

void LaboTask::Init(int type, Ref<DataPack> target) {
    // Has to run before the fields are overwritten, since the refund of an earlier task reads its
    // type, target and steps.
    Stop(true);
    type_ = type;
    target_ = std::move(target);
    passageTime_ = 0;
    totalTime_ = 0;
    lastTime_ = 0;
    workTime_ = 0;
    workTask_ = {};
    workData_ = {};
    start_ = false;
}

void LaboTask::AddWorkTaskTechnology(int time) {
    AddWorkTask(PLAIN_STEP, -1, time);
}

void LaboTask::AddWorkTaskTraining(const Character& chara) {
    // The task must already belong to a building. Its time and price are fixed in the step here,
    // so a refund returns this price even if the school's changes later.
    const Ref<Building> school = GetBuilding();
    const Array<int> step = MakeStep(PLAIN_STEP, -1, static_cast<int>(school->GetTrainingTime()), 0);
    step[WORKTASK_MONEY] = school->GetTrainingCost();
    step[WORKTASK_VALUE] = chara.id_;
    workTask_.Add(step);
}

void LaboTask::AddWorkTask(Ref<DataPack> data, int to, int time, int usePoint) {
    AddWorkTask(PLAIN_STEP, to, time, usePoint);
    workData_.Add(std::move(data));
}

void LaboTask::AddWorkTask(int from, int to, int time, int usePoint) {
    workTask_.Add(MakeStep(from, to, time, usePoint));
}

void LaboTask::AddWorkTask(int point) {
    // A time of -1 is already covered by a running time of 0, so such a step ends as soon as it is
    // first in the list.
    AddWorkTask(PLAIN_STEP, -1, -1, point);
}

void LaboTask::Start() {
    for (const Ref<DataPack>& material : workData_) {
        TakeMaterial(*material);
    }
    LineUp(workTask_);
    // Summed while the list is complete: later updates remove steps, but the progress needs the
    // full time.
    totalTime_ = GetTotalTime();
    endLength_ = IsPlain(workTask_.LastElement()) ? END_LENGTH_PLAIN : END_LENGTH;
    passageTime_ = 0;
    lastTime_ = app::GetTimeMillis();
    workTime_ = 0;
    end_ = false;
    endFrame_ = 0;
    endEvent_ = false;
    start_ = true;

    // A laboratory gets no closing frames, which overrides the length chosen above.
    if (const Ref<Building> building = GetBuilding(); building && building->model_->id_ == app::CHIP_LABORATORY) {
        building->param_[LABORATORY_TASK_PARAM] = 0;
        endLength_ = 0;
    }
    // A technology past its last level costs -1: nothing is taken, as the warehouse takes nothing below 1 anyway.
    if (const int cost = GetBananaCost(*this); cost > 0) App().store_->Sub(GetBanana(), cost);
    insertData_ = workData_.Clone();
    removeData_ = {};
    // Comes last, so that the save holds the payment together with the running task.
    app::AutoSave();
}

void LaboTask::Update(bool running, bool evt) {
    if (type_ != TYPE_NONE) {
        const int64_t now = app::GetTimeMillis();
        if (running) {
            passageTime_ += now - lastTime_;
            workTime_ += now - lastTime_;
        }
        // Moves on even when not running, so a pause is skipped instead of being added on
        // resuming.
        lastTime_ = now;
    }

    // Ending takes at least three updates: one empties the steps, a later one with evt set runs
    // the event, and the next stops the task.
    if (!end_) {
        SpendWorkTime(*this);
    } else if (endEvent_) {
        Stop(false);
    } else if (evt) {
        // Set before the event runs, so that a failing event is not started a second time.
        endEvent_ = true;
        RunFinishingEvent(*this);
    }
}

void LaboTask::EndWorkTask() {
    if (workTask_.IsEmpty()) return;
    if (type_ == TYPE_TRAINING) {
        // The gain is worked out as the lesson ends and only noted in the result. The step must
        // still be first in the list, as it names the trainee.
        const Character& trainee = *App().characters_[workTask_[0][WORKTASK_VALUE]];
        trainingResult_.Add({trainee.id_, GetTrainingGain(trainee, GetBuilding()->GetTrainingExp())});
    }
    workTask_.RemoveElementAt(0);
}

void LaboTask::Stop(bool cancel) {
    if (type_ == TYPE_NONE) return;
    if (type_ == TYPE_TRAINING && !trainingResult_.IsEmpty()) {
        const auto window = Make<SubForm>(TYPE_MEC_TRAINING_RESULT);
        window->qlist1_ = trainingResult_.ToArray();
        app::Push(window);
    }
    // Refund reads the type, target, steps and materials, so it has to come before they are
    // cleared. Lessons already finished still show their result window on a cancel.
    if (cancel) Refund(*this);
    target_ = nullptr;
    workTask_ = {};
    workData_ = {};
    trainingResult_ = {};
    end_ = false;
    start_ = false;
    type_ = TYPE_NONE;
}

void LaboTask::Cancel() {
    if (type_ == TYPE_NONE) return;
    Stop(true);
    // Stop does not save by itself, so this stores the refund and the cleared task together.
    app::AutoSave();
}

Ref<Building> LaboTask::GetBuilding() const {
    for (const Ref<Building>& building : App().mapFactory_->buildings_) {
        // Finds the owner by searching the buildings for this very task, and gives null when none
        // holds it.
        if (building->laboTask_ == this) return building;
    }
    return nullptr;
}

int LaboTask::GetProgressRatio() const {
    if (type_ == TYPE_NONE || totalTime_ <= 0) return 0;
    // Rounds down, and the clamp covers a clock that jumped: 1500 of 4000 gives 37, a negative
    // time 0, an overlong one 100.
    return static_cast<int>(std::clamp<int64_t>(passageTime_ * 100 / totalTime_, 0, 100));
}

int64_t LaboTask::GetRemainingTime() const {
    return std::max<int64_t>(totalTime_ - passageTime_, 0);
}

int64_t LaboTask::GetTotalTime() const {
    return SumSteps(workTask_, WORKTASK_TIME);
}

bool LaboTask::IsCancelable() const {
    return type_ == TYPE_NONE;
}

int LaboTask::GetWorkTimeTechnology(const TechnologyData& tech) {
    constexpr int FIRST_HOURS = 3;
    constexpr int LAST_HOURS = 72;
    constexpr int LEVELS = 9;
    constexpr int EDGING = -80;
    // Eases in hours and converts last. The longest time, 72 hours, is 259,200,000 ms, which fits
    // an int.
    return Graph::Easing(FIRST_HOURS, LAST_HOURS, LEVELS, tech.level_, EDGING) * static_cast<int>(TimeManager::HOUR);
}

void LaboTask::Serialize(OutputStream& os) const {
    WriteByte(os, type_);
    // An idle task is a single byte, and the reader stops at the same point.
    if (type_ == TYPE_NONE) return;
    WritePack(os, target_);
    // The last clock reading is saved too, so the first running update after a load also counts
    // the time spent away.
    for (int64_t time : {passageTime_, totalTime_, lastTime_, workTime_}) {
        WriteLong(os, time);
    }
    WriteBoolean(os, end_);
    WriteInt(os, endFrame_);
    WriteInt(os, endLength_);
    WriteBoolean(os, endEvent_);
    WriteBoolean(os, start_);
    WriteList(os, workTask_, WriteStep);
    WriteList(os, workData_, WritePack);
    WriteList(os, insertData_, WritePack);
    WriteList(os, removeData_, WritePack);
    if (type_ == TYPE_TRAINING) WriteList(os, trainingResult_, WriteResult);
}

void LaboTask::Deserialize(InputStream& stream) {
    type_ = ReadByte(stream);
    if (type_ == TYPE_NONE) return;
    target_ = ReadPack(stream);
    for (int64_t* time : {&passageTime_, &totalTime_, &lastTime_, &workTime_}) {
        *time = ReadLong(stream);
    }
    end_ = ReadBoolean(stream);
    endFrame_ = ReadInt(stream);
    endLength_ = ReadInt(stream);
    endEvent_ = ReadBoolean(stream);
    start_ = ReadBoolean(stream);
    workTask_ = ReadList(stream, ReadStep);
    workData_ = ReadList(stream, ReadPack);
    insertData_ = ReadList(stream, ReadPack);
    removeData_ = ReadList(stream, ReadPack);
    if (type_ == TYPE_TRAINING) trainingResult_ = ReadList(stream, ReadResult);
}

}  // namespace game
