/*
 * Fills a training from a table row and tracks whether the player has found it. `CheckTerm` tests
 * the terms script and on success goes through `Find`, which changes the state, pushes a get-item
 * window and runs the second script. The state and the new flag are what is saved; the other
 * fields come from the row.
 */
#include "game/core/records/training_data.h"

#include "framework/io/stream_util.h"
#include "game/core/form_stack.h"
#include "game/core/records/character.h"
#include "game/core/resources/body.h"
#include "game/core/table_row.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"

namespace game {

namespace {

/// What the get-item window calls a training.
constexpr int FOUND_TRAINING = 5;

constexpr int NO_SEB = -1;

/// By `ANIMATION_`.
constexpr std::array ANIMATION_SEBS{
    RESBODY_TRAINING,
    RESBODY_STUDY,
    RESBODY_DANCE,
    RESBODY_ARBEIT,
    NO_SEB,
    RESBODY_TRAINING_HIKING,
    RESBODY_TRAINING_CYCRING,
    RESBODY_TRAINING_BOOTCAMP,
    RESBODY_TRAINING_SIRAHA,
    RESBODY_TRAINING_ROPE,
    RESBODY_TRAINING_YOGA,
    RESBODY_TRAINING_HIYOKO,
    RESBODY_TRAINING_SAUNA,
    RESBODY_TRAINING_RESTORE,
    RESBODY_TRAINING_PLANE,
    RESBODY_TRAINING_NASA,
    RESBODY_TRAINING_MOON,
};

}  // namespace

TrainingData::TrainingData(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = explain_ = "";
    effect_ = termsScript_ = execsScript_ = Array<Array<int>>(0);
}

TrainingData::TrainingData(int id, const String& line) {
    id_ = id;
    Load(line);
}

void TrainingData::Load(const String& line) {
    // Cells are taken one after another, so these reads must keep the column order of the table.
    // The id in the row replaces the one given to the constructor.
    TableRow cells(line);
    id_ = cells.Int();
    name_ = cells.Text();
    icon_ = cells.Int();
    effect_ = cells.Rows();
    animation_ = cells.Int();
    cost_ = cells.Int();
    stamina_ = cells.Int();
    timing_ = cells.Int();
    termsScript_ = cells.Script();
    execsScript_ = cells.Script();
    explain_ = cells.Text();
    flag_ = cells.Int();
}

int TrainingData::GetTiming() {
    return timing_;
}

bool TrainingData::CheckTerm() {
    if (!app::CheckTermScript(termsScript_)) return false;
    // The state is not looked at here, so a second success would announce the training again;
    // `CheckNotFind` tells whether it is still to be found.
    Find();
    return true;
}

bool TrainingData::CheckNotFind() {
    return state_ == STATE_UNFINDED;
}

void TrainingData::NewGame() {
    // The state is reset first so that `ChangeState` sees a real step from unfound to found and
    // marks the training as new.
    state_ = STATE_UNFINDED;
    new_ = false;
    if (Check(FLAG_INIT_FIND)) ChangeState(STATE_FINDED);
}

void TrainingData::Serialize(OutputStream& os) {
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteBoolean(os, new_);
}

void TrainingData::Deserialize(InputStream& stream) {
    // Reads in the order in which `Serialize` writes, and sets the state directly so that loading
    // does not mark anything as new.
    state_ = StreamUtil::ReadShort(stream);
    new_ = StreamUtil::ReadBoolean(stream);
}

void TrainingData::ChangeState(int state) {
    if (state_ == STATE_UNFINDED && state == STATE_FINDED) new_ = true;
    state_ = state;
}

void TrainingData::Find() {
    ChangeState(STATE_FINDED);
    const Ref<SubForm> window = Make<SubForm>(TYPE_GETITEM);
    window->list1_ = {FOUND_TRAINING, id_};
    app::Push(window);
    app::ExecuteScript(execsScript_, true, name_);
}

int TrainingData::GetSeb() const {
    return animation_ >= 0 && animation_ < std::ssize(ANIMATION_SEBS) ? At(ANIMATION_SEBS, animation_) : NO_SEB;
}

// The training window adds the first number to the figure's x and lifts its feet by the third.
std::array<int, 3> TrainingData::GetOffset() const {
    switch (animation_) {
        case ANIMATION_SIRAHA:
            return {8, 0, 0};
        case ANIMATION_RESTORE:
            return {5, 0, 0};
        case ANIMATION_ROPE:
            return {0, 0, 20};
        default:
            return {0, 0, 0};
    }
}

int TrainingData::GetCost(const Character& chara) const {
    return chara.GetTrainingCost(*this);
}

}  // namespace game
