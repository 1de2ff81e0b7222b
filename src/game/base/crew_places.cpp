// The crews' places in the factory: where driver, mechanics and car stand for each kind of work.
#include <algorithm>

#include "framework/render/seb.h"
#include "game/base/actors.h"
#include "game/base/particles.h"
#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/core/records/team_data.h"
#include "game/screen/game_form.h"
#include "game/staff/group.h"
#include "game/subwindow/window_families.h"

namespace game::app {
namespace {

/// Offsets are in pixels from the crew's position.
struct Formation {
    int sideOffset;  ///< From the car to a row of mechanics.
    int spacing;     ///< Between the mechanics of a row.
    // Given to the people of the crew only; Station puts a vehicle in STATE_IDLE whatever the work
    // is.
    int state;
    bool atDesks;  ///< The mechanics have their backs to the car.
    Int2 driver;
    int driverDir;
};

constexpr Formation RESTING{24, 16, Human::STATE_IDLE, false, {22, 0}, Human::DIR_DOWN};
// The tightest formation: the rows stand 16 pixels out instead of 24, and the mechanics in them 12
// apart instead of 16.
constexpr Formation AROUND_THE_CAR{16, 12, Human::STATE_WORK, false, {14, 6}, Human::DIR_DOWN};
constexpr Formation AT_THE_DESKS{24, 16, Human::STATE_WORK, true, {22, 0}, Human::DIR_RIGHT};

// From the crew's position. The rows of mechanics are laid out around this point, so a change here
// moves them along with the car, but not the driver, whose offset is counted from the crew's
// position itself.
constexpr Int2 CAR_OFFSET{-1, 18};
constexpr int CAR_DIR = 4;

// Place 0 is the one furthest to the right in its row; higher places run left and down the screen.
struct Seat {
    bool onRight;
    int place;  ///< In its row.
};

/// In the order in which a crew's mechanics fill them.
constexpr std::array<Seat, 6> SEATS{{{true, 0}, {true, 1}, {false, 0}, {false, 1}, {true, 2}, {false, 2}}};

/// A crew and where it stands.
struct Slot {
    // Index into App().groups_, and also the value in `belong_` by which the crew's actors are
    // found again.
    int index;
    Ref<Group> crew;
    Int2 origin;
    Formation formation;
};

// A copy of one actor's fukidashi fields, kept while the actors are being replaced. `chara` is the
// character's id, which stays the same when a new actor is made for that person.
struct Bubble {
    int chara;
    int no;
    int time;
    int timeMax;
    int delay;
    int arg;
};

// Evolution is the only work whose formation depends on its subject: a car is worked on where it
// stands, while anything else, or no subject at all, sends the crew to the desks. A kind of work
// not named here leaves the crew resting.
Formation ChooseFormation(const Group& crew) {
    switch (crew.mecWork_) {
        case Group::MECWORK_DEVCAR:
        case Group::MECWORK_REPAIR:
        case Group::MECWORK_ANALYSIS:
            return AROUND_THE_CAR;
        case Group::MECWORK_RESEARCH:
        case Group::MECWORK_TUNECAR:
        case Group::MECWORK_TUNEPARTS:
            return AT_THE_DESKS;
        case Group::MECWORK_EVOLUTION:
            return crew.mecData_ && crew.mecData_->type_ == DataPack::TYPE_CAR ? AROUND_THE_CAR : AT_THE_DESKS;
        default:
            return RESTING;
    }
}

// Members who have no actor at the moment are skipped, so the result may be shorter than the crew.
std::vector<Bubble> RememberBubbles(const Group& crew) {
    std::vector<Bubble> bubbles;
    for (const Ref<Character>& member : crew.GetMembers()) {
        if (const Ref<Human> actor = SearchHuman(member->id_)) {
            bubbles.push_back({member->id_, actor->fukidashiNo_, actor->fukidashiTime_, actor->fukidashiTimeMax_,
                               actor->fukidashiDelay_, actor->fukidashiArg_});
        }
    }
    return bubbles;
}

// The person must have an actor again by now, so this may run only after the whole crew has been
// placed.
void RestoreBubble(const Bubble& bubble) {
    const Ref<Human> actor = SearchHuman(bubble.chara);
    actor->fukidashiNo_ = bubble.no;
    actor->fukidashiTime_ = bubble.time;
    actor->fukidashiTimeMax_ = bubble.timeMax;
    actor->fukidashiDelay_ = bubble.delay;
    actor->fukidashiArg_ = bubble.arg;
}

// An actor without a character has no role, so it is neither removed as a mechanic nor taken for a
// driver.
bool HasRole(const Human& person, int flag) {
    const Ref<Character> chara = person.GetCharacter();
    return chara && chara->Check(flag);
}

void RemoveMechanics(int group) {
    // Walks over an array made from the list, because RemoveHuman is called on the way and must
    // not disturb the loop.
    for (const Ref<Human>& person : App().humans_[Human::TYPE_HUMAN].ToArray()) {
        if (person->belong_ == group && HasRole(*person, Character::FLAG_MECHANIC)) App().frmGame_->RemoveHuman(person);
    }
}

void ResetCarFigures(int group) {
    GameForm& screen = *App().frmGame_;
    screen.showCarStatus_[group].Fill(0);
    screen.showCarStatusAdd_[group].Fill(0);
    screen.showCarStatusFrame_[group].Fill(0);
}

/// Makes the actor one of the crew, and puts it at `offset` from the crew's position.
void Station(Human& actor, const Slot& slot, const Int2& offset, int dir) {
    const bool isCar = actor.type_ == Human::TYPE_VEHICLE;
    actor.belong_ = slot.index;
    actor.group_ = slot.crew;
    actor.team_ = TeamData::ID_PLAYER;
    // A vehicle wears its car's colour, so `car_` must be set before Station is called; people
    // wear the colour of the player's team.
    actor.color_ = isCar ? actor.car_->color_ : App().teamData_[TeamData::ID_PLAYER]->color_;
    actor.ChangeState(isCar ? Human::STATE_IDLE : slot.formation.state);
    actor.SetPosition(static_cast<float>(slot.origin[0] + offset[0]), static_cast<float>(slot.origin[1] + offset[1]),
                      dir);
}

/// Each row is centred on the car.
void PlaceMechanic(const Slot& slot, int number) {
    // SEATS has six entries, so `number` has to lie between 0 and 5.
    const Seat seat = At(SEATS, number);
    // Counts the occupied seats on this mechanic's side. With three mechanics the right row holds
    // two and the left one, which gives 1 gap on the right and 0 on the left. The mechanic's own
    // seat is among those counted, so `gaps` doesn't fall below 0.
    const auto taken = std::span(SEATS).first(std::min<size_t>(slot.crew->mechanic_.Size(), SEATS.size()));
    const int gaps = static_cast<int>(std::ranges::count(taken, seat.onRight, &Seat::onRight)) - 1;
    const int spacing = slot.formation.spacing;
    const int side = seat.onRight ? slot.formation.sideOffset : -slot.formation.sideOffset;

    // Rows run along the floor grid, where two pixels across go with one down; hence the halves in
    // `y`. Resting with four mechanics, the right row has one gap: place 0 gets x = -1 + 24 + 8 =
    // 31 and y = 18 + 12 - 4 = 26, place 1 gets 15 and 34. Their middle, (23, 30), lies 24 across
    // and 12 down from the car.
    int x = CAR_OFFSET[0] + side + spacing * gaps / 2 - spacing * seat.place;
    int y = CAR_OFFSET[1] + side / 2 - gaps * (spacing / 2) / 2 + spacing * seat.place / 2;
    int dir = seat.onRight ? Human::DIR_LEFT : Human::DIR_RIGHT;
    if (slot.formation.atDesks) {
        dir = OppositeSide(dir);
        // Along the grid: the right-hand desks stand further out, and all of them further back in the first factory.
        const int shift = (dir == Human::DIR_RIGHT ? 3 : 0) - (SaveInt(SAVEI_ROOM) == 0 ? 2 : 0);
        // In room 0 the shift is 1 on the right, so +2 and +1 pixels, and -2 on the left, so -4
        // and -2. In other rooms it is 3 and 0.
        x += 2 * shift;
        y += shift;
    }
    Station(*App().frmGame_->CreateHuman(Human::TYPE_HUMAN, slot.crew->mechanic_[number]), slot, {x, y}, dir);
}

/// Looks at the crew's last actor of a type that `hasRole`. It is returned if it `isCurrent`, and otherwise removed.
template <class Role, class Current>
Ref<Human> KeepActor(int type, int group, Role hasRole, Current isCurrent) {
    const Vector<Ref<Human>>& actors = App().humans_[type];
    // The search ends at the first match from the back, so one call removes at most one actor, and
    // the list isn't indexed again after RemoveHuman.
    for (int index = actors.Size() - 1; index >= 0; index--) {
        const Ref<Human> actor = actors[index];
        if (actor->belong_ != group || !hasRole(*actor)) continue;
        if (isCurrent(*actor)) return actor;
        App().frmGame_->RemoveHuman(actor);
        break;
    }
    return nullptr;
}

void PlaceCar(const Slot& slot) {
    const Ref<Car> car = slot.crew->car_;
    const auto anyVehicle = [](const Human&) { return true; };
    const auto carriesCar = [&](const Human& vehicle) { return car && vehicle.car_ == car; };
    // Comes before the check for a missing car: without a car no vehicle counts as current, so the
    // one left from before is taken away.
    Ref<Human> actor = KeepActor(Human::TYPE_VEHICLE, slot.index, anyVehicle, carriesCar);
    if (!car) return;

    const int charaIndex = VEHICLE_CHARACTER_BASE + car->base_;
    if (!actor) actor = App().frmGame_->CreateHuman(Human::TYPE_VEHICLE, charaIndex);
    // Station reads the colour through `car_`, so this has to be set first. The character index is
    // written to a kept actor as well, so that it follows the car's present base.
    actor->car_ = car;
    actor->characterIndex_ = charaIndex;
    Station(*actor, slot, CAR_OFFSET, CAR_DIR);
}

void PlaceDriver(const Slot& slot) {
    const int driver = slot.crew->GetDriverId();
    const auto isDriver = [](const Human& person) { return HasRole(person, Character::FLAG_DRIVER); };
    const auto isOurs = [&](const Human& person) { return person.characterIndex_ == driver; };
    // As with the car, the previous driver is looked up before the return below, so that he leaves
    // even when nobody replaces him.
    Ref<Human> actor = KeepActor(Human::TYPE_HUMAN, slot.index, isDriver, isOurs);
    if (driver == -1) return;

    if (!actor) actor = App().frmGame_->CreateHuman(Human::TYPE_HUMAN, driver);
    Station(*actor, slot, slot.formation.driver, slot.formation.driverDir);
}

void PinRoomImages() {
    // `const` covers only the handle; the list behind it is still filled here. The room's default
    // resources and all actors go into one list, so that a single UpdateResource call covers them
    // together.
    const Vector<Ref<Object>> shown;
    AddRoomDefaultResource(shown);
    for (const Ref<Human>& actor : App().allHumans_) {
        shown.Add(actor);
    }
    UpdateResource(shown);
}

}  // namespace

// The positions are part of the factory's image: the crew's number picks a sprite, and that
// sprite's translation is added to the place where the factory is drawn.
Int2 GetGroupPosition(int group) {
    const Ref<Building> factory = App().mapFactory_->GetFactoryChip();
    const Sprite mark = factory->GetSeb(-1)->GetSprite(0, group);
    return {factory->mapchip_->GetDrawX() + mark.TransX(), factory->mapchip_->GetDrawY() + mark.TransY()};
}

namespace rooms {

// Mechanics are removed and made anew, while the car and the driver keep their actors if they are
// still the right ones. Position and formation are worked out once, up front, and shared by all
// the placing steps.
void ResetRoomObjects(int group, bool updateResource) {
    const Ref<Group> crew = App().groups_[group];
    const Slot slot{group, crew, GetGroupPosition(group), ChooseFormation(*crew)};
    // Must be read before RemoveMechanics, since the bubbles live in the actors that it takes
    // away.
    const std::vector<Bubble> bubbles = RememberBubbles(*crew);

    RemoveMechanics(group);
    if (crew->car_) ResetCarFigures(group);
    for (int number = 0; number < crew->mechanic_.Size(); number++) {
        PlaceMechanic(slot, number);
    }
    PlaceCar(slot);
    PlaceDriver(slot);

    // Runs after the last placing step, when the remembered people have their actors back.
    std::ranges::for_each(bubbles, RestoreBubble);
    if (updateResource) PinRoomImages();
}

}  // namespace rooms

}  // namespace game::app

namespace game {

void InstallBaseCalls() {
    // Assigns the whole table at once, so an entry not named here goes back to its default.
    app::GetBaseCallsToInstall() = {.resetRoomObjects = app::rooms::ResetRoomObjects,
                                    .updateResource = app::rooms::UpdateResource,
                                    .addEffectRepair = app::effects::AddEffectRepair};
}

}  // namespace game
