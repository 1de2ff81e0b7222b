// The training window: a crew member spends energy and money on a training, or earns money on a paid job. The
// level-up window plays its gains on the same stage.
#include <algorithm>
#include <array>
#include <optional>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/coin_log_types.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/training_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/game.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/form_manager.h"
#include "game/screen/fukidashi.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/staff/delayed_scripts.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/reserve_task.h"
#include "game/staff/staff.h"
#include "game/staff/staff_windows.h"
#include "game/staff/time_manager.h"
#include "game/staff/touch_guides.h"
#include "game/staff/training_poses.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

// A training goes from choosing to playing to its result and back to choosing. A level-up is moved
// out of choosing as soon as it is updated.
constexpr int MODE_CHOOSING = 0;
constexpr int MODE_TRAINING = 1;
constexpr int MODE_RESULT = 2;

/// What the window keeps of its own: the energy that its person came with, the mate who cheers the training on,
/// and whether it went exceptionally well.
struct TrainingState {
    // Noted again whenever another member is chosen, and compared with the energy at closing in
    // `OfferHealingAfterTraining`.
    int value4_ = 0;
    Ref<Character> trainingCheer_;
    bool trainingBigBonus_ = false;
};

TrainingState& Training(SubForm& form) {
    return form.State<TrainingState>();
}

const TrainingState& Training(const SubForm& form) {
    return form.State<TrainingState>();
}

constexpr int ROWS_SHOWN = 5;
constexpr int ROW_HEIGHT = 16;

// Ticks of the training.
constexpr int TRAINING_SKIP_TO = 50;
// From this tick the member no longer counts as using the aura. The gains were settled at the
// start, so they are not affected.
constexpr int AURA_ENDS = 34;
// The last tick that still belongs to the training; the next one switches to the result.
constexpr int TRAINING_ENDS = 57;
constexpr int ENERGY_EASE_TICKS = 30;
constexpr int PLAY_TICKS = 40;
// Takes the place of `PLAY_TICKS` when a single cycle of the pose is longer than that.
constexpr int LONG_PLAY_TICKS = 50;
// The result line already slides in during the last ticks of the training, before the mode
// changes.
constexpr int RESULT_LINE_FROM = 43;

// Ticks of the result.
constexpr int RESULT_FIRST_TICK = 5;
// With no gain there is nothing to flash, so the result starts here, and its first update reaches
// tick 53, where `GetResultCell` shows unchanged values.
constexpr int RESULT_UNCHANGED_TICK = 52;
// One tick short of the end, so the next update reaches `RESULT_DONE` and a further press can
// close the result.
constexpr int RESULT_SKIP_TO = 69;
constexpr int RESULT_DONE = 70;
// The same tick at which `GetResultCell` first shows the changes.
constexpr int RESULT_CHIME = 13;

/// The race whose advice a mechanic gets in training.
constexpr int ADVICE_RACE = 22;

// Frames of RESCOM_SKILL_UP_MARK.
constexpr int ARROW_UP = 0;
constexpr int ARROW_DOWN = 1;
/// The green fill of RESCOM_GAUGE.
constexpr int ENERGY_FILL = 2;
/// The frame of RESCOM_ICON that stands for energy.
constexpr int ICON_ENERGY = 170;
constexpr float ENERGY_ICON_SCALE = 0.75f;

// The car of a driving training turns towards the player: its headings, and the ticks at which it takes the next.
constexpr int DRIVE_HEADING_FIRST = 1;
constexpr int DRIVE_HEADING_SECOND = 2;
constexpr int DRIVE_HEADING_LAST = 3;
constexpr int DRIVE_SECOND_FROM = 31;
constexpr int DRIVE_LAST_FROM = 35;

/// In `select3_` while choosing: the energy bar was touched, which decides a refill rather than a training.
constexpr int TOUCHED_ENERGY = 1;

constexpr int SELECTED_ROW = app::Opaque(255, 153, 0);

// Room for a text: the energy label before its gauge, and the texts right of the figure. An English one that does
// not fit is drawn smaller; Japanese keeps its size.
constexpr int LABEL_WIDTH = 27;
constexpr int PLAY_TEXT_WIDTH = 110;

bool IsLevelUp(const SubForm& form) {
    return form.type_ == TYPE_LEVELUP;
}

// Null when the list is missing or empty. Otherwise the selection is clamped into the list, so
// with three entries a `select_` of 7 gives the last one.
Ref<TrainingData> GetSelectedTraining(const SubForm& form) {
    if (!form.list1_ || form.list1_.Length() == 0) return nullptr;
    return App().trainingData_[form.list1_[std::clamp(form.select_, 0, form.list1_.Length() - 1)]];
}

// Null for a level-up, which callers take to mean the plain backdrop, the fallback pose and no
// cost in energy.
Ref<TrainingData> GetPlayedTraining(const SubForm& form) {
    return IsLevelUp(form) ? nullptr : GetSelectedTraining(form);
}

// A negative cost in the table is what makes a training a job: the member is paid instead of
// paying.
bool IsPaidJob(const TrainingData& training) {
    return training.cost_ < 0;
}

// ---- Start ----

void TYPE_TRAINING_Init(SubForm& form) {
    // The caller must have put the group's index in `value1_` and one of its members in `chara_`.
    std::vector<Ref<TrainingData>> found;
    for (const Ref<TrainingData>& training : app::Records(App().trainingData_)) {
        if (training->state_ == TrainingData::STATE_FINDED) found.push_back(training);
    }
    // The dearest comes first, and jobs with their negative costs come last: 300, 100, -50. Equal
    // costs keep the order of the table.
    std::ranges::stable_sort(found, std::greater(), &TrainingData::cost_);
    form.list1_ = Array<int>(static_cast<int>(found.size()));
    std::ranges::transform(found, form.list1_.begin(), [](const Ref<TrainingData>& training) { return training->id_; });

    const Array<Ref<Character>> members = App().groups_[form.value1_]->GetMembers();
    form.list3_ = Array<int>(members.Length());
    std::ranges::transform(members, form.list3_.begin(), [](const Ref<Character>& member) { return member->id_; });
    // The page is the member's place in `list3_`, and `SwitchMember` steps through the same list.
    form.page_ = std::max(0, static_cast<int>(std::ranges::find(form.list3_, form.chara_->id_) - form.list3_.begin()));
    Training(form).value4_ = form.chara_->energy_;
}

// ---- Choosing ----

int GetBonusChance(const Character& member) {
    // `GetTrainingUpStatus` raises this count for a driver's training and sets it to 0 when the
    // gains are doubled, so the chance grows with a run of ordinary trainings.
    const int normal = SaveInt(SAVEI_TRAINING_NORMAL_COUNT);
    // After three ordinary trainings the chance is 30: bad tension makes it 15, good 36 and very
    // good 45. Very bad tension leaves none, however long the run.
    int chance = normal > 4 ? 50 : normal == 4 ? 40 : normal == 3 ? 30 : normal == 2 ? 20 : 0;
    switch (member.tension_) {
        case Character::TENSION_VERY_BAD:
            return 0;
        case Character::TENSION_BAD:
            return chance / 2;
        case Character::TENSION_GOOD:
            return chance * 120 / 100;
        case Character::TENSION_VERY_GOOD:
            return chance * 150 / 100;
        default:
            return chance;
    }
}

bool DrawBonusChance(const Character& member) {
    // The count rises at the end of `StartTraining`, after this draw, so 2 means that the third
    // training that costs money is a sure hit. An aura or a cheer still cancels it there.
    if (SaveInt(SAVEI_TRAINING_COUNT) == 2) return true;
    const int drawn = Util::Random(100);
    return drawn < GetBonusChance(member);
}

// The trainee is left out, so that nobody cheers on their own training.
Array<Ref<Character>> GetMates(const SubForm& form) {
    std::vector<Ref<Character>> mates;
    for (int id : form.list3_) {
        if (id != form.chara_->id_) mates.push_back(App().characters_[id]);
    }
    return Array<Ref<Character>>::From(mates);
}

int64_t GetPay(SubForm& form, const TrainingData& training, bool auraSpent) {
    // A spent aura comes before a cheer, which is worth the blue aura; -1 stands for neither.
    // `StartTraining` calls this after `UseAura` and after the mate is chosen, because both are
    // read here.
    const int aura = auraSpent ? form.chara_->useAuraLevel_ : Training(form).trainingCheer_ ? Character::AURA_BLUE : -1;
    return staff_windows::GetJobPay(training, *form.chara_, aura);
}

// Gains and pay go into a task instead of onto the member, since the panel still has to draw the
// values from before the training. `EndResult` has the task processed. The save follows the push
// and the payment, so the steps must stay in this order.
void QueueResult(SubForm& form, const Ref<TrainingData>& training) {
    const auto task = Make<ReserveTask>(ReserveTask::Type::Training, Make<DataPack>(form.chara_));
    task->AddData(Array<Ref<DataPack>>{Make<DataPack>(training)});
    task->AddArgs(form.list2_);
    task->AddArgs(Array<int64_t>{form.value3_});
    app::PushReserveTask(task);
    app::AutoSave();
}

// Everything is settled here: the money, the aura or the cheer, the gains and the pay. The ticks
// that follow just play the outcome, so skipping them changes nothing. The caller must have
// checked money and energy first, as `Confirm` does.
void StartTraining(SubForm& form, const Ref<TrainingData>& training) {
    Character& member = *form.chara_;
    const int cost = training->GetCost(member);
    // Stays false for jobs and free trainings, which never draw for a bonus.
    bool bonus = false;
    if (cost > 0) {
        app::AddReport(app::REPORTKIND_EXPENSE, app::REPORT_DRIVER, cost);
        app::SubMoney(cost, true);
        // The windows beneath show the money too.
        FormManager::GetInstance().DrawAllForms();
        bonus = DrawBonusChance(member);
    }
    form.mode_ = MODE_TRAINING;
    form.frame_ = 0;
    // Read before `UseAura` and kept, because the pay further down depends on it too.
    const bool auraSpent = member.auraLevel_ != -1;
    Training(form).trainingCheer_ = nullptr;
    if (auraSpent) {
        member.UseAura(Character::USEAURA_TRAINING);
        // An aura rules out doubled gains, as does a cheer below. The training can still count as
        // a big bonus if a gain is lifted above its base.
        bonus = false;
    } else {
        Training(form).trainingCheer_ =
            app::SetPutSkillTrigger(App().groups_[form.value1_], GetMates(form), Array<int>{SkillData::ID_CHEER});
        if (Training(form).trainingCheer_) bonus = false;
    }
    // This also writes `trainingBigBonus_`, which chooses the end pose and the result line later.
    const std::array<int, 6> gains = app::GetTrainingUpStatus(*training, member, bonus, Training(form).trainingCheer_,
                                                              Training(form).trainingBigBonus_);
    form.list2_ = Array<int>::From(std::vector<int>(gains.begin(), gains.end()));
    form.value3_ = IsPaidJob(*training) ? static_cast<int>(GetPay(form, *training, auraSpent)) : 0;
    // Losses count as well: gains of 3, 0, -1, 0, 0, 0 give 2. At 0 the result is treated as
    // unchanged and, unless it is a job, as a failure.
    form.value2_ = static_cast<int>(std::ranges::count_if(gains, [](int gain) { return gain != 0; }));
    if (cost > 0) {
        int& count = SaveInt(SAVEI_TRAINING_COUNT);
        // The cap is one below the largest int, so that adding 1 cannot overflow.
        count = std::min(count + 1, 2'147'483'646);
        app::ClearTouchGuide(TGUIDE_TRAINING);
    }
    QueueResult(form, training);
}

// The first check that fails decides what the player is told: money, then a mechanic asked to do a
// job, then energy. In those cases the window stays in choosing and nothing is spent. Energy equal
// to the stamina needed is enough.
void Confirm(SubForm& form, const Ref<TrainingData>& training) {
    Character& member = *form.chara_;
    const int cost = training->GetCost(member);
    if (!app::CheckMoney(cost)) {
        form.Push(LT("お金が足りません"), ItemData::ID_MONEY, cost);
    } else if (IsPaidJob(*training) && member.IsMechanic()) {
        // The speaker is stored before the event is run, here and in the energy case below.
        SaveInt(SAVEI_TALK_CHARA) = member.id_;
        app::ExecEvent(EVENT_MECHANIC_REFUSES_JOB);
    } else if (member.energy_ < training->stamina_) {
        SaveInt(SAVEI_TALK_CHARA) = member.id_;
        app::ExecEvent(EVENT_NO_ENERGY);
    } else {
        StartTraining(form, training);
    }
}

void OfferRefill(SubForm& form) {
    const Character& member = *form.chara_;
    // Each missing point counts as a minute, so 20 of 50 points makes 30 minutes, which are then
    // priced in medals.
    const int64_t time = TimeManager::MINUTE * (member.GetEnergyMax() - member.energy_);
    // Even a short wait costs one medal.
    const int medals = std::max(TimeManager::GetSkipTimeMedal(time), 1);
    if (!app::CheckMedal(medals)) {
        form.Push(nullptr, ItemData::ID_MEDAL, medals);
        return;
    }
    Ask(form, LT("GPメダル <co=60,100,200><0>枚</co>で\n気力を回復させます", medals));
    form.dialog_->dialogId_ = DLGID_HEAL;
    // The price offered is kept for `RefillEnergy`, so the player pays the number shown even if
    // energy comes back while the question is open.
    form.arg1_ = medals;
}

void SwitchMember(SubForm& form) {
    const int page = StepLeftRight(form.page_, form.list3_.Length());
    if (page == form.page_) return;
    form.page_ = page;
    form.chara_ = App().characters_[form.list3_[page]];
    // The noted energy must follow the member, or the comparison at closing would mix two people.
    Training(form).value4_ = form.chara_->energy_;
    form.chara_->UpdateEnergy();
}

// Called on each update while choosing, so it relies on `ExecEventOnce` not to repeat the event.
void GiveTutorial(const SubForm& form) {
    if (form.chara_->IsDriver()) {
        ExecEventOnce(EVENT_TRAINING_EXPLAINED);
        return;
    }
    // The length is checked first, so a shorter race table gives null and no advice. A mechanic's
    // advice also waits until that race is found and has a rank other than 0.
    const Ref<EntryData> race = ADVICE_RACE < App().entryData_.Length() ? App().entryData_[ADVICE_RACE] : nullptr;
    if (race && race->state_ != EntryData::STATE_UNFINDED && race->highRank_ != 0)
        ExecEventOnce(EVENT_TRAINING_ADVICE, race->name_);
}

bool UpdateChoosing(SubForm& form) {
    form.ScrollControl(form.list1_.Length(), ROWS_SHOWN);
    SwitchMember(form);
    GiveTutorial(form);
    const bool decided = IsDecidePressed();
    // Reading the touch also clears it, so it counts for this update alone and cannot turn a later
    // choice of a training into a refill.
    const bool refill = std::exchange(form.select3_, 0) == TOUCHED_ENERGY;
    if (decided && refill && form.chara_->energy_ < form.chara_->GetEnergyMax()) {
        OfferRefill(form);
    } else if (decided && form.list1_.Length() > 0) {
        Confirm(form, GetSelectedTraining(form));
    } else if (app::IsPushSoftLabel(SOFT_HINT)) {
        OpenChild(form, TYPE_STATUS_HINT);
    } else if (IsBackPressed()) {
        // Leaving the window counts as having seen the whole list, including rows that were never
        // scrolled into view.
        for (int id : form.list1_) {
            App().trainingData_[id]->new_ = false;
        }
        return form.Pop();
    }
    return true;
}

// ---- Playing ----

bool UpdateTraining(SubForm& form) {
    form.frame_++;
    // A press jumps forward, never back. The ticks from 50 on still run, so the aura is ended and
    // the result line appears.
    if (IsDecidePressed() && form.frame_ < TRAINING_SKIP_TO) form.frame_ = TRAINING_SKIP_TO;
    if (form.frame_ >= AURA_ENDS && form.chara_->useAuraType_ == Character::USEAURA_TRAINING)
        form.chara_->useAuraType_ = -1;
    if (form.frame_ <= TRAINING_ENDS) return true;
    form.mode_ = MODE_RESULT;
    // The tick starts again for the result, and the first number says whether there are changes to
    // flash.
    form.frame_ = form.value2_ == 0 ? RESULT_UNCHANGED_TICK : RESULT_FIRST_TICK;
    const Ref<TrainingData> training = GetPlayedTraining(form);
    // A job sounds at once. One that changed no status starts past `RESULT_CHIME` and would
    // otherwise stay silent.
    if (training && IsPaidJob(*training)) app::PlaySe(RESSOUND_CHARAN);
    return true;
}

void ApplyLevelUp(SubForm& form) {
    Character& chara = *form.chara_;
    // The level must rise first, because the maximum energy is taken from it in the next line.
    // Energy above that maximum is kept.
    chara.level_ += form.levelUps_[form.page_][1];
    chara.energy_ = std::max(chara.energy_, chara.GetEnergyMax());
    for (int status = 0; status < Character::STATUS_END; status++) {
        chara.status_[status] += form.list2_[status];
    }
}

bool EndResult(SubForm& form) {
    if (IsLevelUp(form)) {
        ApplyLevelUp(form);
        // The window is closed just when `NextLevelUp` returns false.
        return NextLevelUp(form) || form.Pop();
    }
    // Carries out what `QueueResult` stored. It has to come before the save and before the return
    // to choosing, where the list and the panel read the member again.
    app::ProcessReserveTask();
    app::AutoSave();
    form.mode_ = MODE_CHOOSING;
    Training(form).trainingBigBonus_ = false;
    Training(form).trainingCheer_ = nullptr;
    return true;
}

bool UpdateResult(SubForm& form) {
    form.frame_++;
    const bool decided = IsDecidePressed();
    // A press during the animation only skips it; another one is needed to close the result.
    if (decided && form.frame_ < RESULT_SKIP_TO) {
        form.frame_ = RESULT_SKIP_TO;
        return true;
    }
    const Ref<TrainingData> training = GetPlayedTraining(form);
    const bool paid = training && IsPaidJob(*training);
    if (form.frame_ == RESULT_CHIME && (form.value2_ > 0 || paid || IsLevelUp(form))) app::PlaySe(RESSOUND_CHARAN);
    if (form.frame_ >= RESULT_DONE) AdvanceNextMark();
    // The result stays until a press at `RESULT_DONE` or later, and then `EndResult` decides
    // whether the window goes on.
    return form.frame_ < RESULT_DONE || !decided || EndResult(form);
}

void RefillEnergy(SubForm& form) {
    app::SubMedal(form.arg1_, app::TRACKEVENT_USEMEDAL_HEAL_CHARA, CoinLogTypes::LOGTYPE_GAME);
    form.chara_->energy_ = form.chara_->GetEnergyMax();
    app::ExecEvent(EVENT_ENERGY_RESTORED, form.chara_->name_);
}

// ---- Drawing ----

struct Stage {
    int left;
    int top;
    int width;
    int height;
    // The middle of the figure. A cheering mate stands 20 to the left of it, and the member then
    // moves 27 to the right.
    int figureX;
    int feet;
};

Stage GetStage(const WindowRect& wnd) {
    const int left = wnd.boxLeft + 4;
    const int top = wnd.boxTop + 20;
    // For a box starting at x 10, the stage starts at 14 and the figure stands at 55. The feet are
    // 12 above the lower edge.
    return {left, top, 82, 72, left + 41, top + 60};
}

// While choosing and for a level-up there is no training, which gives the plain backdrop.
int GetBackdrop(const TrainingData* training) {
    if (!training) return 0;
    if (training->animation_ == TrainingData::ANIMATION_MOON) return 2;
    return training->animation_ == TrainingData::ANIMATION_SAUNA ? 1 : 0;
}

void DrawBackdrop(Graphics& g, const Stage& stage, int backdrop) {
    DrawGame(g, RESGAME_TRAINING_STAGE, backdrop, stage.left, stage.top);
    DrawRect(g, stage.left, stage.top, stage.width, stage.height, app::COLOR_RULED_LINE);
}

/// The sprite and frame of the member while the training plays: whole cycles, then the first frame.
std::pair<int, int> GetPlayPose(const SubForm& form, const TrainingData& training) {
    const int seb = training.GetSeb() == -1 ? RESBODY_STAND_L : training.GetSeb();
    bool loop = true;
    // At least one frame, since the count is a divisor below and in `GetPlayedCycles`.
    const int frames = std::max(GetTainingMaxFrame(seb, loop), 1);
    const int cycle = frames * app::GetBodyFrameDivisor(seb);
    // With 5 frames of 4 ticks a cycle lasts 20 ticks and is played twice: tick 13 shows frame 3,
    // and from tick 40 on the pose rests on frame 0.
    if (form.frame_ >= staff_windows::GetPlayedCycles(cycle, loop) * cycle) return {seb, 0};
    return {seb, form.frame_ / app::GetBodyFrameDivisor(seb) % frames};
}

int GetEndKind(const SubForm& form, const TrainingData* training) {
    if (IsLevelUp(form) || Training(form).trainingBigBonus_) return END_BIG_BONUS;
    const bool paid = training && IsPaidJob(*training);
    // A job that changed no status still ends as done, because it was paid.
    return form.value2_ == 0 && !paid ? END_NO_CHANGE : END_DONE;
}

std::pair<int, int> GetResultPose(const SubForm& form, const TrainingData* training) {
    const int kind = GetEndKind(form, training);
    // The two frames of an end pose change places every 12 ticks.
    const int alternate = form.frame_ / 12 % 2;
    if (const std::optional<TrainingEnd> end = GetTrainingEndInfo(training, kind))
        return {end->seb, alternate == 0 ? end->first : end->second};
    // A level-up borrows the training animation, and with the big bonus kind that gives the happy
    // pose.
    const int animation = training ? training->animation_ : TrainingData::ANIMATION_TRAINING;
    const auto [seb, animated] = GetFallbackEndPose(animation, kind);
    return {seb, animated ? app::GetBodyFrame(seb, form.frame_) : 0};
}

/// The heading of the car in a driving training; the result keeps the last one.
int GetDriveHeading(const SubForm& form) {
    // The mode is tested as well because the tick starts again at the result, which would turn the
    // car back to its first heading.
    if (form.mode_ == MODE_RESULT || form.frame_ >= DRIVE_LAST_FROM) return DRIVE_HEADING_LAST;
    return form.frame_ >= DRIVE_SECOND_FROM ? DRIVE_HEADING_SECOND : DRIVE_HEADING_FIRST;
}

void DrawDrivingMember(SubForm& form, Graphics& g, int x, int feet) {
    PaintCar car(App().carData_[0], GetDriveHeading(form), form.chara_->GetColor(), 0, false, 0, 0, 0, 0);
    const PaintChara driver(form.chara_, -1, -1, PaintChara::FLAG_NO_AURA, -1);
    // The wheels turn while the training plays and stand still in the result.
    const int wheels = form.mode_ == MODE_TRAINING ? form.frame_ : 0;
    app::DrawCar(g, x, feet, car.SetLoop(wheels), driver, 0, app::ALL_LAYERS);
}

void DrawMember(SubForm& form, Graphics& g, const Stage& stage, const TrainingData* training) {
    Character& member = *form.chara_;
    int x = stage.figureX + (training ? training->GetOffset()[0] : 0);
    if (Training(form).trainingCheer_ && form.mode_ != MODE_CHOOSING) {
        // The two cheering sprites are told apart by adding the mate's gender, so they must stay
        // next to each other in the resource numbers.
        const int mateSeb = form.mode_ == MODE_RESULT ? (form.value2_ > 0 ? RESBODY_HAPPY : RESBODY_SAD)
                                                      : RESBODY_W_CHEER_M + Training(form).trainingCheer_->gender_;
        app::DrawChara(g, stage.figureX - 20, stage.feet, mateSeb, app::GetBodyFrame(mateSeb, form.frame_),
                       *Training(form).trainingCheer_, 0, -1);
        x += 27;
    }
    // A driving training shows the member inside the car, so the ordinary figure below is skipped.
    if (training && training->animation_ == TrainingData::ANIMATION_DRIVE && form.mode_ != MODE_CHOOSING) {
        DrawDrivingMember(form, g, x, stage.feet);
        return;
    }
    // While choosing, `frame_` does not advance, so the standing pose runs on the loop counter.
    auto [seb, frame] = std::pair{RESBODY_STAND_L, app::GetBodyFrame(RESBODY_STAND_L, form.loopCounter_)};
    if (form.mode_ == MODE_TRAINING && training) std::tie(seb, frame) = GetPlayPose(form, *training);
    if (form.mode_ == MODE_RESULT) std::tie(seb, frame) = GetResultPose(form, training);
    // The third offset lifts the figure: the rope training is drawn 20 higher.
    app::DrawChara(g, x, stage.feet - (training ? training->GetOffset()[2] : 0), seb, frame, member, 8, -1);
}

void DrawStageGauge(SubForm& form, Graphics& g, const Stage& stage, const TrainingData* training) {
    const Character& member = *form.chara_;
    int energy = member.energy_;
    // The member's energy is not lowered while the training plays, so the gauge works out the drop
    // itself: 30 points with a stamina of 12 ease down to 18 over 30 ticks and stay there in the
    // result. It never goes below 0.
    if (form.mode_ == MODE_TRAINING && training) {
        energy = Graph::Easing(member.energy_, std::max(member.energy_ - training->stamina_, 0), ENERGY_EASE_TICKS,
                               std::min(form.frame_, ENERGY_EASE_TICKS), 0);
    } else if (form.mode_ == MODE_RESULT && training) {
        energy = std::max(member.energy_ - training->stamina_, 0);
    }
    app::DrawEnergyGauge(g, stage.figureX, stage.feet + 6, energy, member.GetEnergyMax(), 0.5f);
}

void DrawScene(SubForm& form, Graphics& g, const Stage& stage) {
    const Ref<TrainingData> training = form.mode_ == MODE_CHOOSING ? nullptr : GetPlayedTraining(form);
    DrawBackdrop(g, stage, GetBackdrop(training.Get()));
    // Clips the figures, steam and bubbles to the stage until the end of this method.
    const ScopedClip inside(g, stage.left, stage.top, stage.width, stage.height);
    DrawMember(form, g, stage, training.Get());
    if (training && training->animation_ == TrainingData::ANIMATION_SAUNA)
        DrawGame(g, RESGAME_STEAM, form.frame_ / 4 % 6, stage.figureX, stage.feet - 30, CENTER_BOTTOM);
    // These ticks lie before `AURA_ENDS`, while the aura still counts as in use.
    if (form.mode_ == MODE_TRAINING && form.frame_ < ENERGY_EASE_TICKS &&
        form.chara_->useAuraType_ == Character::USEAURA_TRAINING)
        app::DrawFukidashi(g, stage.figureX, stage.feet - 36, 22, form.frame_, 1.0f);
    if (form.mode_ == MODE_RESULT && Training(form).trainingBigBonus_)
        app::DrawFukidashi(g, stage.figureX, stage.feet - 36, 0, form.frame_, 1.0f);
}

void DrawTopLine(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const Character& member = *form.chara_;
    const int y = wnd.boxTop + 4;
    if (form.mode_ != MODE_CHOOSING) {
        DrawText(g, member.name_, WINDOW_MIDDLE, y, INK, CENTER);
        return;
    }
    const int max = member.GetEnergyMax();
    DrawCom(g, RESCOM_ICON, ICON_ENERGY, wnd.boxLeft + 1, y, UNANCHORED, ENERGY_ICON_SCALE);
    const int clockX = wnd.boxLeft + 11;
    if (member.energy_ < max) {
        // The time until the next point, in milliseconds: 5,000 is shown as 0:05.
        const int64_t wait = staff_windows::GetEnergyWait(member.energyHealTime_, app::GetTimeMillis());
        DrawText(g, Concat(wait / TimeManager::MINUTE, ":", MyFormBase::Format(wait / 1000 % 60, 2, u'0')), clockX, y,
                 INK);
    } else {
        DrawCom(g, RESCOM_FULL, form.loopCounter_ / 4 % 2, clockX, y);
    }
    DrawFitted(g, LT("気力"), wnd.boxLeft + 44, y, LABEL_WIDTH, LABEL);
    const int barX = wnd.boxLeft + 74;
    app::DrawGauge(g, barX, y + 2, 40, member.energy_, max, ENERGY_FILL);
    String value = Concat(member.energy_);
    DrawText(g, value, barX + 44, y, INK);
    if (const Ref<TrainingData> training = GetSelectedTraining(form)) {
        // Placed by the width of the number before it, so it moves when the energy gains or loses
        // a digit.
        DrawText(g, Concat("-", training->stamina_), barX + 44 + g.StringWidth(value) + 2, y, WORSE);
    }
    if (member.energy_ < max) {
        // Drawn and touchable just below the maximum. The area covers the gauge as well as the
        // button, and its value lands in `select3_`, where `UpdateChoosing` looks for it.
        DrawCom(g, RESCOM_PLUS_BTN, 0, barX + 84, y - 1);
        // A command's usual margins would reach over the first training of the list.
        AddTouchRect(g, GameView::ID_DLGCMD, Rect(barX - 4, y - 2, 90, 14), GameView::VALUE_SELECT3 | TOUCHED_ENERGY,
                     TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY)->Margin(8, 8, 8, 1));
    }
    DrawText(g, LT("費用"), wnd.boxRight - 8, wnd.boxTop + 20 - 13, LABEL, RIGHT);
}

// Uses the same three conditions as `Confirm` and must change along with them. A grey row can
// still be chosen, and `Confirm` then gives the reason for refusing.
int GetRowColor(const SubForm& form, const TrainingData& training) {
    const Character& member = *form.chara_;
    const bool unaffordable = !app::CheckMoney(training.GetCost(member)) || member.energy_ < training.stamina_;
    return unaffordable || (IsPaidJob(training) && member.IsMechanic()) ? GREY : INK;
}

void DrawList(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const ScopedFont font(g, 10);
    const int left = wnd.boxLeft + 92;
    const int right = wnd.boxRight - 4;
    const int top = wnd.boxTop + 20;
    DrawScroll(g, wnd, form.list1_.Length(), ROWS_SHOWN, 0, form.scrollValue_, GameView::VALUE_SELECT);
    // Stops at the end of the list: with 7 trainings scrolled by 4, rows 4 to 6 are drawn.
    const int last = std::min(form.scrollValue_ + ROWS_SHOWN, form.list1_.Length());
    for (int row = form.scrollValue_; row < last; row++) {
        TrainingData& training = *App().trainingData_[form.list1_[row]];
        const int y = top + ROW_HEIGHT * (row - form.scrollValue_);
        const Rect area(left, y, right - left, ROW_HEIGHT - 1);
        if (row == form.select_) {
            FillRect(g, area.X, area.Y, area.Width, area.Height, SELECTED_ROW);
            DrawListCursor(g, left - 8, y + 7);
        }
        // The value is the row in `list1_`, not the id of the training.
        AddTouchRect(g, GameView::ID_SLIST, area, GameView::VALUE_SELECT | row);
        const int color = GetRowColor(form, training);
        DrawFitted(g, LT(training.name_), left + 2, y + 2, 70, color);
        if (IsPaidJob(training)) {
            // The cost of a job is negative, so it is negated to show a positive amount after the
            // plus sign.
            DrawText(g, Concat("+", YEN(-training.GetCost(*form.chara_))), right - 2, y + 2,
                     color == GREY ? GREY : BETTER, RIGHT);
        } else {
            DrawText(g, YEN(training.GetCost(*form.chara_)), right - 2, y + 2, color, RIGHT);
        }
        if (training.new_) DrawCom(g, RESCOM_NEW, 0, left - 2, y - 2, UNANCHORED, 0.67f);
    }
}

int GetArrows(int gain) {
    const int size = std::abs(gain);
    // A size of 3 gives one arrow, 4 two, 7 three and 10 four. A size of 0 would give one too, so
    // the caller returns before asking.
    return 1 + (size > 3 ? 1 : 0) + (size > 6 ? 1 : 0) + (size > 9 ? 1 : 0);
}

void DrawChoosingCell(Graphics& g, const Character& member, int status, int gain, int x, int y) {
    DrawText(g, Concat(member.GetStatus(status)), x + 46, y, INK, RIGHT);
    if (gain == 0) return;
    const int frame = gain > 0 ? ARROW_UP : ARROW_DOWN;
    for (int arrow = 0; arrow < GetArrows(gain); arrow++) {
        DrawCom(g, RESCOM_SKILL_UP_MARK, frame, x + 48 + 4 * arrow, y + 2);
    }
}

void DrawResultCell(SubForm& form, Graphics& g, Character& member, int status, int x, int y) {
    const int gain = form.list2_ ? form.list2_[status] : 0;
    const int before = member.GetStatus(status);
    // The gain is added for a moment to learn how far the value from `GetStatus` moves, which is
    // the number to show. It must be taken off again, or every drawing would raise the status once
    // more.
    member.status_[status] += gain;
    const int change = member.GetStatus(status) - before;
    member.status_[status] -= gain;
    const int tick = form.frame_;
    switch (staff_windows::GetResultCell(tick, change != 0)) {
        case staff_windows::ResultCell::Blank:
            break;
        case staff_windows::ResultCell::Change:
            DrawText(g, change > 0 ? Concat("+", change) : Concat(change), x + 46, y, change > 0 ? BETTER : WORSE,
                     RIGHT);
            break;
        case staff_windows::ResultCell::Value: {
            // A changed value starts 8 above its place at tick 58 and settles by tick 66; an
            // unchanged one does not move.
            const int slide = change != 0 ? std::max(0, 8 - (tick - 58)) : 0;
            DrawText(g, Concat(before + change), x + 46, y - slide, INK, RIGHT);
            break;
        }
    }
}

void DrawStatusPanel(SubForm& form, Graphics& g, const WindowRect& wnd) {
    Character& member = *form.chara_;
    const Ref<TrainingData> training = GetSelectedTraining(form);
    std::array<int, 6> expected{};
    // The forecast draws no luck and counts the aura that the member still holds, so the real
    // gains may differ.
    if (form.mode_ == MODE_CHOOSING && training) expected = app::GetTrainingUpStatusTest(*training, member);
    const int top = wnd.boxBottom - 34;
    const int width = (wnd.boxRight - wnd.boxLeft - 8) / 3;
    for (int index = 0; index < Character::STATUS_END; index++) {
        // Maps the place on the panel to the status number. Index 4 is the middle column of the
        // second row, and gains are looked up by status, not by index.
        const int status = Character::MAIN_STATUS[index];
        const int x = wnd.boxLeft + 4 + width * (index % 3);
        const int y = top + 16 * (index / 3);
        DrawFitted(g, LT(Character::STATUSNAME[status]), x, y, 28, app::Opaque(60, 100, 200));
        // While the training plays only the names stand; the values come back with the result.
        if (form.mode_ == MODE_CHOOSING) {
            DrawChoosingCell(g, member, status, expected[status], x, y);
        } else if (form.mode_ == MODE_RESULT) {
            DrawResultCell(form, g, member, status, x, y);
        }
    }
}

void DrawProgress(Graphics& g, int x, int y, int tick) {
    const int width = 60;
    FillRect(g, x - width / 2, y, width, 5, app::COLOR_RULED_LINE);
    // At tick 20 the bar is 30 of 60 wide, and it stays full from tick 40.
    FillRect(g, x - width / 2, y, width * std::min(tick, PLAY_TICKS) / PLAY_TICKS, 5, BETTER);
}

void DrawLevelUpTexts(SubForm& form, Graphics& g, int x, int y) {
    if (form.mode_ == MODE_TRAINING) {
        if (form.frame_ >= PLAY_TICKS) return;
        DrawFitted(g, LT("レベルアップ中"), x, y, PLAY_TEXT_WIDTH, INK, CENTER);
        DrawProgress(g, x, y + 14, form.frame_);
        return;
    }
    // The result begins with the completion text and names the new level from tick 40, when
    // `TYPE_TRAINING_Draw` also adds the level-up mark.
    if (form.frame_ < 40) {
        DrawFitted(g, LT("レベルアップ中"), x, y, PLAY_TEXT_WIDTH, INK, CENTER);
        DrawFitted(g, LT("完了"), x, y + 14, PLAY_TEXT_WIDTH, INK, CENTER);
        return;
    }
    const Character& chara = *form.chara_;
    // `ApplyLevelUp` has not run yet, so the levels gained are added here: level 5 with a step of
    // 1 reads 6.
    const int level = chara.level_ + form.levelUps_[form.page_][1];
    DrawFitted(g, LT("Lv.<0>にｱｯﾌﾟ!!", level), x, y, PLAY_TEXT_WIDTH, INK, CENTER);
    // The refill is mentioned if the energy is below the new maximum, which is when `ApplyLevelUp`
    // raises it.
    if (chara.energy_ < Character::GetEnergyMax(level))
        DrawFitted(g, LT("気力も回復しました"), x, y + 14, PLAY_TEXT_WIDTH, INK, CENTER);
}

void DrawResultLine(SubForm& form, Graphics& g, const TrainingData& training, int x, int y) {
    // During the training the line slides up from 10 below, from tick 43 to 53. In the result the
    // fixed 20 keeps it in place although the tick has started again.
    const int since = form.mode_ == MODE_TRAINING ? form.frame_ - RESULT_LINE_FROM : 20;
    if (since < 0) return;
    const int slide = std::max(0, 10 - since);
    // A job shows its pay whatever happened to the statuses, so this comes before success and
    // failure.
    if (IsPaidJob(training)) {
        DrawFitted(g, LT("報酬 <0>", YEN(form.value3_)), x, y + slide, PLAY_TEXT_WIDTH, INK, CENTER);
    } else if (Training(form).trainingBigBonus_) {
        DrawFitted(g, LT("大成功!!"), x, y + slide, PLAY_TEXT_WIDTH, BETTER, CENTER);
    } else if (form.value2_ == 0) {
        DrawFitted(g, LT("失敗…"), x, y + slide, PLAY_TEXT_WIDTH, INK, CENTER);
    } else {
        DrawFitted(g, LT("完了"), x, y + slide, PLAY_TEXT_WIDTH, INK, CENTER);
    }
}

void DrawPlayTexts(SubForm& form, Graphics& g, const WindowRect& wnd) {
    // The middle of the space to the right of the stage.
    const int x = wnd.boxLeft + 92 + (wnd.boxRight - wnd.boxLeft - 92) / 2;
    const int y = wnd.boxTop + 34;
    if (IsLevelUp(form)) {
        DrawLevelUpTexts(form, g, x, y);
        return;
    }
    const Ref<TrainingData> training = GetSelectedTraining(form);
    if (!training) return;
    // The name and the bar go at tick 40, three ticks before the result line may appear.
    if (form.mode_ == MODE_TRAINING && form.frame_ < PLAY_TICKS) {
        DrawFitted(g, LT("<0>中", LT(training->name_)), x, y, PLAY_TEXT_WIDTH, INK, CENTER);
        DrawProgress(g, x, y + 14, form.frame_);
    }
    DrawResultLine(form, g, *training, x, y + 28);
}

/// Mode 0 is the choice of a course.
void TYPE_TRAINING_SoftLabels(SubForm& form, SoftLabels& labels) {
    // The hint is answered by `UpdateChoosing` alone, so the other modes offer no labels.
    if (form.mode_ == 0) {
        labels.left = SOFT_HINT;
    } else {
        labels = {SOFT_NONE, SOFT_NONE};
    }
}

void OfferHealingAfterTraining(SubForm& form) {
    // Compares with the energy noted when this member was shown, so closing the window without a
    // loss of energy triggers no healing skill.
    if (form.chara_->energy_ >= Training(form).value4_) return;
    app::SetPutSkillTrigger(App().groups_[form.chara_->GetGroup()], Array<int>{SkillData::ID_HEAL});
}

}  // namespace

int staff_windows::GetPlayedCycles(int cycle, bool loop) {
    if (!loop) return 1;
    // Whole cycles that fit: a cycle of 15 ticks is played twice, one of 48 once because it gets
    // the longer time. The cycle must be above 0.
    return (cycle > PLAY_TICKS ? LONG_PLAY_TICKS : PLAY_TICKS) / cycle;
}

bool staff_windows::ShowsNextMark(int tick) {
    // On for ticks 70 to 75, off for 76 to 81, and so on.
    return tick >= RESULT_DONE && (tick - RESULT_DONE) / 6 % 2 == 0;
}

int64_t staff_windows::GetEnergyWait(int64_t healTime, int64_t now) {
    // A clock that has passed the heal time before the next point is counted would show a negative wait.
    return std::max<int64_t>(healTime + TimeManager::MINUTE - now, 0);
}

staff_windows::ResultCell staff_windows::GetResultCell(int tick, bool changed) {
    // An unchanged status is blank until 53. A changed one flashes its change at 13 to 22 and 34
    // to 52, with gaps between, and shows the new value from 58.
    if (!changed) return tick >= 53 ? ResultCell::Value : ResultCell::Blank;
    if ((tick >= 13 && tick <= 22) || (tick >= 34 && tick <= 52)) return ResultCell::Change;
    return tick >= 58 ? ResultCell::Value : ResultCell::Blank;
}

int64_t staff_windows::GetJobPay(const TrainingData& job, const Character& member, int auraLevel) {
    // Widened before the sign is turned, so that neither this nor the percentage below overflows
    // an int. A cost of -200 at 150 percent pays 300, and fractions are dropped.
    const int64_t pay = -static_cast<int64_t>(job.GetCost(member));
    if (auraLevel == -1) return pay;
    return pay * At(At(Character::AURAPARAM, auraLevel), Character::AURAP_ARBEIT) / 100;
}

void TYPE_TRAINING_Draw(SubForm& form, Graphics& g) {
    const bool levelUp = IsLevelUp(form);
    const String title = levelUp ? LT("レベルアップ") : LT("訓練");
    // Members can be paged through in the training window, so the page and their number are passed
    // along; a level-up has neither.
    const WindowRect wnd =
        levelUp ? form.DrawWindow(g, 218, 174, title, 8, 24, 8, WNDFLAG_BOX)
                : form.DrawWindow(g, 218, 174, title, 8, 24, 8, WNDFLAG_BOX, form.page_, form.list3_.Length());
    DrawTopLine(form, g, wnd);
    const Stage stage = GetStage(wnd);
    DrawScene(form, g, stage);
    DrawStageGauge(form, g, stage, GetPlayedTraining(form).Get());
    if (form.mode_ == MODE_CHOOSING && !levelUp) {
        DrawList(form, g, wnd);
    } else {
        DrawPlayTexts(form, g, wnd);
    }
    DrawStatusPanel(form, g, wnd);
    if (form.mode_ == MODE_RESULT && levelUp && form.frame_ >= 40)
        DrawCom(g, RESCOM_LEVELUP, 0, stage.figureX, stage.feet - 44 - std::min(form.frame_ - 40, 10), CENTER);
    // While choosing, the rows and the energy bar have touch areas of their own. Later a touch
    // anywhere serves to skip or close.
    if (form.mode_ == MODE_CHOOSING) return;
    TouchAnywhere();
    if (form.mode_ == MODE_RESULT && staff_windows::ShowsNextMark(form.frame_))
        DrawNextMark(g, wnd.boxRight - 5, wnd.bottom - 5);
}

bool TYPE_TRAINING_Update(SubForm& form) {
    // The answer is taken before anything else, so a refill is in place before the energy is
    // updated and the mode's own update reads it.
    if (const Ref<SubForm> child = TakeChild(form);
        child && child->dialogId_ == DLGID_HEAL && child->result_ == ANSWER_YES)
        RefillEnergy(form);
    form.chara_->UpdateEnergy();
    // A level-up has nothing to choose, so it starts playing in the same update.
    if (IsLevelUp(form) && form.mode_ == MODE_CHOOSING) {
        form.mode_ = MODE_TRAINING;
        form.frame_ = 0;
    }
    switch (form.mode_) {
        case MODE_TRAINING:
            return UpdateTraining(form);
        case MODE_RESULT:
            return UpdateResult(form);
        default:
            return UpdateChoosing(form);
    }
}

void RegisterTrainingWindows(WindowRegistry& windows) {
    windows.Add(TYPE_TRAINING,
                {.init = TYPE_TRAINING_Init, .draw = TYPE_TRAINING_Draw, .update = TYPE_TRAINING_Update});
    windows.AddSoftLabels({TYPE_TRAINING}, TYPE_TRAINING_SoftLabels);
    // This hook makes the check on lost energy when the training window finishes.
    windows.AddFinish({TYPE_TRAINING}, OfferHealingAfterTraining, WindowRegistry::FINISH_BEFORE_PICTURES);
}

}  // namespace game
