// The objects that stand around the main building, and those that carry the actors.
#include "framework/base/boxed.h"
#include "game/base/actors.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/game_flags.h"
#include "game/core/game_object.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/core/resources/body.h"
#include "game/core/resources/game.h"
#include "game/mainscreen/scripts.h"
#include "game/online/collaborations.h"
#include "game/screen/game_form.h"

namespace game {
namespace {

// Keeps `gameObjects_`, the form's list of things that stand around the main building or carry an
// actor, in step with the save and the app's data. Lookups go by type, by the data an object
// stands for, or by both, and the single ones give the first match in list order.
// `UpdateFactoryObjects` makes what is absent, moves what is there and drops what is no longer
// due, so a repeated call doubles nothing. Humans take another path: `CreateHuman` and
// `RemoveHuman` change the app's humans and this list together.
constexpr int ANY_TYPE = -1;
/// For an object that chooses its own pictures.
constexpr int NO_SPRITE = -1;

bool StandsFor(const GameObject& object, const Ref<Object>& data) {
    // When either side has no data, they match only if both have none, so a search for null finds
    // an object made without a pack.
    if (!data || !object.data_) return !data && !object.data_;
    if (object.data_->Holds(*data)) return true;
    const Ref<JInteger> number = As<JInteger>(data);
    // Boxed integers are compared by value, so a 7 boxed anew still finds the pack that has a 7.
    // The type is tested before `Get<int>` reads the pack as a number.
    return number && object.data_->type_ == DataPack::TYPE_INTEGER && object.data_->Get<int>() == number->IntValue();
}

// Appends without looking for an object of the same type. A caller that wants only one must search
// first, as `ShowObject` and `ShowGuest` do.
Ref<GameObject> AddObject(GameForm& form, int type, Ref<DataPack> data, int seb, int flag) {
    const Ref<GameObject> object = Make<GameObject>(type, std::move(data), 0, 0, 0, seb, 0, flag, nullptr);
    form.gameObjects_.Add(object);
    return object;
}

// The offset counts from where the factory's chip is drawn, so the objects follow the building.
// The factory must already be on the map, as its chip is used without a check.
void PlaceByFactory(GameObject& object, const app::Offset& offset) {
    const MapChip& factory = *App().mapFactory_->GetFactoryChip()->mapchip_;
    object.SetX(factory.GetDrawX() + offset[0]);
    object.SetY(factory.GetDrawY() + offset[1]);
}

/// Makes, moves or removes the one object of a type.
void ShowObject(GameForm& form, int type, int seb, const app::Offset& offset, bool present = true) {
    // With no such object in the list this changes nothing, so the caller need not know whether it
    // was there.
    if (!present) return form.RemoveRoomObject(type);
    Ref<GameObject> object = form.GetRoomObject(type);
    // `seb` matters only here, at creation. An object that is already there is moved but keeps its
    // picture.
    if (!object) object = AddObject(form, type, nullptr, seb, 0);
    PlaceByFactory(*object, offset);
}

// A null `chara` means that there is no guest, and then `greeting` is not used.
struct Guest {
    Ref<Character> chara;
    int greeting = -1;  ///< The event of the first talk.
};

Guest GetGuest() {
    switch (Collabos{SaveInt(SAVEI_COLLABO)}) {
        case Collabos::Tovik:
            return {App().characters_[app::CHARA_TOVIKREL], EVENT_TOVIK_APPEAR};
        case Collabos::Brisel:
            return {App().characters_[app::CHARA_BRISEL], EVENT_BRISEL_APPEAR};
        case Collabos::Hollin:
            return {App().characters_[app::CHARA_HOLLIN], app::GetHollinAppearEvent()};
        default:
            return {};
    }
}

void ShowGuest(GameForm& form, const app::Offset& offset) {
    const Guest guest = GetGuest();
    Ref<GameObject> object = form.GetRoomObject(GameObject::TYPE_COLLABO);
    // The object goes when there is no guest any more or when it stands for another one. If the
    // save changes from Tovik to Brisel, the object still holds Tovik, fails the test, and a new
    // one is made for Brisel below.
    if (object && !(guest.chara && StandsFor(*object, guest.chara))) {
        form.RemoveRoomObject(GameObject::TYPE_COLLABO);
        object = nullptr;
    }
    if (!guest.chara) return;
    if (!object) {
        object = AddObject(form, GameObject::TYPE_COLLABO, Make<DataPack>(guest.chara), RESBODY_STAND_L,
                           GameObject::FLAG_TALK);
        // The emphasis is decided only when the object is made. Later calls leave the flag as it
        // is, even if the greeting has taken place since.
        if (!app::CheckAlreadyEvent(guest.greeting)) object->FlagOn(GameObject::FLAG_EMPHASIS);
    }
    PlaceByFactory(*object, offset);
}

}  // namespace

// The result is a list of its own, so a caller can remove objects from the form while walking
// through it.
Array<Ref<GameObject>> GameForm::GetRoomObjects(int type) const {
    Vector<Ref<GameObject>> found;
    for (const Ref<GameObject>& object : gameObjects_) {
        if (object->type_ == type) found.Add(object);
    }
    return found.ToArray();
}

Ref<GameObject> GameForm::GetRoomObject(int type) const {
    for (const Ref<GameObject>& object : gameObjects_) {
        if (object->type_ == type) return object;
    }
    return nullptr;
}

// With `ANY_TYPE` the data alone decides.
Ref<GameObject> GameForm::GetRoomObject(int type, const Ref<Object>& data) const {
    for (const Ref<GameObject>& object : gameObjects_) {
        if ((type == ANY_TYPE || object->type_ == type) && StandsFor(*object, data)) return object;
    }
    return nullptr;
}

// An object that is not there counts as not touchable.
bool GameForm::CheckTouchableRoomObject(int type) const {
    const Ref<GameObject> object = GetRoomObject(type);
    return object && object->IsTouchEnable();
}

bool GameForm::CheckTouchableRoomObject(const Ref<Object>& data) const {
    const Ref<GameObject> object = GetRoomObject(data);
    return object && object->IsTouchEnable();
}

// Takes out all objects of the type, not just the one that `GetRoomObject` would give.
void GameForm::RemoveRoomObject(int type) {
    std::erase_if(gameObjects_.List(), [&](const Ref<GameObject>& object) { return object->type_ == type; });
}

// The positions come from tables with an entry for each room, so this has to run again once the
// room has changed, or the objects keep the old room's places.
void GameForm::UpdateFactoryObjects() {
    const int room = SaveInt(SAVEI_ROOM);
    const auto [deskX, deskY, seatX, seatY] = At(app::FACTORY_DESK, room);
    ShowObject(*this, GameObject::TYPE_GARBAGE, RESGAME_GARBAGE_CAN, At(app::FACTORY_GARBAGE, room));
    // The seat is given from the desk, not from the factory, hence the sums: a desk at (40, 10)
    // with a seat at (5, -3) would put the owner at (45, 7).
    ShowObject(*this, GameObject::TYPE_OWNER, RESBODY_O_STAND_L, {deskX + seatX, deskY + seatY});
    // Stands there only while gifts from the audience are waiting and its flag is set. When the
    // gifts are gone, the next call removes it.
    ShowObject(*this, GameObject::TYPE_TRANSPORTER, NO_SPRITE, At(app::FACTORY_TRANSPORTER, room),
               !App().audienceGifts_.IsEmpty() && app::Check(app::FLAG_TRANSPORTER));
    ShowObject(*this, GameObject::TYPE_RQ, NO_SPRITE, At(app::FACTORY_RQ, room), SaveInt(SAVEI_ENTRY_GRANDPRIX) != -1);
    ShowGuest(*this, At(app::FACTORY_COLLABO, room));
}

Ref<Human> GameForm::CreateHuman(int type, int charaIndex) {
    const Ref<Human> human = app::CreateHuman(type, charaIndex);
    // The pack around the human is what `RemoveHuman` later finds this object by.
    AddObject(*this, GameObject::TYPE_HUMAN, Make<DataPack>(human), 0, 0);
    return human;
}

// Taken by value, so the search below still has the human even if the caller passed a reference
// that `app::RemoveHuman` clears.
void GameForm::RemoveHuman(Ref<Human> human) {
    app::RemoveHuman(human);
    std::erase_if(gameObjects_.List(), [&](const Ref<GameObject>& object) {
        // The type is tested too, so an object of another type that holds the same human stays.
        return object->type_ == GameObject::TYPE_HUMAN && StandsFor(*object, human);
    });
}

}  // namespace game
