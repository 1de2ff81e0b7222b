// Running an actor's command script. A command keeps its counters in its own operands, so a save holds them too.
#include <algorithm>
#include <cstdlib>

#include "framework/base/graph.h"
#include "game/base/particles.h"
#include "game/base/route_map.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/screen/fukidashi.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

using Command = Array<int>;

enum class Outcome {
    Done,    ///< The next command runs in the same tick.
    Hold,    ///< The tick is over.
    Remove,  ///< The actor goes.
};

Outcome HoldWhile(bool condition) {
    return condition ? Outcome::Hold : Outcome::Done;
}

/// The actor will plan anew.
Outcome GiveUp(Human& actor) {
    // This also takes the running command off, and Hold then ends the tick with an empty script.
    actor.ClearScript();
    return Outcome::Hold;
}

bool FacesSideways(const Human& actor) {
    return actor.dir_ == Human::DIR_RIGHT || actor.dir_ == Human::DIR_LEFT;
}

bool IsBeingWorkedOn(const Ref<Building>& building) {
    return building && (building->isConstruct_ || building->isUpgrade_);
}

/// The driver of the actor's crew, or null.
Ref<Character> FindCrewDriver(const Human& actor) {
    // The actor must have a character here. A group of -1 means that it belongs to no crew.
    const int crew = actor.GetCharacter()->GetGroup();
    return crew == -1 ? nullptr : App().groups_[crew]->GetDriver();
}

Outcome RunMove(Human& actor, const Command& command) {
    const auto operand = [&](int index) { return static_cast<float>(command[index]); };
    return HoldWhile(!actor.Move(operand(1), operand(2), operand(3)));
}

Outcome RunMoveStep(Human& actor, const Command& command) {
    const int side = command[4];
    // Puts up to two straight moves right behind this command. Done then removes it, and the first
    // of them starts in the same tick.
    actor.AddMoveCommand(ToInt(actor.x_), ToInt(actor.y_), command[1], command[2], command[3],
                         side == -1 ? FacesSideways(actor) : side == 1);
    return Outcome::Done;
}

/// Walkers keep to the right of the path, so that they pass those who come the other way.
void KeepRight(const Human& walker) {
    constexpr int SHIFT_X = 4;
    constexpr int SHIFT_Y = 2;
    // Runs after MoveStart, whose moves are in the script by then. The facing is taken from where
    // the walker stands now, not from the end of the move before.
    for (const Command& move : walker.script_) {
        if (move[0] != Human::SCR_MOVE) continue;
        const int facing =
            Human::GetHumanDirect(static_cast<float>(move[1]) - walker.x_, static_cast<float>(move[2]) - walker.y_);
        const auto [dx, dy] = app::DIRECT4[(facing + 1) % SIDE_COUNT];
        move[1] += SHIFT_X * dx;
        move[2] += SHIFT_Y * dy;
    }
}

Outcome RunMoveRoute(Human& actor, const Command& command) {
    actor.MoveStart(command[1], command[2], command[3], false, command[4]);
    if (actor.type_ != Human::TYPE_VEHICLE && actor.type_ != Human::TYPE_SPECIAL) KeepRight(actor);
    return Outcome::Done;
}

Outcome RunRotate(Human& actor, const Command& command) {
    const int facing = command[1];
    int& wait = command[2];
    if (wait > 0) {
        wait--;
        return Outcome::Hold;
    }
    // A difference of 2 is an about-turn; any other facing is taken at once.
    if (std::abs(facing - actor.dir_) != 2) {
        actor.dir_ = facing;
        return Outcome::Done;
    }
    // An about-turn passes through a facing that shows the actor's front.
    actor.dir_ = FacesSideways(actor) ? Human::DIR_DOWN : Human::DIR_RIGHT;
    // Keeps the in-between facing through the next tick as well. In the tick after that the
    // difference is no longer 2, and the turn is completed.
    wait = 1;
    return Outcome::Hold;
}

Outcome RunState(Human& actor, const Command& command) {
    if (command[2] == 1) {
        actor.ChangeState(command[1]);
    } else {
        actor.state_ = command[1];
    }
    return Outcome::Done;
}

Outcome RunRemove(Human& /*actor*/, const Command& /*command*/) {
    return Outcome::Remove;
}

Outcome RunWait(Human& actor, const Command& command) {
    if (command[2] == 1) actor.frame_ = 0;
    // A wait of 3 holds for two ticks and lets the next command run in the third; 0 and 1 do not
    // hold at all.
    return HoldWhile(--command[1] > 0);
}

Outcome RunFukidashi(Human& actor, const Command& command) {
    actor.SetFukidashi(command[1], command[2], command[3], 0);
    return Outcome::Done;
}

/// A hundredth of the stand's value, in whole tens.
int GetVendorSale(const Building& vendor) {
    constexpr int COIN = 10;
    // The division comes first so that the result is a multiple of ten: a value of 25,700 gives 25
    // * 10 = 250. A value below 1,000 would give 0 and is raised to 10.
    return std::max(vendor.GetValue(true, -1) / (100 * COIN) * COIN, COIN);
}

Outcome RunVisit(Human& actor, const Command& command) {
    constexpr int VENDOR_TICKS = 60;
    constexpr int PAYING_TICK = 40;
    int& counter = command[1];
    int& duration = command[2];
    const Ref<Building> building = App().mapFactory_->GetBuilding(actor.x_, actor.y_);
    // Checked on every tick, so a visit also breaks off when the building disappears or work on it
    // begins halfway through.
    if (!building || !building->Check(ChipModel::FLAG_VISIT) || IsBeingWorkedOn(building)) return GiveUp(actor);
    if (!building->Check(ChipModel::FLAG_EXPOSE)) return Outcome::Remove;

    const bool isVendor = building->model_->id_ == app::CHIP_VENDOR;
    // Other buildings keep the duration that the command brought. With the 0 of AddCommandVisit,
    // the visit is over in its first tick.
    if (isVendor && counter == 0) {
        duration = VENDOR_TICKS;
        actor.dir_ = OppositeSide(building->GetRotateDirect());
    }
    counter++;
    // Those who only fill the base before it is shown buy nothing.
    if (isVendor && counter == PAYING_TICK && SaveInt(SAVEI_RESET_PASSER) == 0) {
        building->CropMoney(GetVendorSale(*building));
    }
    return HoldWhile(counter < duration);
}

// Counts actors whose current command is the visit, not those still walking up. The one that asks
// is still at SCR_VISIT_READY and so does not block itself.
bool HasVisitor(const Int2& cell) {
    return std::ranges::any_of(App().allHumans_.List(), [&](const Ref<Human>& other) {
        return other->GetFirstScriptId() == Human::SCR_VISIT &&
               Map::GetCellLocation(ToInt(other->x_), ToInt(other->y_)) == cell;
    });
}

Outcome RunVisitReady(Human& actor, const Command& command) {
    const Int2 cell{command[1], command[2]};
    const Ref<MapChipF> chip = App().mapFactory_->GetTopChipF(cell[0], cell[1]);
    const bool isOpen = chip && chip->Check(ChipModel::FLAG_VISIT) && !IsBeingWorkedOn(chip->GetBuilding());
    // Done runs the next command in the same tick, so a visit queued behind this one occupies the
    // cell before another actor's script can ask for it.
    return isOpen && !HasVisitor(cell) ? Outcome::Done : GiveUp(actor);
}

Outcome RunHeapUp(Human& actor, const Command& command) {
    constexpr int TICKS = 70;
    constexpr int CHEER_PERIOD = 20;
    constexpr int CHEER_TICK = 11;
    constexpr int CHEER_FRAMES = 10;
    int& counter = command[1];
    // The driver is looked up and given the aura once, at the start; later ticks just count and
    // cheer, at 11, 31 and 51.
    if (counter == 0) {
        const Ref<Character> driver = FindCrewDriver(actor);
        if (!driver || driver->auraLevel_ >= Character::AURA_RAINBOW) return Outcome::Done;
        driver->PutAura(-1, false, TICKS);
    }
    counter++;
    if (counter % CHEER_PERIOD == CHEER_TICK) actor.SetFukidashi(app::FUKIDASHI_WASSHOI, CHEER_FRAMES, 0, 0);
    return HoldWhile(counter < TICKS);
}

Outcome RunHeal(Human& actor, const Command& command) {
    constexpr int BUBBLE_TICK = 22;
    constexpr int BUBBLE_FRAMES = 20;
    constexpr int HEALING_TICK = 70;
    constexpr int TAIL_TICKS = 10;
    constexpr int PERCENT_PER_TICK = 10;
    int& counter = command[1];
    int& hundredths = command[2];
    int& tail = command[3];
    int& total = command[4];

    counter++;
    if (counter == BUBBLE_TICK) actor.SetFukidashi(app::FUKIDASHI_HEAL, BUBBLE_FRAMES, 0, 0);
    if (counter < HEALING_TICK) return Outcome::Hold;
    // The crew may have lost its driver since the healer set out; there is then nobody to heal.
    const Ref<Character> driver = FindCrewDriver(actor);
    if (!driver) return Outcome::Done;
    if (counter == HEALING_TICK) app::AddEffectHeal(driver->id_);

    const int missing = driver->GetEnergyMax() - driver->energy_;
    // Full energy starts the closing ticks. The limit on the total ends the healing even if the
    // driver keeps losing energy meanwhile.
    if (missing <= 0 || total >= 2 * driver->GetEnergyMax()) return HoldWhile(++tail < TAIL_TICKS);
    // Each tick restores a tenth of what is missing and carries the fraction over. With 25
    // missing, 250 hundredths give 2 points and leave 50; the next tick adds 230 to that and gives
    // 2 more. Without the carry, a gap below 10 would never close.
    hundredths += missing * PERCENT_PER_TICK;
    driver->energy_ += hundredths / 100;
    total += hundredths / 100;
    hundredths %= 100;
    return Outcome::Hold;
}

/// A whole level's experience for a beginner, falling to a tenth at the top.
int GetStudyGain(const Character& student) {
    const int percent = Graph::Easing(100, 10, Character::LEVEL_MAX - 1, student.level_ - 1, 0);
    // Needs a student who can still rise, since GetNextExp is -1 otherwise; RunStudy leaves before
    // calling this for anyone else.
    return student.GetNextExp() * percent / 100;
}

/// Returns the number of levels gained.
int GainExperience(Character& student, int gain) {
    const int before = student.level_;
    student.exp_ += gain;
    // The price is taken off before the level rises, because GetNextExp goes by the current level.
    // If two levels cost 100 and 150, 290 points buy both and leave 40.
    while (student.GetNextExp() != -1 && student.exp_ >= student.GetNextExp()) {
        student.exp_ -= student.GetNextExp();
        student.level_++;
    }
    return student.level_ - before;
}

void ShowLevelUp(const Character& student, int levels) {
    const auto window = Make<SubForm>(TYPE_LEVELUP);
    window->levelUps_ = {Array<int>{student.id_, levels}};
    app::Push(window);
}

Outcome RunStudy(Human& actor, const Command& command) {
    constexpr int GAIN_FRAMES = 50;
    constexpr int GAIN_TICK = 54;
    constexpr int LEVEL_UP_FRAMES = 30;
    int& counter = command[1];
    int& gain = command[2];
    int& levels = command[3];
    Character& student = *actor.GetCharacter();

    counter++;
    if (counter == 1) {
        if (student.GetNextExp() == -1) return Outcome::Done;
        // Fixed in the first tick and kept in the command, so that the amount shown in the bubble
        // is the one granted at tick 54.
        gain = GetStudyGain(student);
        actor.SetFukidashi(app::FUKIDASHI_EXP_UP, GAIN_FRAMES, 0, gain);
    } else if (counter == GAIN_TICK) {
        levels = GainExperience(student, gain);
        // Without a new level the study ends here; otherwise the bubble runs its 30 frames and the
        // window opens at tick 84.
        if (levels == 0) return Outcome::Done;
        actor.SetFukidashi(app::FUKIDASHI_LEVELUP, LEVEL_UP_FRAMES, 0, 0);
    } else if (counter >= GAIN_TICK + LEVEL_UP_FRAMES) {
        if (levels > 0) ShowLevelUp(student, levels);
        return Outcome::Done;
    }
    return Outcome::Hold;
}

Outcome RunConstruction(Human& actor, const Command& /*command*/) {
    // The site comes from the first construction command in the script. When the building is gone
    // the site is null, which releases the worker too.
    return HoldWhile(IsBeingWorkedOn(actor.GetConstructionSite()));
}

Outcome RunChindon(Human& actor, const Command& command) {
    actor.dir_ = Human::DIR_DOWN;
    if (++command[1] < command[2]) return Outcome::Hold;
    actor.chindonPlayCnt_++;
    return Outcome::Done;
}

/// By `SCR_` code.
constexpr std::array COMMANDS{RunMove,   RunMoveStep, RunMoveRoute, RunRotate,       RunState,
                              RunRemove, RunWait,     RunFukidashi, RunVisit,        RunVisitReady,
                              RunHeapUp, RunHeal,     RunStudy,     RunConstruction, RunChindon};
// This checks the number of entries, not their order: the handler of code n must stand at index n.
static_assert(COMMANDS.size() == Human::SCR_CHINDON + 1);

Outcome Run(Human& actor, const Command& command) {
    // Commands that a handler adds go right behind the running one at index 0, before the rest of
    // the plan. The index returns to -1 on every way out, so that later additions are appended
    // again.
    actor.insertScriptIndex_ = 1;
    const Finally append([&] { actor.insertScriptIndex_ = -1; });
    const int code = command[0];
    // An unknown code counts as done, so Script drops the command and goes on.
    return code >= 0 && code < std::ssize(COMMANDS) ? COMMANDS[code](actor, command) : Outcome::Done;
}

}  // namespace

// Runs commands until one holds the tick or the script is empty. False means that the actor is to
// be removed.
bool Human::Script() {
    while (!script_.IsEmpty()) {
        const Command command = script_[0];
        const Outcome outcome = Run(*this, command);
        if (outcome != Outcome::Done) return outcome == Outcome::Hold;
        // A command that holds is not taken off: it stays in front, with its counters, for the
        // next tick.
        script_.RemoveElement(command);
    }
    return true;
}

}  // namespace game
