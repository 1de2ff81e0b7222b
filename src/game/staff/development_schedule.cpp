#include "game/staff/development_schedule.h"

#include "game/core/records/car_data.h"
#include "game/core/util.h"

namespace game {

namespace {

/// The ticks at either end of a development in which no task falls due.
constexpr int MARGIN = 20;

constexpr int NO_SPECK = -1;

constexpr int MARK_NONE = 0;
constexpr int MARK_BONUS = 1;
constexpr int MARK_SETBACK = -1;

struct Task {
    int speck = NO_SPECK;
    int value = 0;
    int mark = MARK_NONE;
};

int DrawIndex(const auto& list) {
    return Util::Random(static_cast<int>(list.size()));
}

/// One task for each slot of time. Tasks move between slots; a slot's frame follows from its position.
class Scheduler {
public:
    Scheduler(std::vector<DevelopTarget> targets, const DevelopPace& pace) : targets_(std::move(targets)), pace_(pace) {
        for (int frame = MARGIN; frame < pace.length - pace.elapsed - MARGIN; frame += pace.interval) {
            slots_.emplace_back();
        }
        int designSum = 0;
        for (const DevelopTarget& target : targets_) {
            designSum += target.design;
        }
        average_ = slots_.empty() ? 0 : designSum / SlotCount();
        unit_ = average_ + 1;
    }

    Vector<Array<int>> Run() {
        DealGains();
        for (const DevelopTarget& target : targets_) {
            EvenOut(SlotsOf(target));
        }
        FillIdleSlots();
        for (DevelopTarget& target : targets_) {
            PlaceRest(target);
        }
        Shuffle();
        BringSceneForward();
        if (pace_.inspired) StartWell();
        return ListTasks();
    }

private:
    int SlotCount() const { return static_cast<int>(slots_.size()); }
    int FrameOf(int slot) const { return MARGIN + slot * pace_.interval; }

    std::vector<Task*> SlotsOf(const DevelopTarget& target) {
        std::vector<Task*> own;
        for (Task& task : slots_) {
            if (task.speck == target.speck) own.push_back(&task);
        }
        return own;
    }

    int TakePortion(DevelopTarget& target) const {
        const int portion = std::min(unit_, target.gain);
        target.gain -= portion;
        return portion;
    }

    /// The slot of the first of each kind of mark is remembered, whatever the shuffle later puts there.
    void Mark(Task& task, int mark) {
        int& count = mark == MARK_BONUS ? bonuses_ : setbacks_;
        if (count++ == 0) (mark == MARK_BONUS ? firstBonusSlot_ : firstSetbackSlot_) = SlotOf(task);
        task.mark = mark;
    }

    int SlotOf(const Task& task) const { return static_cast<int>(&task - slots_.data()); }

    /// The first with gain left, from a random one on; null when all are served.
    DevelopTarget* DrawOpenTarget() {
        const int count = static_cast<int>(targets_.size());
        const int start = DrawIndex(targets_);
        for (int step = 0; step < count; step++) {
            DevelopTarget& target = At(targets_, (start + step) % count);
            if (target.gain >= 1) return &target;
        }
        return nullptr;
    }

    void DealGains() {
        for (Task& task : slots_) {
            DevelopTarget* target = DrawOpenTarget();
            if (!target) return;
            task.speck = target->speck;
            task.value = TakePortion(*target);
        }
    }

    /// The last of a target's slots got only the remainder: it borrows from the others.
    void TopUpLast(const std::vector<Task*>& own) const {
        Task& last = *own.back();
        for (int goal = average_; last.value < goal; goal--) {
            for (Task* lender : own) {
                if (lender == &last || last.value >= goal) break;
                if (lender->value < 2) continue;
                lender->value--;
                last.value++;
            }
        }
    }

    /// Makes a target's tasks about the same size, but not exactly so.
    void EvenOut(const std::vector<Task*>& own) const {
        if (own.empty()) return;
        TopUpLast(own);
        const int low = std::min(unit_ * 90 / 100, average_);
        const int high = std::max(unit_ * 110 / 100, average_ + 2);
        for (size_t second = 1; second < own.size(); second += 2) {
            const int value = low + Util::Random(high - low + 1);
            own[second]->value += std::exchange(own[second - 1]->value, value) - value;
        }
    }

    /// A slot with nothing to do makes up for an earlier task that went wrong, or goes wrong itself.
    void FillIdleSlots() {
        std::vector<Task*> earlier;
        for (Task& task : slots_) {
            if (task.speck == NO_SPECK) FillIdleSlot(task, earlier);
            earlier.push_back(&task);
        }
    }

    void FillIdleSlot(Task& idle, std::vector<Task*> earlier) {
        std::erase_if(earlier, [](const Task* task) { return task->value < 2; });
        if (earlier.empty()) {
            idle.speck = At(CarData::DESIGNSPECKS, DrawIndex(CarData::DESIGNSPECKS));
            idle.value = 1;
            Mark(idle, MARK_SETBACK);
            return;
        }
        Task& failed = *At(earlier, DrawIndex(earlier));
        idle.speck = failed.speck;
        idle.value = std::exchange(failed.value, 1) - 1;
        Mark(failed, MARK_SETBACK);
    }

    /// Gain for which there were too few slots makes bonuses of them. A target without any slot keeps its gain.
    void PlaceRest(DevelopTarget& target) {
        const std::vector<Task*> own = SlotsOf(target);
        while (target.gain > 0 && !own.empty()) {
            std::vector<Task*> ordinary = own;
            std::erase_if(ordinary,
                          [this](const Task* task) { return task->value <= unit_ / 2 || task->value >= 2 * unit_; });
            const std::vector<Task*>& choice = ordinary.empty() ? own : ordinary;
            Task& task = *At(choice, DrawIndex(choice));
            const int portion = TakePortion(target);
            task.value += portion;
            if (portion >= unit_ * 75 / 100) Mark(task, MARK_BONUS);
        }
    }

    void Shuffle() {
        for (Task& task : slots_) {
            std::swap(task, At(slots_, DrawIndex(slots_)));
        }
    }

    /// The first half of a development tells the player which way it is going.
    void BringSceneForward() {
        int earlySlots = 0;
        while (earlySlots < SlotCount() && FrameOf(earlySlots) < (pace_.length - MARGIN) / 2) {
            earlySlots++;
        }
        if (earlySlots == 0 || (bonuses_ == 0 && setbacks_ == 0)) return;
        const int mark = bonuses_ > setbacks_ ? MARK_BONUS : MARK_SETBACK;
        const int scene = mark == MARK_BONUS ? firstBonusSlot_ : firstSetbackSlot_;
        const int slot = pace_.inspired && mark == MARK_BONUS ? 0 : Util::Random(earlySlots);
        std::swap(At(slots_, scene), At(slots_, slot));
    }

    void StartWell() {
        if (slots_.empty() || slots_.front().mark == MARK_BONUS) return;
        for (const int mark : {MARK_BONUS, MARK_NONE}) {
            const auto better = std::ranges::find(slots_.begin() + 1, slots_.end(), mark, &Task::mark);
            if (better == slots_.end()) continue;
            std::swap(slots_.front(), *better);
            return;
        }
    }

    /// A task that came to nothing is left out, but the ones after it still count; gain for which no slot was found
    /// falls due with the last slot. So the car reaches every figure that was drawn for it.
    Vector<Array<int>> ListTasks() const {
        const Vector<Array<int>> tasks;
        for (int slot = 0; slot < SlotCount(); slot++) {
            const Task& task = At(slots_, slot);
            if (task.value != 0) tasks.Add({FrameOf(slot), task.speck, task.value, task.mark});
        }
        const int lastFrame = FrameOf(std::max(SlotCount() - 1, 0));
        for (const DevelopTarget& target : targets_) {
            if (target.gain > 0) tasks.Add({lastFrame, target.speck, target.gain, MARK_NONE});
        }
        return tasks;
    }

    /// Their gains count down as they are placed.
    std::vector<DevelopTarget> targets_;
    DevelopPace pace_;
    std::vector<Task> slots_;
    /// The design's points for each slot, and the size of an ordinary task.
    int average_ = 0;
    int unit_ = 1;
    int bonuses_ = 0;
    int setbacks_ = 0;
    int firstBonusSlot_ = -1;
    int firstSetbackSlot_ = -1;
};

}  // namespace

Vector<Array<int>> ScheduleDevelopment(std::vector<DevelopTarget> targets, const DevelopPace& pace) {
    return Scheduler(std::move(targets), pace).Run();
}

}  // namespace game
