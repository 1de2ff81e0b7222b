/*
 * Runs the setup lap, in which three reels roll to the values that tune the car. `TYPE_SETUP_Init`
 * works out bonus, ranges, values and lap time in advance, so the update only plays the reels
 * towards a result already fixed. `form.page_` is the phase, and before `SETUP_PHASE_SETTLING`
 * also the index of the next reel to stop; `form.frame_` counts the frames within it. Using the
 * aura draws new values and sends the phase back to the start.
 */
#include "game/calendar/setup_window.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ranges>
#include <vector>

#include "framework/base/graph.h"
#include "game/calendar/grid_revision.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/event_ids.h"
#include "game/core/human.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/team_data.h"
#include "game/core/resources/sound.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/online/league.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using ReelState = SetupReel::State;

constexpr int FIRST_REEL_FRAMES = 70;
// Also the shortest time spent settling and the length of the last chance to use the aura, so
// changing it affects all three.
constexpr int NEXT_REEL_FRAMES = 10;
constexpr int AURA_TAKES_OVER_FRAME = 15;

// ---- The values ----

int RateValues(const std::array<SetupReel, 3>& reels) {
    // Averages how far each value lies within its range, in percent. With ranges of 0 to 20, the
    // values 10, 16 and 20 give 50, 80 and 100, a mean of 76 and so rank 2.
    int total = 0;
    for (const SetupReel& reel : reels) {
        // A range of a single value has no width to divide by: it counts as one wide.
        total += (reel.value - reel.range.low) * 100 / std::max(reel.range.high - reel.range.low, 1);
    }
    const int mean = total / static_cast<int>(reels.size());
    return mean < 30 ? 0 : mean < 65 ? 1 : mean < 95 ? 2 : 3;
}

// Lowest and highest rank that a lap may reach, by the driver's tension. During a setup aura the
// row for very good tension applies, whatever the actual mood.
app::Bounds GetSuitableRanks(const Character& driver) {
    constexpr std::array<app::Bounds, 5> BY_TENSION = {{{0, 2}, {0, 1}, {0, 2}, {1, 3}, {2, 3}}};
    const bool inspired = driver.useAuraType_ == Character::USEAURA_SETUP;
    return At(BY_TENSION, inspired ? Character::TENSION_VERY_GOOD : driver.tension_);
}

int DrawValue(const app::Bounds& range) {
    constexpr int FIXED_RACES = 2;
    const int span = range.high - range.low;
    // The first two races use a fixed value: a range of 10 to 30 gives 10 + 20 * 30 / 100 + 1 =
    // 17. Afterwards the draw includes both ends of the range, hence the span plus one.
    return range.low + (SaveInt(SAVEI_TOTAL_ENTRY) < FIXED_RACES ? span * 30 / 100 + 1 : Util::Random(span + 1));
}

/// A number that rolls past on the way to the reel's value.
int DrawFiller(const SetupReel& reel) {
    const int span = reel.range.high - reel.range.low;
    int filler = 0;
    // For a narrow range the filler stays near the result, from 2 below the value to 4 above it.
    if (span <= 4) {
        filler = reel.value - 2 + Util::Random(3);
        filler += Util::Random(5);
    } else {
        // Wide ranges also roll some way below their lower end, but not below zero when that end
        // is positive. A range of 10 to 30 gives `below` = 10 and fillers from 0 to 29.
        const int below = std::min(reel.range.low, std::max(span / 5, 10));
        filler = reel.range.low - below + Util::Random(span + below);
    }
    // Lifts numbers that are far too small: with a value of 20, a filler of 4 becomes 14, while 12
    // stays as it is.
    return filler < reel.value / 2 ? filler + reel.value / 2 : filler;
}

// ---- Opening ----

std::optional<SetupModifier> GetSkillModifier(const Character& driver, int skillId) {
    const Ref<SkillData> skill = App().skillData_[skillId];
    const int value = driver.GetSkillValue(*skill, true);
    // Only a positive skill value counts, so callers can take an empty result as the driver not
    // having the skill.
    if (value <= 0) return std::nullopt;
    return SetupModifier{skill, skill->name_, value};
}

/// Who feels the cold thrives in the heat, and the other way round.
SetupModifier GetTemperatureModifier(const Character& driver, bool hot) {
    constexpr int SUFFERING = -30;
    constexpr int UNEASY = -20;
    for (const int skillId : {SkillData::ID_SENSITIVE_COLD, SkillData::ID_SENSITIVE_HEAT}) {
        std::optional<SetupModifier> modifier = GetSkillModifier(driver, skillId);
        if (!modifier) continue;
        // Cold sensitivity in the cold, or heat sensitivity in the heat, replaces the skill's own
        // value with the penalty. In the opposite weather that positive value stays and helps.
        if (hot == (skillId == SkillData::ID_SENSITIVE_HEAT)) modifier->percent = SUFFERING;
        return *modifier;
    }
    // A driver with neither skill still loses a little, and the entry has no skill attached.
    return {nullptr, hot ? "気温が高い" : "気温が低い", UNEASY};
}

std::vector<SetupModifier> ListModifiers(const EntryData& race, const Character& driver) {
    std::vector<SetupModifier> modifiers;
    const auto addSkill = [&](int skillId) {
        if (const auto modifier = GetSkillModifier(driver, skillId)) modifiers.push_back(*modifier);
    };
    const int warmth = EntryData::GetTemperaturesLevel(race.GetTemperature(EntryData::NEXT_ROUND));
    if (warmth != 0) modifiers.push_back(GetTemperatureModifier(driver, warmth > 0));
    if (race.IsGrandPrix()) addSkill(SkillData::ID_GRANDPRIX);
    if (race.GetTimeZone(EntryData::NEXT_ROUND) == EntryData::TIMEZONE_NIGHT) addSkill(SkillData::ID_NIGHT);
    return modifiers;
}

// Reads `setup.modifiers`, which must therefore be filled beforehand. Two totals are kept side by
// side, differing in whether the driver's knowledge of the circuit is counted.
void TakeBonus(CarSetup& setup, const EntryData& race, const Human& racer) {
    constexpr int NEXT = EntryData::NEXT_ROUND;
    const Character& driver = *racer.driver_;
    setup.setupBonus = setup.bonusWithoutLearning = app::GetSetupBonus(
        *racer.car_, driver, race.GetWeather(NEXT), race.GetTemperature(NEXT), race.GetTimeZone(NEXT));
    if (race.type_ != EntryData::TYPE_MATCH) {
        const int learning = driver.circuitLearning_[race.GetCircuit(NEXT)->id_];
        // Learning scales the base by an eased percentage between 80 and 120; at 120, a base of 50
        // becomes 60. The modifiers are added afterwards, so learning does not enlarge them: a
        // penalty of 20 then leaves 40.
        setup.setupBonus = setup.setupBonus * Graph::Easing(80, 120, 5, learning, 0) / 100;
    }
    for (const SetupModifier& modifier : setup.modifiers) {
        setup.setupBonus += modifier.percent;
        setup.bonusWithoutLearning += modifier.percent;
    }
    // However heavy the penalties, the ranges are worked out from a bonus of at least 1.
    setup.setupBonus = std::max(setup.setupBonus, 1);
}

/// Draws the values, puts them on the car and times it.
void RunLap(SubForm& form) {
    CarSetup& setup = form.State<CarSetup>();
    Human& racer = *form.human_;
    // The values have to be drawn first, since the car's bonuses, its top speed and the lap time
    // are taken from them in turn.
    setup.DecideSetupSpeck(*racer.driver_);
    int speck = CarData::SPECK_SPEED;
    for (const SetupReel& reel : setup.reels) {
        // Relies on the specks being numbered consecutively from speed, in the order of the reels.
        // The aura's extra reaches the car at once, although the reels show it only later.
        racer.car_->driveBonus_[speck++] = reel.value + reel.auraExtra;
    }
    racer.baseMaxRapid_ = racer.GetMaxRapid(false);
    const int time = form.circuit_->GetPreliminary(*form.entry_, TeamData::ID_PLAYER, *racer.car_, true, form.human_);
    form.result_ = RevisePreliminaryTime(*form.entry_, time);
}

void TYPE_SETUP_Init(SubForm& form) {
    CarSetup& setup = form.State<CarSetup>();
    const Human& racer = *form.human_;
    const EntryData& race = *App().entryData_[SaveInt(SAVEI_OPEN_RACE)];
    setup.drive.scrollSpeed = setup.drive.carSpeed = ToInt(racer.GetMaxRapid());
    setup.modifiers = ListModifiers(race, *racer.driver_);
    TakeBonus(setup, race, racer);
    setup.auraOffered = racer.driver_->auraLevel_ != -1;

    const int simulators = app::GetSimulatorPower(race, app::GetSimulatorPowers());
    // Needs the finished bonus from `TakeBonus`, and must itself come before `RunLap`, which draws
    // from these ranges.
    const app::SetupRange ranges = app::GetSetupStatusRange(*racer.car_, *racer.driver_, setup.setupBonus, simulators);
    for (size_t i = 0; i < ranges.size(); i++) {
        setup.reels[i].range = ranges[i];
    }
    RunLap(form);

    form.page_ = 0;
    if (!app::CheckAlreadyEvent(EVENT_PRELIMINARY_EXPL)) app::ExecEvent(EVENT_PRELIMINARY_EXPL, racer.driver_->name_);
    form.frameSkip_ = true;
}

// ---- Each frame ----

void ChangeLaneNowAndThen(SetupDrive& drive) {
    constexpr int LEAST_CHANGE = 10;
    if (Util::Random(20) != 0) return;
    // Keeps drawing until the target is at least 10 away, so that the change is visible. Targets
    // run from -25 to 24, which always offers such a lane to a car within those bounds. A change
    // still that far from its end is left alone.
    while (std::abs(drive.targetLane - drive.lane) < LEAST_CHANGE) {
        drive.targetLane = Util::Random(50) - 25;
    }
}

/// Once the time shows, the car brakes and drops out of the picture.
void Drive(SubForm& form) {
    CarSetup& setup = form.State<CarSetup>();
    SetupDrive& drive = setup.drive;
    drive.course -= drive.scrollSpeed;
    if (form.page_ == SETUP_PHASE_RESULT && form.frame_ >= SETUP_TIME_FRAME) {
        // Loses a tenth each frame, 100 to 90 to 81, while the road keeps scrolling.
        drive.carSpeed = drive.carSpeed * 90 / 100;
    } else if (drive.carSpeed < drive.scrollSpeed) {
        drive.carSpeed++;
    }
    // The car falls back by the difference between the two speeds, up to the size of the window.
    // When the aura adds 5 to the scrolling, a car that was level gains 1 per frame and drops back
    // 4 + 3 + 2 + 1 = 10 in all.
    drive.carOffset = std::min(drive.carOffset + drive.scrollSpeed - drive.carSpeed, SubForm::WINDOW_SIZE);

    if (drive.lane != drive.targetLane) drive.lane += drive.targetLane > drive.lane ? 1 : -1;
    if (setup.age > 10) ChangeLaneNowAndThen(drive);
}

// Reached both by the timer and by the player's press, so it may be called only before settling,
// while `page_` is a valid reel index. Resetting the frame gives the next reel its full wait.
void StopNextReel(SubForm& form) {
    At(form.State<CarSetup>().reels, form.page_).state = ReelState::StopAsked;
    form.page_++;
    form.frame_ = 0;
}

void AdvancePhase(SubForm& form) {
    form.frame_++;
    if (form.frame_ < (form.page_ == 0 ? FIRST_REEL_FRAMES : NEXT_REEL_FRAMES)) return;

    // Compares states by their order, so a stopped reel must rank above one whose value is placed.
    // The result phase can thus begin while the last numbers are still rolling into the middle.
    const auto holdsValue = [](const SetupReel& reel) { return reel.state >= ReelState::ValuePlaced; };
    if (form.page_ < SETUP_PHASE_SETTLING) {
        StopNextReel(form);
    } else if (form.page_ == SETUP_PHASE_SETTLING && std::ranges::all_of(form.State<CarSetup>().reels, holdsValue)) {
        form.page_ = SETUP_PHASE_RESULT;
        form.frame_ = 0;
    }
}

// Moves value and range together, so the value keeps its relative place. The car needs no update,
// because `RunLap` already gave it the sum.
void ShowAuraOnReels(CarSetup& setup) {
    for (SetupReel& reel : setup.reels) {
        reel.value += reel.auraExtra;
        reel.range.low += reel.auraExtra;
        reel.range.high += reel.auraExtra;
    }
}

void ShareOutAura(CarSetup& setup, int level) {
    const int extra = At(Character::AURAPARAM, level)[Character::AURAP_SETUP];
    // At level 2 the shares are 100, 65 and 35 percent, so an extra of 10 becomes 10, 6 and 3.
    // Each share is erased once dealt, which gives every reel a different one in random order.
    std::vector<int> shares = {100, 55 + 5 * level, 25 + 5 * level};
    for (SetupReel& reel : setup.reels) {
        const auto share = shares.begin() + Util::Random(static_cast<int>(shares.size()));
        reel.auraExtra = extra * *share / 100;
        shares.erase(share);
    }
}

void UseAura(SubForm& form) {
    CarSetup& setup = form.State<CarSetup>();
    Character& driver = *form.human_->driver_;
    app::PlaySe(RESSOUND_SPEED_UP);
    app::Vibrator(50);
    form.page_ = 0;
    form.frame_ = SETUP_AURA_FRAME;

    // Read before the aura is used, because the shares depend on the level held until then.
    const int level = driver.auraLevel_;
    driver.UseAura(Character::USEAURA_SETUP);
    // Reels that were already stopping spin again, since `RunLap` is about to draw new values for
    // them.
    for (SetupReel& reel : setup.reels) {
        reel.state = ReelState::Spinning;
    }
    setup.drive.scrollSpeed += 5;
    // Has to precede `RunLap`, which adds the extras to the car before timing it.
    ShareOutAura(setup, level);
    RunLap(form);
}

void RecordBestValues(const CarSetup& setup) {
    int slot = SAVEI_HIGHBONUS_SPEED;
    for (const SetupReel& reel : setup.reels) {
        // A reference into the save, so the assignment below stores the record. The slots must
        // follow one another in the order of the reels.
        int& best = SaveInt(slot++);
        best = std::max(best, reel.value);
    }
}

bool UpdateResult(SubForm& form) {
    constexpr std::array FINISH_SPEED_BY_RANK = {100, 150, 175, 200};
    CarSetup& setup = form.State<CarSetup>();
    Human& racer = *form.human_;
    // True for a single frame, so the speed is scaled only once: at rank 3, 80 becomes 160, while
    // rank 0 leaves it unchanged. `AdvancePhase` keeps counting frames in this phase, which is
    // what brings this moment about.
    if (form.frame_ == SETUP_TIME_FRAME) {
        racer.driver_->useAuraType_ = -1;
        setup.drive.scrollSpeed = setup.drive.scrollSpeed * At(FINISH_SPEED_BY_RANK, setup.rank) / 100;
    }
    // Presses are ignored until the time has been shown, so one meant for the last reel cannot
    // close the window.
    if (form.frame_ <= SETUP_TIME_FRAME || !IsDecidePressed()) return true;

    RecordBestValues(setup);
    racer.ResetCornerSpeed();
    racer.SetTargetSection(1);
    return form.Pop();
}

bool TYPE_SETUP_Update(SubForm& form) {
    CarSetup& setup = form.State<CarSetup>();
    setup.age++;
    Drive(form);
    AdvancePhase(form);

    const bool inspired = form.human_->driver_->useAuraType_ == Character::USEAURA_SETUP;
    // Tests for one exact frame, since a second call would add the extras again.
    if (inspired && form.page_ == 0 && form.frame_ == AURA_TAKES_OVER_FRAME) ShowAuraOnReels(setup);
    if (CanUseSetupAura(form) && IsKeyPressed(Canvas::KEY_USER1)) UseAura(form);
    // A press stops the next reel without waiting for its timer. Once all have been asked to stop,
    // it has no effect here.
    if (form.page_ < SETUP_PHASE_SETTLING && IsDecidePressed()) StopNextReel(form);

    for (SetupReel& reel : setup.reels) {
        // `Turn` is true only in the call that brings a reel to rest, so the sound plays once per
        // reel.
        if (reel.Turn(Graph::Easing(0, 50, 20, setup.age, 0))) app::PlaySe(RESSOUND_PIKO);
    }
    return form.page_ != SETUP_PHASE_RESULT || UpdateResult(form);
}

void TYPE_SETUP_SoftLabels(SubForm& form, SoftLabels& labels) {
    constexpr int RESULT_PAGE = 4;
    if (form.page_ == RESULT_PAGE) labels.right = SOFT_NONE;
}

}  // namespace

bool SetupReel::Turn(int steps) {
    if (state == State::Stopped) return false;

    position += steps;
    if (position >= STEPS_PER_NUMBER) {
        position %= STEPS_PER_NUMBER;
        strip = {strip[1], strip[2], FREE};
        // The middle place is the one that counts. The value enters at the bottom, and the next
        // shift brings it here, where the reel comes to rest exactly aligned.
        if (state == State::ValuePlaced && strip[1] == value) {
            state = State::Stopped;
            position = 0;
        }
    }
    // The free places fill from the bottom up. A stop asked for before the strip was ever filled would otherwise put
    // the value at the top, where the next shift drops it before it reaches the middle, and the reel never stops.
    for (int& number : strip | std::views::reverse) {
        if (number != FREE) continue;
        // Only one place receives the value: the state changes straight after it, so any other
        // free place gets a filler.
        number = state == State::StopAsked ? value : DrawFiller(*this);
        if (state == State::StopAsked) state = State::ValuePlaced;
    }
    return state == State::Stopped;
}

// Draws all three values again until their rank suits the driver. After 100 failed tries the last
// draw stands with its own rank, so the loop always ends with usable values.
void CarSetup::DecideSetupSpeck(const Character& driver) {
    constexpr int TRIES = 100;
    const app::Bounds suitable = GetSuitableRanks(driver);
    for (int attempt = 0; attempt < TRIES; attempt++) {
        for (SetupReel& reel : reels) {
            reel.value = DrawValue(reel.range);
        }
        rank = RateValues(reels);
        if (rank >= suitable.low && rank <= suitable.high) return;
    }
}

bool CanUseSetupAura(const SubForm& form) {
    if (form.human_->driver_->auraLevel_ == -1) return false;
    // The aura remains available briefly after the last reel was asked to stop, for the first ten
    // frames of settling. Later the values may already count as final.
    return form.page_ < SETUP_PHASE_SETTLING || (form.page_ == SETUP_PHASE_SETTLING && form.frame_ < NEXT_REEL_FRAMES);
}

void RegisterSetupWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_SETUP}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_SETUP, {.init = TYPE_SETUP_Init, .draw = TYPE_SETUP_Draw, .update = TYPE_SETUP_Update});
    windows.AddSoftLabels({TYPE_SETUP}, TYPE_SETUP_SoftLabels);
}

}  // namespace game
