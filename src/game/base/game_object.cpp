// A room object's place, its tick and its command script.
#include "game/core/game_object.h"

#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/human.h"
#include "game/core/records/character.h"
#include "game/subwindow/script_runner.h"

namespace game {
namespace {

// Counted in calls to Update: a bubble set at frame 0 outlasts 40 of them and is cleared by the
// 41st.
constexpr int BUBBLE_TICKS = 40;

/// Keeps a position that is a hair short of a pixel from falling to the one before.
constexpr float PIXEL_SLACK = 0.01f;

// Done lets the next command run in the same tick, Hold keeps this one for the next tick, and
// Remove asks for the object to go.
enum class Outcome { Done, Hold, Remove };

void StartEvent(const GameObject& object, int eventId) {
    String args = SaveString(SAVES_NAME);
    if (const Ref<Character> chara = object.GetChara()) {
        // Stored before the event starts, so that the event can find out who is talking. For an
        // object without a character the previous value stays, and the arguments hold just the one
        // string with no tab.
        SaveInt(SAVEI_TALK_CHARA) = chara->id_;
        args += "\t" + chara->name_;
    }
    app::ExecEvent(eventId, args);
}

Outcome RunCommand(GameObject& object, const Array<int>& command) {
    switch (command[0]) {
        case GameObject::SCR_WAIT:
        case GameObject::SCR_IDLE:
            // Counts down inside the queued command itself, so no separate timer is needed. A wait
            // of 3 holds for two ticks and gives way in the third; 1 or less gives way at once.
            return --command[1] > 0 ? Outcome::Hold : Outcome::Done;
        case GameObject::SCR_IDLE_SYNC:
            // Lets the script go on only at the start of the animation, so that what follows
            // doesn't cut it off midway.
            return object.frame_ == 0 ? Outcome::Done : Outcome::Hold;
        case GameObject::SCR_EVENT:
            StartEvent(object, command[1]);
            return Outcome::Done;
        case GameObject::SCR_STATE:
            object.ChangeState(command[1]);
            return Outcome::Done;
        case GameObject::SCR_FUKIDASHI:
            object.SetFukidashi(command[1], command[2]);
            return Outcome::Done;
        case GameObject::SCR_FLAG_ON:
            object.FlagOn(command[1]);
            return Outcome::Done;
        case GameObject::SCR_FLAG_OFF:
            object.FlagOff(command[1]);
            return Outcome::Done;
        case GameObject::SCR_REMOVE:
            return Outcome::Remove;
        default:
            // An unknown code keeps the script at this command until the script is cleared.
            return Outcome::Hold;
    }
}

Outcome RunFirstCommand(GameObject& object) {
    const Array<int> command = object.script_[0]->script;
    // While a command runs, AddCommand inserts from index 1, right behind it. Commands added by
    // its effects therefore run before those queued earlier, and in the order they were added.
    object.insertScriptIndex_ = 1;
    // Goes back to appending however the command ends, an exception included.
    const Finally append([&] { object.insertScriptIndex_ = -1; });
    try {
        return RunCommand(object, command);
    } catch (const Exception& error) {
        // Logs the command's numbers before passing the error on, as the caller can't tell which
        // command failed.
        Log::Info("script=" + StringUtil::Join(",", command), error);
        throw;
    }
}

}  // namespace

GameObject::GameObject(int type, Ref<DataPack> data, float x, float y, float h, int seb, int frame, int flag,
                       Array<int> var) {
    Init(type, std::move(data), x, y, h, seb, frame, flag, std::move(var));
}

void GameObject::Init(int type, Ref<DataPack> data, float x, float y, float h, int seb, int frame, int flag,
                      Array<int> var) {
    type_ = type;
    data_ = std::move(data);
    x_ = x;
    y_ = y;
    h_ = h;
    seb_ = seb;
    frame_ = frame;
    flag_ = flag;
    var_ = std::move(var);
    // Comes last, when type, data, position and image are all set.
    MeasureBounds();
}

void GameObject::Update() {
    // Ageing comes before the script, so a bubble that a command sets in this tick isn't aged
    // until the next one.
    if (fukiType_ != FUKITYPE_NONE && ++fukiFrame_ > BUBBLE_TICKS) fukiType_ = FUKITYPE_NONE;
    count_++;
    if (talkWait_ > 0) talkWait_--;
    // Script returns false only for a remove command; waiting or an empty script counts as true.
    if (!Script()) ChangeState(STATE_REMOVE);
}

Ref<Character> GameObject::GetChara() const {
    return data_ && data_->type_ == DataPack::TYPE_CHARA ? data_->Get<Character>() : nullptr;
}

Ref<Human> GameObject::GetHuman() const {
    // An object of TYPE_HUMAN must have data that holds a Human; the position functions use the
    // result unchecked.
    return type_ == TYPE_HUMAN ? data_->Get<Human>() : nullptr;
}

float GameObject::X() const {
    // For a human the actor's position is the one that counts, since the actor can move without
    // this object being told. Read through X() and Y(), as `x_` and `y_` may be behind.
    return type_ == TYPE_HUMAN ? GetHuman()->x_ : x_;
}

float GameObject::Y() const {
    return type_ == TYPE_HUMAN ? GetHuman()->y_ : y_;
}

void GameObject::SetX(float x) {
    // Written to both places, so that the object's own copy agrees with the actor at least after
    // each set.
    x_ = x;
    if (type_ == TYPE_HUMAN) GetHuman()->x_ = x;
}

void GameObject::SetY(float y) {
    y_ = y;
    if (type_ == TYPE_HUMAN) GetHuman()->y_ = y;
}

int GameObject::GetX() const {
    // A position of 11.995 gives pixel 12, not 11.
    return ToInt(X() + PIXEL_SLACK);
}

int GameObject::GetY() const {
    return ToInt(Y() + PIXEL_SLACK);
}

int GameObject::GetH() const {
    return ToInt(H() + PIXEL_SLACK);
}

void GameObject::SetFukidashi(int type, int id) {
    fukiType_ = type;
    fukiId_ = id;
    // Starts the count again, so a bubble that replaces another gets its full time.
    fukiFrame_ = 0;
}

bool GameObject::Script() {
    // Runs as many commands as finish at once, so a chain of flag and state changes takes a single
    // tick. Commands that keep adding others without a wait would keep this loop going.
    while (!script_.IsEmpty()) {
        const Ref<Command> running = script_[0];
        const Outcome outcome = RunFirstCommand(*this);
        if (outcome != Outcome::Done) return outcome == Outcome::Hold;
        // Removed as an element and not by index 0: the command may have cleared the script and
        // queued new ones, and then another command stands at the front.
        script_.RemoveElement(running);
    }
    return true;
}

Ref<GameObject::Command> GameObject::GetFirstScript() const {
    return script_.FirstElement();
}

int GameObject::GetFirstScriptId() const {
    return script_.IsEmpty() ? -1 : script_[0]->script[0];
}

int GameObject::SearchScript(int code) const {
    // Includes the command at the front, which may be waiting already, so 0 means that it is the
    // current one.
    for (int index = 0; index < script_.Size(); index++) {
        if (script_[index]->script[0] == code) return index;
    }
    return -1;
}

void GameObject::ClearScript() {
    script_.Clear();
    // When called from within a running command, that command is gone from the list too, so new
    // ones must go in from index 0. Outside a run the index stays -1 and commands are appended.
    if (insertScriptIndex_ != -1) insertScriptIndex_ = 0;
}

void GameObject::AddCommand(Array<int> script, Ref<Object> arg) {
    // During a run the index moves on with each insertion, which keeps several added commands in
    // order: the first goes to 1, the next to 2.
    const int index = insertScriptIndex_ == -1 ? script_.Size() : insertScriptIndex_++;
    script_.InsertElementAt(Make<Command>(Command{std::move(script), std::move(arg)}), index);
}

void GameObject::AddCommandWait(int wait) {
    AddCommand({SCR_WAIT, wait});
}

void GameObject::AddCommandEvent(int evtId) {
    AddCommand({SCR_EVENT, evtId});
}

void GameObject::AddCommandState(int state) {
    AddCommand({SCR_STATE, state, 1});
}

void GameObject::AddCommandRemove() {
    // The script stops at this command, so anything queued behind it isn't reached.
    AddCommand(Array<int>{SCR_REMOVE});
}

void GameObject::AddCommandFukidashi(int fukidashiNo, int time) {
    AddCommand({SCR_FUKIDASHI, fukidashiNo, time, 0});
}

void GameObject::AddCommandFlagOn(int bits) {
    AddCommand({SCR_FLAG_ON, bits});
}

void GameObject::AddCommandFlagOff(int bits) {
    AddCommand({SCR_FLAG_OFF, bits});
}

void GameObject::AddCommandIdle(int wait) {
    // Counts down just like a wait, but has its own code, so GetFirstScriptId and SearchScript can
    // tell the two apart.
    AddCommand({SCR_IDLE, wait});
}

void GameObject::AddCommandIdleSync() {
    AddCommand(Array<int>{SCR_IDLE_SYNC});
}

}  // namespace game
